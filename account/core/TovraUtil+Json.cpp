/*
 * Reads result codes out of service answers and converts between JSON values and text. Numbers
 * that are not finite are screened by one recursive check, which the writers share: one gives up
 * on such a value, another falls back to a filtered copy. Failure shows as an empty text, "{}",
 * nothing or the unreadable code, depending on the method.
 */
#include <cmath>
#include <limits>

#include "account/core/TovraUtil.h"

namespace {

using Json = TovraUtil::Json;

// JSON the platform's serialiser accepts: no number that is not finite, anywhere.
bool isValidJson(const Json& value) {
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    // Objects and arrays are searched to any depth, so one infinite number deep inside makes the
    // whole value invalid.
    if (value.is_structured()) {
        for (const auto& item : value) {
            if (!isValidJson(item)) return false;
        }
    }
    return true;
}

std::optional<std::int64_t> wholeNumber(const Json& value) {
    if (value.is_number_integer()) {
        // Above the signed maximum the conversion would wrap: 9223372036854775808 would come out
        // negative.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
        return value.get<std::int64_t>();
    }
    if (value.is_number_float()) {
        const double number = value.get<double>();
        // The limit lies just under 2^63 (about 9.223e18), which keeps the cast below defined. 7.0
        // passes as 7; 7.5 fails the trunc test.
        if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) >= 9.2e18)
            return std::nullopt;
        return static_cast<std::int64_t>(number);
    }
    return std::nullopt;
}

std::optional<std::int64_t> decimalText(const std::string& text) {
    std::size_t at = text.size() > 0 && text[0] == '-' ? 1 : 0;
    if (at == text.size()) return std::nullopt;
    // stoll by itself would skip leading blanks, take a "+" and stop quietly at the "a" of "12a";
    // this loop rules those out first.
    for (std::size_t i = at; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    try {
        std::size_t used = 0;
        const long long value = std::stoll(text, &used, 10);
        if (used != text.size()) return std::nullopt;
        return value;
    } catch (const std::exception&) {
        // Reached when the digits are well formed but too many for 64 bits, since stoll then
        // throws.
        return std::nullopt;
    }
}

}  // namespace

std::int64_t TovraUtil::resultCode(const Json& answer) {
    if (!answer.is_object()) return kUnreadableResult;
    auto it = answer.find("result");
    if (it == answer.end()) return kUnreadableResult;
    std::optional<std::int64_t> code =
        it->is_string() ? decimalText(it->get<std::string>()) : wholeNumber(*it);
    return code.value_or(kUnreadableResult);
}

std::string TovraUtil::getJsonString(const Json& value) {
    if (!value.is_object() || !isValidJson(value)) return "";
    return value.dump(2);
}

Json TovraUtil::dicValueFormatter(const Json& dictionary) {
    Json kept = Json::object();
    if (!dictionary.is_object()) return kept;
    for (const auto& [key, value] : dictionary.items()) {
        // Nested objects, arrays and nulls are dropped, so {"a":1,"b":[2],"c":null} becomes
        // {"a":1}.
        if (value.is_string() || value.is_boolean() || (value.is_number() && isValidJson(value)))
            kept[key] = value;
    }
    return kept;
}

std::string TovraUtil::dictionaryToJson(const Json& dictionary) {
    if (!dictionary.is_object()) return "{}";
    const Json chosen = isValidJson(dictionary) ? dictionary : dicValueFormatter(dictionary);
    if (chosen.empty() && !dictionary.empty() && !isValidJson(dictionary)) return "{}";
    std::string text = chosen.dump();
    std::erase(text, ' ');
    std::erase(text, '\n');
    return text;
}

std::optional<Json> TovraUtil::getDictionary(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // With exceptions turned off, a syntax error comes back as a discarded value. Text that parses
    // to an array or a number is returned too, so callers must check for an object themselves.
    auto parsed = Json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return parsed;
}
