/*
 * Escapes and decodes text byte by byte, and checks UTF-8 with a table of allowed lead and second
 * bytes written as branches. decodeForm() and queryString() are thin layers over decode() and
 * escape(). Decoding works on raw bytes and judges the UTF-8 only at the end, because one escape
 * may hold just a piece of a character.
 */
#include "platform/foundation/URLEscaping.h"

namespace platform {

namespace {

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
size_t sequenceLength(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF are continuation bytes;
    // these leads match no branch and give 0.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // Must precede the reads below, since a sequence may be cut off by the end of the text.
    if (i + length > text.size()) return 0;
    if (byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    }
    return length;
}

}  // namespace

std::string URLEscaping::escape(std::string_view text, const PercentEscapeSet& keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (keep.keeps(byte)) {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: byte 0xE9 becomes "%E9".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0F];
        }
    }
    return out;
}

std::optional<std::string> URLEscaping::decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (text.size() - i < 3) return std::nullopt;
        const int high = hexValue(text[i + 1]);
        const int low = hexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    // "%C3%A9" passes as the two bytes of one character, while "%C3" alone is refused here.
    if (!isValidUTF8(out)) return std::nullopt;
    return out;
}

std::optional<std::string> URLEscaping::decodeForm(std::string_view text) {
    std::string plain(text);
    for (char& c : plain) {
        // Done before decoding, or a plus that came from "%2B" would turn into a blank as well:
        // "a%2Bb+c" gives "a+b c".
        if (c == '+') c = ' ';
    }
    return decode(plain);
}

std::string URLEscaping::queryString(const Pairs& pairs) {
    const PercentEscapeSet set = PercentEscapeSet::queryValue();
    std::string out;
    for (const auto& [key, value] : pairs) {
        // Compares addresses, not texts, so a later pair that repeats the first key still gets its
        // "&".
        if (&key != &pairs.front().first) out += '&';
        out += escape(key, set);
        out += '=';
        out += escape(value, set);
    }
    return out;
}

bool URLEscaping::isValidUTF8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t length = sequenceLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace platform
