#include "platform/foundation/Utf16.h"

#include <algorithm>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A lead of three bytes that are well formed whatever the second (most of CJK and the
// full-width punctuation); the others of its length restrict their second byte.
constexpr bool isPlainLead(unsigned char byte) {
    return static_cast<unsigned char>(byte - 0xE1) <= 0xEF - 0xE1 && byte != 0xED;
}

constexpr bool isTail(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

#if defined(__SSE2__)

__m128i plainLeadsIn(__m128i x) {
    const __m128i atLeast = _mm_max_epu8(x, _mm_set1_epi8(static_cast<char>(0xE1)));
    const __m128i inRange =
        _mm_cmpeq_epi8(_mm_min_epu8(atLeast, _mm_set1_epi8(static_cast<char>(0xEF))), x);
    return _mm_andnot_si128(_mm_cmpeq_epi8(x, _mm_set1_epi8(static_cast<char>(0xED))), inRange);
}

__m128i tailsIn(__m128i x) {
    return _mm_cmpeq_epi8(_mm_and_si128(x, _mm_set1_epi8(static_cast<char>(0xC0))),
                          _mm_set1_epi8(static_cast<char>(0x80)));
}

// One bit a byte for a block of 16, each byte judged with the two before it, the block's plain
// leads (for the block after it), and how many of its bytes start a unit (counted among the
// bytes rather than the bits: no popcount instruction is assumed).
struct JudgedBlock {
    unsigned wrong = 0;
    unsigned tails = 0;
    std::size_t starts = 0;
    __m128i leads;
};

JudgedBlock judgedBlock(__m128i x, __m128i leadsBefore) {
    const __m128i tail = tailsIn(x);
    const __m128i leads = plainLeadsIn(x);
    const __m128i oneAfter =
        _mm_or_si128(_mm_slli_si128(leads, 1), _mm_srli_si128(leadsBefore, 15));
    const __m128i twoAfter =
        _mm_or_si128(_mm_slli_si128(leads, 2), _mm_srli_si128(leadsBefore, 14));
    const __m128i afterLead = _mm_or_si128(oneAfter, twoAfter);
    const __m128i ascii = _mm_cmpgt_epi8(x, _mm_set1_epi8(-1));
    const __m128i known = _mm_or_si128(_mm_or_si128(ascii, tail), leads);
    const __m128i wrong =
        _mm_or_si128(_mm_xor_si128(tail, afterLead), _mm_andnot_si128(known, _mm_set1_epi8(-1)));
    const __m128i sums =
        _mm_sad_epu8(_mm_andnot_si128(tail, _mm_set1_epi8(1)), _mm_setzero_si128());
    const auto starts =
        static_cast<std::size_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4));
    return {static_cast<unsigned>(_mm_movemask_epi8(wrong)),
            static_cast<unsigned>(_mm_movemask_epi8(tail)), starts, leads};
}

// The plain leads among the two bytes before p, where a block's judging finds those of the
// block before it.
__m128i leadsBefore(const unsigned char* p) {
    const int leads = (isPlainLead(p[-2]) ? 0xFF : 0) | (isPlainLead(p[-1]) ? 0xFF00 : 0);
    return _mm_slli_si128(_mm_cvtsi32_si128(leads), 14);
}

// The byte where the unit after the first `units` starts, among the starts (one bit a byte).
std::size_t unitStart(unsigned starts, std::size_t units) {
    for (std::size_t k = 0; k < units; ++k) starts &= starts - 1;
    return static_cast<std::size_t>(__builtin_ctz(starts));
}

// prefixBytes for a text whose part read is only ASCII and plain three-byte sequences (one
// unit each, so a unit starts at every byte but a tail), or nothing for any other: a tail must
// stand exactly where a plain lead was one or two bytes before, and nothing but ASCII, plain
// leads and tails may appear. Sixteen bytes are judged at once, after the first two; a text too
// short for a block is left to the decoding.
std::optional<std::size_t> plainPrefixBytes(std::string_view text, std::size_t units) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    constexpr std::size_t kBlock = 16;
    if (n < kBlock + 2 || units < 2) return std::nullopt;
    const auto known = [](unsigned char byte) {
        return byte < 0x80 || isTail(byte) || isPlainLead(byte);
    };
    if (!known(bytes[0]) || !known(bytes[1]) || isTail(bytes[0]) ||
        isTail(bytes[1]) != isPlainLead(bytes[0]))
        return std::nullopt;
    __m128i leads = leadsBefore(bytes + 2);
    std::size_t taken = 1 + !isTail(bytes[1]);
    unsigned wrong = 0;
    for (std::size_t k = 2; k < n; k += kBlock) {
        // The last block ends with the text; those of its bytes before k were judged already.
        const std::size_t at = std::min(k, n - kBlock);
        const JudgedBlock block =
            judgedBlock(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)),
                        at == k ? leads : leadsBefore(bytes + at));
        leads = block.leads;
        const unsigned fresh = 0xFFFFu << (k - at) & 0xFFFFu;
        const unsigned starts = ~block.tails & fresh;
        const std::size_t count =
            at == k ? block.starts : static_cast<std::size_t>(__builtin_popcount(starts));
        if (taken + count > units) {
            const std::size_t cut = unitStart(starts, units - taken);
            // The byte where the cut falls starts a unit, so no lead before it lacks a tail.
            if ((wrong | (block.wrong & fresh & ((2u << cut) - 1))) != 0) return std::nullopt;
            return at + cut;
        }
        wrong |= block.wrong & fresh;
        taken += count;
    }
    // The whole text fits, unless a lead at its end lacks its tails.
    if (isPlainLead(bytes[n - 1]) || isPlainLead(bytes[n - 2])) return std::nullopt;
    if (wrong != 0) return std::nullopt;
    return n;
}

#else

std::optional<std::size_t> plainPrefixBytes(std::string_view, std::size_t) {
    return std::nullopt;
}

#endif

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
    if (const auto plain = plainPrefixBytes(text, units)) return *plain;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    std::size_t taken = 0;
    std::size_t i = 0;
    // ASCII and plain three-byte sequences are one unit each and need no value; the rest go
    // through the full decoding.
    while (i < text.size() && taken < units) {
        const unsigned char lead = byte(i);
        std::size_t step = lead < 0x80 ? 1 : 0;
        if (step == 0 && i + 2 < text.size() && isPlainLead(lead) && isTail(byte(i + 1)) &&
            isTail(byte(i + 2)))
            step = 3;
        if (step == 0) {
            const auto decoded = Utf16::decodeAt(text, i);
            if (decoded && decoded->first >= 0x10000) {
                if (units - taken < 2) break;
                ++taken;
            }
            step = decoded ? decoded->second : 1;
        }
        i += step;
        ++taken;
    }
    return i;
}

std::string_view Utf16::shortened(std::string_view text, std::size_t units, std::string& spare) {
    const std::size_t cut = prefixBytes(text, units);
    if (cut == text.size()) return text;
    spare.reserve(cut + kEllipsis.size());
    spare.assign(text.substr(0, cut));
    spare += kEllipsis;
    return spare;
}

std::string_view Utf16::shortenedIn(std::string_view text, std::size_t units, char* room) {
    const std::size_t cut = prefixBytes(text, units);
    if (cut == text.size()) return text;
    text.copy(room, cut);
    kEllipsis.copy(room + cut, kEllipsis.size());
    return {room, cut + kEllipsis.size()};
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
