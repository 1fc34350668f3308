#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/gateway/model/KibJsonObject.h"

// What the study and progress records share: their dictionary form holds each of the record's
// own fields that is set, under the field's name, and leaves out the unset ones.
class KibCourseRecord : public KibJsonObject {
  public:
    using PropertyGetter = std::function<nlohmann::json(const KibCourseRecord&)>;

    nlohmann::json toDictionary() const { return dictionary(); }
    // The reader of a field of this record's class; empty when the class has no such field.
    PropertyGetter propertyGetterWithKey(const std::string& key) const;
};
