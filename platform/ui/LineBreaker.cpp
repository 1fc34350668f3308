/*
 * Measures each code point of a text once into an item, then cuts lines by summing the items'
 * advances. Both constructors feed add(), which carries the joiner state from one code point to
 * the next. lineFrom() finds one line with the help of canBreakBefore(), and lines() starts each
 * line at the previous span's next. Spans count items, not UTF-16 units or bytes; each item holds
 * its own unit and byte offsets for mapping back.
 */
#include "platform/ui/LineBreaker.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/ui/TextAttachment.h"

namespace platform {

namespace {

// Absorbs rounding in the summed advances, so that a line exactly as wide as the limit still fits.
constexpr double kEpsilon = 1e-9;
constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kObject = TextAttachment::kAttachmentCharacter;

bool isIn(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

// Letters, digits and the common ideographs are no punctuation: most of a text is passed over
// without a look at the lists below.
bool isPlain(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           (c >= 0x4E00 && c <= 0x9FFF);
}

// Kept off the start of a line: closing and middle punctuation.
bool noLineStart(char32_t c) {
    return !isPlain(c) && isIn(c, U",.!?:;)]}%，。、！？：；）」』】》〉”’…·］｝");
}
// Kept off the end of a line: opening punctuation.
bool noLineEnd(char32_t c) {
    return !isPlain(c) && isIn(c, U"([{（「『【《〈“‘［｛");
}

}  // namespace

LineBreaker::LineBreaker(const AttributedString& text, const Font& defaultFont) {
    items_.reserve(text.length());
    const auto& runs = text.runs();
    // Moves forward only, in step with the code points, so the runs must be in text order. Past
    // the last run the default font and no kern apply.
    std::size_t run = 0;
    bool joined = false;
    Utf16::eachCodePoint(text.string(), [&](const Utf16::CodePoint& cp) {
        while (run < runs.size() && cp.unitOffset >= runs[run].range.end()) ++run;
        const TextAttributes* attrs = run < runs.size() ? &runs[run].attributes : nullptr;
        std::optional<double> box;
        // A box of its own: it breaks like an object, whatever character holds its place.
        if (attrs && attrs->runDelegate) {
            box = attrs->runDelegate->width;
        } else if (attrs && attrs->attachment) {
            box = attrs->attachment->effectiveBounds().size.width;
        }
        add(cp, attrs && attrs->font ? *attrs->font : defaultFont, attrs ? attrs->kern : 0, box,
            joined);
    });
}

LineBreaker::LineBreaker(std::string_view text, const Font& font, const std::vector<Box>& boxes) {
    // Only a starting capacity: plain ASCII has one item per byte and makes the vector grow.
    items_.reserve(text.size() / 2 + 1);
    std::size_t next = 0;
    bool joined = false;
    Utf16::eachCodePoint(text, [&](const Utf16::CodePoint& cp) {
        while (next < boxes.size() && cp.unitOffset >= boxes[next].range.end()) ++next;
        // The width counts for each code point: a box of 20 over two code points advances 40 in
        // all.
        const bool boxed = next < boxes.size() && cp.unitOffset >= boxes[next].range.location;
        add(cp, font, 0, boxed ? std::optional<double>(boxes[next].width) : std::nullopt, joined);
    });
}

void LineBreaker::add(const Utf16::CodePoint& cp, const Font& font, double kern,
                      std::optional<double> box, bool& joined) {
    Item item;
    // The object character replaces the real one, so a newline under a box no longer ends the
    // line.
    item.cp = box ? kObject : cp.value;
    item.unit = cp.unitOffset;
    item.units = cp.units;
    item.byte = cp.byteOffset;
    item.lineHeight = font.lineHeight();
    item.ascent = font.ascender();
    if (box) {
        item.advance = *box;
    } else if (!isLineBreak(cp.value)) {
        // A code point after a joiner adds no width, as it belongs to the glyph before it; kern
        // goes only to glyphs that have a width.
        const double glyph = joined ? 0 : font.advance(cp.value);
        item.advance = glyph + (glyph > 0 ? kern : 0);
    }
    joined = cp.value == kJoiner;
    items_.push_back(std::move(item));
}

bool LineBreaker::isLineBreak(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}

bool LineBreaker::isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0;
}

LineBreaker::Span LineBreaker::lineFrom(std::size_t first, double width, LineBreakMode mode) const {
    // Zero stands for no limit from here on; only line breaks then end a line.
    const double limit = width > 0 && std::isfinite(width) ? width : 0;
    const bool byWords = mode != LineBreakMode::ByCharWrapping;
    const std::size_t n = items_.size();
    std::size_t lastBreak = first;
    double used = 0;
    for (std::size_t i = first; i < n; ++i) {
        const Item& item = items_[i];
        if (isLineBreak(item.cp)) {
            // A CR LF pair is one break, so the next line starts after both.
            const bool crlf = item.cp == '\r' && i + 1 < n && items_[i + 1].cp == '\n';
            return {first, i, i + (crlf ? 2 : 1)};
        }
        // The first item is taken however wide it is, so every line moves forward and lines()
        // ends. Blanks may hang past the edge, and zero-width items stay with what precedes them.
        const bool overflows = limit > 0 && i > first && !isBlank(item.cp) && item.advance > 0 &&
                               used + item.advance > limit + kEpsilon;
        if (overflows) {
            // With advances of 10 and a width of 50, "aaa bbbb" overflows at item 5, inside the
            // second word, so the line ends at lastBreak, item 4. A word with no earlier break in
            // its line is cut where it overflows.
            const bool atWord = !byWords || canBreakBefore(i, byWords) || lastBreak <= first;
            const std::size_t at = atWord ? i : lastBreak;
            return {first, at, at};
        }
        used += item.advance;
        if (i > first && canBreakBefore(i, byWords)) lastBreak = i;
    }
    return {first, n, n};
}

std::vector<LineBreaker::Span> LineBreaker::lines(double width, LineBreakMode mode) const {
    std::vector<Span> lines;
    // Empty text gives no lines, and a line break at the very end adds no empty line after it.
    for (std::size_t start = 0; start < items_.size();) {
        lines.push_back(lineFrom(start, width, mode));
        start = lines.back().next;
    }
    return lines;
}

// Needs i of at least 1, since it reads the item before; lineFrom() asks only for items after the
// line's first.
bool LineBreaker::canBreakBefore(std::size_t i, bool byWords) const {
    const Item& cur = items_[i];
    const Item& prev = items_[i - 1];
    if (cur.advance == 0 && !isBlank(cur.cp)) return false;
    if (!byWords) return true;
    if (isBlank(prev.cp)) return !isBlank(cur.cp);
    // Must come before the object and wide tests, which would otherwise let closing punctuation
    // after a wide character start a line.
    if (isBlank(cur.cp) || noLineStart(cur.cp) || noLineEnd(prev.cp)) return false;
    if (prev.cp == kObject || cur.cp == kObject) return true;
    if (Font::isWide(prev.cp) || Font::isWide(cur.cp)) return true;
    // A hyphen allows a break only after something non-blank: "well-known" may part before the
    // "k", while "-5" stays whole.
    return prev.cp == '-' && i >= 2 && !isBlank(items_[i - 2].cp);
}

}  // namespace platform
