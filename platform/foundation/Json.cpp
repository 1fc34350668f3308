/*
 * Reads loosely typed JSON values as text, whole numbers, reals or flags, and hands parsing and
 * writing to JsonText. Each reading has two forms: one converts a value by its actual type, the
 * other finds an object's member through ofMember and applies the first form to it. A missing
 * member and an unconvertible value therefore look the same to the caller: nothing.
 */
#include "platform/foundation/Json.h"

#include "platform/foundation/JsonText.h"
#include "platform/foundation/TextReading.h"

namespace platform {

namespace {

using json = nlohmann::json;

template <typename T, typename Read>
std::optional<T> ofMember(const json& object, std::string_view key, Read read) {
    const json* m = Json::member(object, key);
    return m ? read(*m) : std::nullopt;
}

}  // namespace

std::optional<json> Json::parse(std::string_view bytes) {
    return JsonText::parse(bytes);
}

std::string Json::dump(const json& value) {
    return JsonText::compact(value);
}

std::string Json::pretty(const json& value) {
    return JsonText::pretty(value);
}

// The pointer leads into the object itself, so it is valid only while the object lives and keeps
// that member.
const json* Json::member(const json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> Json::text(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_integer()) return value.dump();
    if (value.is_number_float()) return TextReading::numberText(value.get<double>());
    return std::nullopt;
}

// The view points into the value or into the spare, so it ends with either's change; reusing one
// spare for a second number invalidates the first view.
std::string_view Json::textIn(const json& value, std::string& spare) {
    if (value.is_string()) return value.get_ref<const std::string&>();
    spare = text(value).value_or("");
    return spare;
}

std::optional<std::int64_t> Json::integer(const json& value) {
    // Tested first because is_number_integer is also true for unsigned values. Anything above
    // INT64_MAX is held at that limit instead of turning negative.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (value.is_number_float()) {
        double d = value.get<double>();
        // Casting a double beyond the int64 range is undefined, so the bounds stay just inside it;
        // the negated test also turns NaN away.
        if (!(d > -9.2e18 && d < 9.2e18)) return std::nullopt;
        return static_cast<std::int64_t>(d);
    }
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return TextReading::integerValue(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<double> Json::number(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_boolean()) return value.get<bool>() ? 1.0 : 0.0;
    if (value.is_string()) return TextReading::doubleValue(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<bool> Json::boolean(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    // Compared as a real number, so 0.5 is true although integer() reads it as 0.
    if (value.is_number()) return value.get<double>() != 0;
    if (value.is_string()) return TextReading::boolValue(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<std::string> Json::text(const json& object, std::string_view key) {
    return ofMember<std::string>(object, key, [](const json& v) { return text(v); });
}

std::optional<std::int64_t> Json::integer(const json& object, std::string_view key) {
    return ofMember<std::int64_t>(object, key, [](const json& v) { return integer(v); });
}

std::optional<double> Json::number(const json& object, std::string_view key) {
    return ofMember<double>(object, key, [](const json& v) { return number(v); });
}

std::optional<bool> Json::boolean(const json& object, std::string_view key) {
    return ofMember<bool>(object, key, [](const json& v) { return boolean(v); });
}

}  // namespace platform
