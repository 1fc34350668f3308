#pragma once

#include <nlohmann/json.hpp>
#include <optional>

#include "platform/foundation/PropertyValue.h"

namespace platform {

// Between JSON values (as the server sends them) and user-defaults values.
class PropertyValueJson {
  public:
    // Dates become their seconds since 1970 as a number.
    static nlohmann::json toJson(const PropertyValue& value);
    // Nothing for null; null members of objects and null elements of arrays are left out, since
    // the store has no null. Unsigned numbers above the signed range become real numbers.
    static std::optional<PropertyValue> fromJson(const nlohmann::json& json);
};

}  // namespace platform
