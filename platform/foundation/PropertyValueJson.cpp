/*
 * Converts property values to JSON and back, calling itself for the items of lists and
 * dictionaries. The round trip is not exact: a date is written as a plain number and returns as a
 * Number, and JSON kinds without a counterpart, such as null, are dropped on the way in.
 */
#include "platform/foundation/PropertyValueJson.h"

#include <limits>

namespace platform {

nlohmann::json PropertyValueJson::toJson(const PropertyValue& value) {
    using Kind = PropertyValue::Kind;
    switch (value.kind()) {
        case Kind::Text:
            return *value.text();
        case Kind::Integer:
            return value.integerReading();
        case Kind::Number:
            return value.doubleReading();
        case Kind::Boolean:
            return value.boolReading();
        case Kind::Date:
            // Seconds since 1970, with nothing to mark them as a date.
            return *value.date();
        case Kind::List: {
            auto out = nlohmann::json::array();
            for (const auto& item : *value.list()) out.push_back(toJson(item));
            return out;
        }
        case Kind::Dictionary: {
            auto out = nlohmann::json::object();
            for (const auto& [key, item] : *value.dictionary()) out[key] = toJson(item);
            return out;
        }
    }
    return nullptr;
}

std::optional<PropertyValue> PropertyValueJson::fromJson(const nlohmann::json& json) {
    using Type = nlohmann::json::value_t;
    switch (json.type()) {
        case Type::string:
            return PropertyValue(json.get<std::string>());
        case Type::boolean:
            return PropertyValue(json.get<bool>());
        case Type::number_integer:
            return PropertyValue(json.get<std::int64_t>());
        // The JSON parser stores non-negative whole numbers as unsigned, so an ordinary 5 comes
        // through here and must still become an Integer, as -5 does above.
        case Type::number_unsigned: {
            auto u = json.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return PropertyValue(static_cast<std::int64_t>(u));
            }
            // Beyond the signed range a double keeps the size but not every digit:
            // 18446744073709551615 becomes about 1.8446744073709552e19.
            return PropertyValue(static_cast<double>(u));
        }
        case Type::number_float:
            return PropertyValue(json.get<double>());
        case Type::array: {
            PropertyValue::List list;
            for (const auto& item : json) {
                // Items that can't be converted are skipped, so later ones move up: [1, null, 2]
                // gives a list of two.
                if (auto v = fromJson(item)) list.push_back(std::move(*v));
            }
            return PropertyValue(std::move(list));
        }
        case Type::object: {
            PropertyValue::Dictionary dictionary;
            for (auto it = json.begin(); it != json.end(); ++it) {
                // A key whose value can't be converted is left out altogether, so {"a": null}
                // gives an empty dictionary.
                if (auto v = fromJson(it.value())) dictionary.emplace(it.key(), std::move(*v));
            }
            return PropertyValue(std::move(dictionary));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace platform
