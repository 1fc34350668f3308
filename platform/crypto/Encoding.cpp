/*
 * Converts between bytes and text: plain copies, base64 and hexadecimal. Encoding cannot be
 * refused, while both decoders check every character and return nothing at the first one that does
 * not fit. Empty text decodes to empty bytes, which is a success.
 */
#include "platform/crypto/Crypto.h"

#include <algorithm>

namespace platform::crypto {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The inverse of kAlphabet, so the offsets must follow its order: "a" is 26, "0" is 52.
int base64DigitValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Writes the high half of each byte first, so 0xAF becomes "af". digits must hold 16 characters.
std::string hex(const std::uint8_t* data, std::size_t size, const char* digits) {
    std::string out;
    out.reserve(size * 2);
    for (std::size_t i = 0; i < size; ++i) {
        out.push_back(digits[data[i] >> 4]);
        out.push_back(digits[data[i] & 0x0F]);
    }
    return out;
}

}  // namespace

Bytes toBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

std::string toString(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

std::string base64Encode(const Bytes& data) {
    std::string out;
    // Four characters for every three bytes begun: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((data.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < data.size(); i += 3) {
        const std::size_t n = std::min<std::size_t>(3, data.size() - i);
        std::uint32_t group = data[i] << 16;
        if (n > 1) group |= data[i + 1] << 8;
        if (n > 2) group |= data[i + 2];
        for (std::size_t k = 0; k < 4; ++k) {
            // n bytes fill n + 1 digits and "=" takes the other places. The single byte 0x4D makes
            // the group 0x4D0000, whose first two digits are 19 and 16, giving "TQ==".
            out.push_back(k <= n ? kAlphabet[(group >> (18 - 6 * k)) & 0x3F] : '=');
        }
    }
    return out;
}

std::optional<Bytes> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return {};
    std::size_t padding = 0;
    // Counts two "=" at most; a third, or one further in, stays among the digits and is refused
    // there.
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    Bytes out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t group = 0;
    const std::size_t digits = text.size() - padding;
    for (std::size_t i = 0; i < digits; ++i) {
        const int v = base64DigitValueOf(text[i]);
        if (v < 0) return {};
        // Each digit adds six bits, so after four of them the group holds 24 bits, which leave as
        // three bytes.
        group = (group << 6) | static_cast<std::uint32_t>(v);
        if (i % 4 == 3) {
            out.push_back(static_cast<std::uint8_t>(group >> 16));
            out.push_back(static_cast<std::uint8_t>(group >> 8));
            out.push_back(static_cast<std::uint8_t>(group));
            group = 0;
        }
    }
    // The last group: two digits carry one byte, three carry two; the bits beyond them must be
    // zero, so that every byte string has exactly one accepted text.
    if (padding == 2) {
        // Two digits hold 12 bits, four more than a byte. "TQ==" gives 0x4D0 and so 0x4D; "TR=="
        // gives 0x4D1 and is refused.
        if ((group & 0x0F) != 0) return {};
        out.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (padding == 1) {
        // Three digits hold 18 bits: two bytes and two spare bits, hence the shifts by 10 and 2.
        if ((group & 0x03) != 0) return {};
        out.push_back(static_cast<std::uint8_t>(group >> 10));
        out.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return out;
}

std::string hexLower(const std::uint8_t* data, std::size_t size) {
    return hex(data, size, "0123456789abcdef");
}

std::string hexUpper(const std::uint8_t* data, std::size_t size) {
    return hex(data, size, "0123456789ABCDEF");
}

std::optional<Bytes> hexDecode(std::string_view text) {
    if (text.size() % 2 != 0) return {};
    Bytes out;
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        // Both digits are checked before they are joined, since a -1 would spoil the byte. "4d"
        // and "4D" both give 0x4D.
        if (high < 0 || low < 0) return {};
        out.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return out;
}

int base64DigitValue(char c) {
    return base64DigitValueOf(c);
}

}  // namespace platform::crypto
