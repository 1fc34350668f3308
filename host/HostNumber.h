#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace host {

// A command's argument read whole as a number; nothing when any of it is not one ("2s", "").
template <class Number>
std::optional<Number> hostNumber(std::string_view text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace host
