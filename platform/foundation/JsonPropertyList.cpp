#include "platform/foundation/JsonPropertyList.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace platform {

namespace {

constexpr long long kMax = std::numeric_limits<long long>::max();
constexpr long long kMin = std::numeric_limits<long long>::min();

long long clampedDouble(double d) {
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return kMax;
    if (d <= -9223372036854775808.0) return kMin;
    return static_cast<long long>(d);
}

// The integer a text begins with, after blanks and an optional sign; none without a digit.
std::optional<long long> leadingInteger(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) {
        return std::nullopt;
    }
    unsigned long long magnitude = 0;
    const unsigned long long limit = negative ? 9223372036854775808ull : 9223372036854775807ull;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        if (magnitude > (limit - digit) / 10) return negative ? kMin : kMax;
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) return static_cast<long long>(magnitude);
    return magnitude == 9223372036854775808ull ? kMin : -static_cast<long long>(magnitude);
}

}  // namespace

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

std::optional<std::string> JsonPropertyList::toText(const nlohmann::json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return std::string(value.get<bool>() ? "1" : "0");
    if (value.is_number()) return value.dump();
    return std::nullopt;
}

std::optional<long long> JsonPropertyList::toInteger(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        auto u = value.get<unsigned long long>();
        return u > static_cast<unsigned long long>(kMax) ? kMax : static_cast<long long>(u);
    }
    if (value.is_number_integer()) return value.get<long long>();
    if (value.is_number_float()) return clampedDouble(value.get<double>());
    if (value.is_boolean()) return value.get<bool>() ? 1 : 0;
    if (value.is_string()) return leadingInteger(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::optional<nlohmann::json> JsonPropertyList::toNumber(const nlohmann::json& value) {
    if (value.is_number() || value.is_boolean()) return value;
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_number()) return std::nullopt;
    return parsed;
}

std::optional<bool> JsonPropertyList::toBool(const nlohmann::json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (!value.is_string()) return std::nullopt;
    // A text reads as true when, after blanks, a sign and leading zeros, it begins with
    // y, t or a non-zero digit.
    const auto& text = value.get_ref<const std::string&>();
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'y' || c == 'Y' || c == 't' || c == 'T' || (c >= '1' && c <= '9');
}

}  // namespace platform
