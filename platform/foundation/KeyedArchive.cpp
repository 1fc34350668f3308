/*
 * Holds one object's fields by key and converts them to and from a versioned JSON value or its
 * text. Writing goes from text() through value(), and reading from fromText() through fromValue(),
 * so both forms share one layout and one set of checks. Reading gives a whole archive or none.
 */
#include "platform/foundation/KeyedArchive.h"

#include <utility>

#include "platform/foundation/JsonText.h"

namespace platform {

KeyedArchive::KeyedArchive(std::string className) : className_(std::move(className)) {}

void KeyedArchive::encodeObject(const nlohmann::json& value, const std::string& key) {
    if (value.is_null()) {
        fields_.erase(key);
    } else {
        fields_[key] = value;
    }
}

nlohmann::json KeyedArchive::decodeObjectForKey(const std::string& key) const {
    auto it = fields_.find(key);
    return it == fields_.end() ? nlohmann::json() : *it;
}

bool KeyedArchive::containsValueForKey(const std::string& key) const {
    return fields_.contains(key);
}

std::string KeyedArchive::text() const {
    return JsonText::compact(value());
}

nlohmann::json KeyedArchive::value() const {
    // Each inner pair starts with a string, so the braces build a JSON object and not an array.
    return {{"v", kVersion}, {"class", className_}, {"fields", fields_}};
}

std::optional<KeyedArchive> KeyedArchive::fromText(std::string_view text) {
    auto root = JsonText::parse(text);
    if (!root) return std::nullopt;
    return fromValue(*root);
}

std::optional<KeyedArchive> KeyedArchive::fromValue(const nlohmann::json& root) {
    if (!root.is_object()) return std::nullopt;
    auto version = root.find("v");
    auto className = root.find("class");
    auto fields = root.find("fields");
    // The integer test comes first because 1.0 would compare equal to 1.
    if (version == root.end() || !version->is_number_integer() || *version != kVersion) {
        return std::nullopt;
    }
    if (className == root.end() || !className->is_string() ||
        className->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    if (fields == root.end() || !fields->is_object()) return std::nullopt;
    // Built only after the version, class name and fields have passed, so no partly filled archive
    // is returned.
    KeyedArchive archive(className->get<std::string>());
    archive.fields_ = *fields;
    return archive;
}

}  // namespace platform
