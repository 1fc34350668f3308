/*
 * Reads a number or a flag from the start of a text, ignoring what follows it, and writes a number
 * back as a short text. A text with nothing to read gives 0 or false, so callers cannot tell "abc"
 * from "0". The functions share no state; integerValue() counts in integers throughout, so it
 * keeps digits that a double would round.
 */
#include "platform/foundation/TextReading.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>

namespace platform {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view skipBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    return text;
}

bool textReadingIsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A text of at most 15 digits and nothing else, which a double holds exactly: a picture's
// "640_480" is read by the thousand as rows are laid out.
std::optional<double> shortWholeNumber(std::string_view text) {
    // The largest such number, 999999999999999, is below 2^53, so neither the sum nor the
    // conversion loses anything.
    if (text.empty() || text.size() > 15) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text) {
        if (!textReadingIsDigit(c)) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return static_cast<double>(value);
}

}  // namespace

std::int64_t TextReading::integerValue(std::string_view text) {
    text = skipBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    // The negative side reaches one further, to 2^63, which still fits an unsigned value.
    std::uint64_t limit = negative ? static_cast<std::uint64_t>(kMax) + 1 : kMax;
    std::uint64_t value = 0;
    for (char c : text) {
        if (!textReadingIsDigit(c)) break;
        unsigned digit = static_cast<unsigned>(c - '0');
        // Tests value * 10 + digit > limit without overflowing. With value 922337203685477580 and
        // the positive limit, digit 7 passes and gives the maximum exactly; digit 8 saturates.
        if (value > (limit - digit) / 10) {
            value = limit;
            break;
        }
        value = value * 10 + digit;
    }
    if (!negative) return static_cast<std::int64_t>(value);
    // 2^63 has no positive signed form to negate, so the minimum is returned directly.
    return value == limit ? std::numeric_limits<std::int64_t>::min()
                          : -static_cast<std::int64_t>(value);
}

double TextReading::doubleValue(std::string_view text) {
    if (const auto whole = shortWholeNumber(text)) return *whole;
    text = skipBlanks(text);
    // std::from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small: strtod tells infinity from zero for the same digits.
        std::string digits(text.data(), result.ptr);
        return std::strtod(digits.c_str(), nullptr);
    }
    // from_chars also accepts "inf" and "nan"; the finite test turns these into 0.
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

bool TextReading::boolValue(std::string_view text) {
    text = skipBlanks(text);
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    while (!text.empty() && text.front() == '0') text.remove_prefix(1);
    if (text.empty()) return false;
    char c = text.front();
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

std::string TextReading::numberText(double value) {
    constexpr double kExact = 9007199254740992.0;  // 2^53
    // Integral values go this way because to_chars picks the shorter form and would write 100000
    // as "1e+05". Negative zero becomes "0".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < kExact) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough and
    // the result needs no check.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace platform
