#include "app/session/cipher/NSString_HEX.h"

#include <vector>

namespace {

constexpr int kNotADigit = -1;

int hexDigit(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return kNotADigit;
}

// The text's UTF-16 units, each as its hexadecimal digit value or kNotADigit: a character beyond
// ASCII is never a digit, and one beyond the basic plane takes two units.
std::vector<int> unitDigits(std::string_view text) {
    std::vector<int> units;
    units.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            units.push_back(hexDigit(c));
        } else if (c >= 0xF0) {
            units.insert(units.end(), 2, kNotADigit);
        } else if (c >= 0xC0) {
            units.push_back(kNotADigit);
        }  // continuation bytes belong to the unit their lead byte gave
    }
    return units;
}

}  // namespace

std::string NSString_HEX::hexStringFromData(const platform::crypto::Bytes& data) {
    return platform::crypto::hexUpper(data);
}

platform::crypto::Bytes NSString_HEX::dataFromHexString(std::string_view text) {
    const std::vector<int> units = unitDigits(text);
    platform::crypto::Bytes out;
    out.reserve(units.size() / 2);
    for (std::size_t i = 0; i + 1 < units.size(); i += 2) {
        const int high = units[i], low = units[i + 1];
        if (high == kNotADigit) {
            out.push_back(0);
        } else if (low == kNotADigit) {
            out.push_back(static_cast<std::uint8_t>(high));
        } else {
            out.push_back(static_cast<std::uint8_t>(high << 4 | low));
        }
    }
    return out;
}
