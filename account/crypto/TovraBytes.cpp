/*
 * Converts between hex, raw bytes and text for the ciphers. Hex reading substitutes zeros for bad
 * digits, while UTF-8 reading is strict and refuses the whole input at the first malformed
 * sequence.
 */
#include "account/crypto/TovraBytes.h"

#include <algorithm>

namespace {

// Knows only lower-case letters, so the caller must lower the text first; "A" would give -1.
int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t sequenceLength(const TovraBytes::Bytes& b, std::size_t i) {
    const unsigned c = b[i];
    if (c < 0x80) return 1;
    std::size_t length = 0;
    // The second byte's range narrows for some lead bytes: E0 and F0 raise the lower bound against
    // overlong forms, ED stops at 9F to exclude surrogates, and F4 stops at 8F to stay within
    // U+10FFFF.
    unsigned low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the reads below, which would otherwise run past the end on a cut-off
    // sequence.
    if (i + length > b.size()) return 0;
    if (b[i + 1] < low || b[i + 1] > high) return 0;
    for (std::size_t k = 2; k < length; ++k) {
        if (b[i + k] < 0x80 || b[i + k] > 0xBF) return 0;
    }
    return length;
}

}  // namespace

std::optional<TovraBytes::Bytes> TovraBytes::dataForHexString(
    const std::optional<std::string>& hex) {
    if (!hex) return std::nullopt;
    std::string lower = *hex;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Bytes out;
    out.reserve(lower.size() / 2 + 1);
    // "abc" gives AB and C0, and "g1" gives 01.
    for (std::size_t i = 0; i < lower.size(); i += 2) {
        const int high = std::max(digitValue(lower[i]), 0);
        const int low = i + 1 < lower.size() ? std::max(digitValue(lower[i + 1]), 0) : 0;
        out.push_back(static_cast<std::uint8_t>(high << 4 | low));
    }
    return out;
}

std::string TovraBytes::hex(const Bytes& data, bool lower) {
    return lower ? platform::crypto::hexLower(data) : platform::crypto::hexUpper(data);
}

TovraBytes::Bytes TovraBytes::sixteenBytes(std::string_view text) {
    // Starting from zeros supplies the padding: "abc" becomes its 3 bytes and 13 zeros, and a
    // 20-byte text loses its last 4.
    Bytes out(16, 0);
    std::copy_n(text.begin(), std::min<std::size_t>(text.size(), 16), out.begin());
    return out;
}

// Empty data passes and gives an empty text, not nothing.
std::optional<std::string> TovraBytes::utf8Text(const Bytes& data) {
    for (std::size_t i = 0; i < data.size();) {
        const std::size_t length = sequenceLength(data, i);
        if (length == 0) return std::nullopt;
        i += length;
    }
    return std::string(data.begin(), data.end());
}

std::string_view TovraBytes::uptoZero(std::string_view text) {
    // With no zero byte, find returns npos and the whole text is kept. The result points into the
    // caller's storage, which must outlive it.
    return text.substr(0, text.find('\0'));
}
