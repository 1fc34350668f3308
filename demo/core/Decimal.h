#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace demo {

// The whole text as a decimal integer; nothing for an empty text, an overflow or any character
// after the digits.
inline std::optional<long long> decimalNumber(std::string_view text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace demo
