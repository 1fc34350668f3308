#pragma once

#include <string>
#include <string_view>

namespace demo {

// The query of a request target as it arrived, still percent-encoded: the text after the first
// "?", empty without one. For texts whose sign covers the bytes as sent.
inline std::string rawQueryOf(std::string_view target) {
    const auto mark = target.find('?');
    return mark == std::string_view::npos ? std::string() : std::string(target.substr(mark + 1));
}

}  // namespace demo
