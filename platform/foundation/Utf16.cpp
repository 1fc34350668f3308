#include "platform/foundation/Utf16.h"

namespace platform {

namespace {

// The byte offsets where the code points covering [from, to) units start and end: a partial
// pair at an edge is left out (shrink) or taken in (widen).
struct ByteSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
};

ByteSpan spanOf(const std::vector<Utf16::CodePoint>& points, std::size_t textSize, std::size_t from,
                std::size_t to, bool widen) {
    ByteSpan span{textSize, textSize};
    bool begun = false;
    for (const auto& cp : points) {
        const std::size_t cpEnd = cp.unitOffset + cp.units;
        const bool starts = widen ? cpEnd > from : cp.unitOffset >= from;
        if (!begun && starts) {
            span.begin = cp.byteOffset;
            begun = true;
        }
        const bool past = widen ? cp.unitOffset >= to : cpEnd > to;
        if (past) {
            span.end = cp.byteOffset;
            break;
        }
    }
    if (span.end < span.begin) span.end = span.begin;
    return span;
}

}  // namespace

std::vector<Utf16::CodePoint> Utf16::codePoints(std::string_view text) {
    std::vector<CodePoint> points;
    // A guess between all ASCII and all three-byte characters: a long Chinese text would
    // otherwise take three times the room it needs.
    points.reserve(text.size() / 2 + 1);
    eachCodePoint(text, [&](const CodePoint& cp) { points.push_back(cp); });
    return points;
}

std::size_t Utf16::length(std::string_view text) {
    std::size_t units = 0;
    eachCodePoint(text, [&](const CodePoint& cp) { units += cp.units; });
    return units;
}

std::string Utf16::substring(std::string_view text, std::size_t location, std::size_t length) {
    const auto points = codePoints(text);
    const std::size_t to = length > SIZE_MAX - location ? SIZE_MAX : location + length;
    const ByteSpan span = spanOf(points, text.size(), location, to, false);
    return std::string(text.substr(span.begin, span.end - span.begin));
}

std::string Utf16::prefix(std::string_view text, std::size_t units) {
    return std::string(text.substr(0, prefixBytes(text, units)));
}

std::size_t Utf16::prefixBytes(std::string_view text, std::size_t units) {
    // Every unit takes at least a byte.
    if (text.size() <= units) return text.size();
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    std::size_t taken = 0;
    std::size_t i = 0;
    while (i < text.size() && taken < units) {
        const unsigned char lead = byte(i);
        // ASCII and the three-byte leads whose second byte has the plain range (most of CJK)
        // are one unit each and need no value; the rest go through the full decoding.
        if (lead < 0x80) {
            ++i;
        } else if (lead >= 0xE1 && lead <= 0xEC && i + 2 < text.size() &&
                   (byte(i + 1) & 0xC0) == 0x80 && (byte(i + 2) & 0xC0) == 0x80) {
            i += 3;
        } else {
            const auto decoded = Utf16::decodeAt(text, i);
            if (decoded && decoded->first >= 0x10000) {
                if (units - taken < 2) break;
                ++taken;
            }
            i += decoded ? decoded->second : 1;
        }
        ++taken;
    }
    return i;
}

std::string_view Utf16::shortened(std::string_view text, std::size_t units, std::string& spare) {
    const std::size_t cut = prefixBytes(text, units);
    if (cut == text.size()) return text;
    spare.assign(text.substr(0, cut));
    spare += "...";
    return spare;
}

Utf16Range Utf16::composedRange(std::string_view text, Utf16Range range) {
    const auto points = codePoints(text);
    const std::size_t total = points.empty() ? 0 : points.back().unitOffset + points.back().units;
    std::size_t from = std::min(range.location, total);
    std::size_t to = range.length > total - from ? total : from + range.length;
    for (const auto& cp : points) {
        const std::size_t cpEnd = cp.unitOffset + cp.units;
        if (cp.unitOffset < from && cpEnd > from) from = cp.unitOffset;
        if (cp.unitOffset < to && cpEnd > to) to = cpEnd;
    }
    // An empty range stays empty, at the start of the code point it fell in.
    if (range.length == 0) to = from;
    return {from, to - from};
}

std::optional<std::string> Utf16::replacing(std::string_view text, Utf16Range range,
                                            std::string_view replacement) {
    const auto points = codePoints(text);
    const std::size_t total = points.empty() ? 0 : points.back().unitOffset + points.back().units;
    if (range.location > total || range.length > total - range.location) return std::nullopt;
    ByteSpan span = spanOf(points, text.size(), range.location, range.end(), true);
    // An insertion inside a pair goes in front of it rather than replacing it.
    if (range.length == 0) span.end = span.begin;
    std::string result(text.substr(0, span.begin));
    result += replacement;
    result += text.substr(span.end);
    return result;
}

std::u16string Utf16::toUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    eachCodePoint(text, [&](const CodePoint& cp) {
        const char32_t value = cp.value;
        if (value >= 0x10000) {
            const char32_t v = value - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(value));
        }
    });
    return units;
}

namespace {

// The code point that starts at units[i] (U+FFFD for a lone surrogate) and its unit count.
std::pair<char32_t, std::size_t> unitsAt(std::u16string_view units, std::size_t i) {
    const char16_t u = units[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF)
        return {0x10000 + ((u - 0xD800) << 10) + (units[i + 1] - 0xDC00), 2};
    if (u >= 0xD800 && u <= 0xDFFF) return {Utf16::kReplacement, 1};
    return {u, 1};
}

std::size_t encodedLength(char32_t v) {
    return v < 0x80 ? 1 : v < 0x800 ? 2 : v < 0x10000 ? 3 : 4;
}

}  // namespace

std::string Utf16::fromUtf16(std::u16string_view units) {
    // Sized first, then written in place: a long text is not grown a byte at a time.
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < units.size();) {
        const auto [value, count] = unitsAt(units, i);
        bytes += encodedLength(value);
        i += count;
    }
    std::string text(bytes, '\0');
    char* out = text.data();
    for (std::size_t i = 0; i < units.size();) {
        const auto [value, count] = unitsAt(units, i);
        out = writeEncoded(out, value);
        i += count;
    }
    return text;
}

std::string Utf16::encode(char32_t v) {
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) v = kReplacement;
    std::string out(encodedLength(v), '\0');
    writeEncoded(out.data(), v);
    return out;
}

char* Utf16::writeEncoded(char* out, char32_t v) {
    const auto put = [&](unsigned value) { *out++ = static_cast<char>(value); };
    if (v < 0x80) {
        put(v);
    } else if (v < 0x800) {
        put(0xC0 | (v >> 6));
        put(0x80 | (v & 0x3F));
    } else if (v < 0x10000) {
        put(0xE0 | (v >> 12));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    } else {
        put(0xF0 | (v >> 18));
        put(0x80 | ((v >> 12) & 0x3F));
        put(0x80 | ((v >> 6) & 0x3F));
        put(0x80 | (v & 0x3F));
    }
    return out;
}

}  // namespace platform
