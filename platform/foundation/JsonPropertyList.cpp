/*
 * Supplies the type names and the scalar readers that the header's builders store in each
 * property's set function; a reader that returns nothing makes set return false, so the member
 * keeps its value.
 */
#include "platform/foundation/JsonPropertyList.h"

#include "platform/foundation/Json.h"

namespace platform {

const char* JsonPropertyList::typeName(Type type) {
    switch (type) {
        case Type::Text:
            return "text";
        case Type::Integer:
            return "integer";
        case Type::Number:
            return "number";
        case Type::Bool:
            return "bool";
        case Type::Array:
            return "array";
        case Type::Dictionary:
            return "dictionary";
        case Type::Model:
            return "dictionary";
        case Type::ModelList:
            return "array";
    }
    return "value";
}

std::optional<std::string> JsonPropertyList::readText(const nlohmann::json& value) {
    return Json::text(value);
}

std::optional<long long> JsonPropertyList::readInteger(const nlohmann::json& value) {
    return Json::integer(value);
}

std::optional<nlohmann::json> JsonPropertyList::readNumber(const nlohmann::json& value) {
    // A number or bool is kept in its own JSON form, so 3 stays an integer and true stays a bool;
    // only other values go through Json::number and become a new number.
    if (value.is_number() || value.is_boolean()) return value;
    auto number = Json::number(value);
    if (!number) return std::nullopt;
    return nlohmann::json(*number);
}

std::optional<bool> JsonPropertyList::readBool(const nlohmann::json& value) {
    return Json::boolean(value);
}

}  // namespace platform
