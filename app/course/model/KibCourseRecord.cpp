/*
 * Hands out readers for a record's fields by name, checked against the record's own key table.
 */
#include "app/course/model/KibCourseRecord.h"

#include "app/gateway/model/ModelKeyTable.h"

KibCourseRecord::PropertyGetter KibCourseRecord::propertyGetterWithKey(
    const std::string& key) const {
    if (!keyTable().find(key)) return nullptr;
    return [key](const KibCourseRecord& record) { return record.valueForKey(key); };
}
