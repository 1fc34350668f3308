#pragma once

#include <string_view>

namespace demo {

// Compares without stopping at the first difference, so the time taken tells nothing about how
// much of a secret was right.
inline bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace demo
