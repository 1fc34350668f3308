#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A range of UTF-16 units, as the platform's text ranges count.
struct Utf16Range {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const Utf16Range&) const = default;
};

// UTF-8 texts seen as the platform sees them: as UTF-16 units. Every length, cut and range here
// counts units; no operation ever splits a surrogate pair or a multi-byte character. A malformed
// byte counts as one unit (it reads as U+FFFD) and is kept as it is in the texts cut from it.
class Utf16 {
  public:
    struct CodePoint {
        char32_t value = 0;
        std::size_t byteOffset = 0;
        std::size_t byteLength = 0;
        std::size_t unitOffset = 0;
        std::size_t units = 0;  // 1, or 2 for a pair
    };

    static constexpr char32_t kReplacement = 0xFFFD;

    static std::vector<CodePoint> codePoints(std::string_view text);
    // The same code points handed to `each` in order, none kept: a long text's pass needs no
    // list as long as the text.
    template <class Each>
    static void eachCodePoint(std::string_view text, Each&& each) {
        CodePoint cp;
        for (std::size_t byte = 0, unit = 0; byte < text.size();
             byte += cp.byteLength, unit += cp.units) {
            cp = pointAt(text, byte, unit);
            each(cp);
        }
    }
    // The code point whose bytes start at `byte`, counted as starting at `unit`.
    static CodePoint pointAt(std::string_view text, std::size_t byte, std::size_t unit) {
        const auto decoded = decodeAt(text, byte);
        CodePoint cp;
        cp.value = decoded ? decoded->first : kReplacement;
        cp.byteOffset = byte;
        cp.byteLength = decoded ? decoded->second : 1;
        cp.unitOffset = unit;
        cp.units = cp.value >= 0x10000 ? 2 : 1;
        return cp;
    }
    static std::size_t length(std::string_view text);

    // The units [location, location + length), clamped to the text; a pair cut in half at either
    // edge is left out.
    static std::string substring(std::string_view text, std::size_t location, std::size_t length);
    static std::string prefix(std::string_view text, std::size_t units);
    // The bytes of that prefix, read only as far as it goes: a text that fits whole gives its
    // size, so one pass both asks whether a text is longer and finds where to cut it.
    static std::size_t prefixBytes(std::string_view text, std::size_t units);
    // The text as it is when it has at most that many units, else that prefix and "...", made
    // in the spare: a list's cut of a long text.
    static std::string_view shortened(std::string_view text, std::size_t units, std::string& spare);
    // Room for such a cut on the stack: a unit takes at most three bytes.
    template <std::size_t Units>
    struct CutRoom {
        std::array<char, 3 * Units + 3> bytes;
    };
    // The same cut made in the room, so that rows cut by the thousand allocate nothing.
    template <std::size_t Units>
    static std::string_view shortened(std::string_view text, CutRoom<Units>& room) {
        return shortenedIn(text, Units, room.bytes.data());
    }
    // The range widened to whole code points and clamped to the text.
    static Utf16Range composedRange(std::string_view text, Utf16Range range);
    // The text with the range (widened to whole code points) replaced; nothing when the range
    // does not lie inside the text.
    static std::optional<std::string> replacing(std::string_view text, Utf16Range range,
                                                std::string_view replacement);

    static std::u16string toUtf16(std::string_view text);
    // A lone surrogate becomes U+FFFD.
    static std::string fromUtf16(std::u16string_view units);
    static std::string encode(char32_t codePoint);

    // The code point starting at text[i] and its byte length, or nothing when the bytes there are
    // not a well-formed sequence (overlong forms, surrogates and values past U+10FFFF included).
    static std::optional<std::pair<char32_t, std::size_t>> decodeAt(std::string_view text,
                                                                    std::size_t i) {
        const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
        const unsigned char lead = byte(i);
        if (lead < 0x80) return std::pair<char32_t, std::size_t>{lead, 1};
        std::size_t length = 0;
        char32_t value = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            value = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            value = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            value = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return std::nullopt;
        }
        if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high)
            return std::nullopt;
        for (std::size_t k = 1; k < length; ++k) {
            if ((byte(i + k) & 0xC0) != 0x80) return std::nullopt;
            value = (value << 6) | (byte(i + k) & 0x3F);
        }
        return std::pair<char32_t, std::size_t>{value, length};
    }

  private:
    // Writes the bytes of a valid code point at `out`; returns where they end.
    static char* writeEncoded(char* out, char32_t codePoint);

    static constexpr std::string_view kEllipsis = "...";

    static std::string_view shortenedIn(std::string_view text, std::size_t units, char* room);
};

}  // namespace platform
