/*
 * Reads a topic category's id, name and icon from JSON, each key bearing the name of its field,
 * through a table built once.
 */
#include "app/community/model/ZoneCategory.h"

#include "app/gateway/model/ModelKeyTable.h"

const ModelKeyTable& ZoneCategory::keyTable() const {
    static const ModelKeyTable table = ModelKeyTable("ZoneCategory")
                                           .key("categoryId", &ZoneCategory::categoryId_)
                                           .key("categoryName", &ZoneCategory::categoryName_)
                                           .key("categoryIcon", &ZoneCategory::categoryIcon_);
    return table;
}
