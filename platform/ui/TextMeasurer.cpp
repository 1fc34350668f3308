#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/TextAttachment.h"

namespace platform {

namespace {

constexpr double kEpsilon = 1e-9;
constexpr char32_t kJoiner = 0x200D;
constexpr char32_t kObject = TextAttachment::kAttachmentCharacter;

struct Item {
    char32_t cp = 0;
    std::size_t unit = 0;
    std::size_t units = 0;
    double advance = 0;
    Font font;
};

bool isLineBreak(char32_t c) {
    return c == '\n' || c == '\r' || c == 0x2028 || c == 0x2029;
}
bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000 || c == 0x00A0;
}

bool isIn(char32_t c, std::u32string_view set) {
    return set.find(c) != std::u32string_view::npos;
}

// Kept off the start of a line: closing and middle punctuation.
bool noLineStart(char32_t c) {
    return isIn(c, U",.!?:;)]}%，。、！？：；）」』】》〉”’…·］｝");
}
// Kept off the end of a line: opening punctuation.
bool noLineEnd(char32_t c) {
    return isIn(c, U"([{（「『【《〈“‘［｛");
}

std::vector<Item> itemsOf(const AttributedString& text, const Font& defaultFont) {
    std::vector<Item> items;
    items.reserve(text.length());
    const auto& runs = text.runs();
    std::size_t run = 0;
    bool joined = false;
    for (const auto& cp : Utf16::codePoints(text.string())) {
        while (run < runs.size() && cp.unitOffset >= runs[run].range.end()) ++run;
        const TextAttributes* attrs = run < runs.size() ? &runs[run].attributes : nullptr;
        Item item;
        item.cp = cp.value;
        item.unit = cp.unitOffset;
        item.units = cp.units;
        item.font = attrs && attrs->font ? *attrs->font : defaultFont;
        if (attrs && (attrs->runDelegate || attrs->attachment)) {
            // A box of its own: it breaks like an object, whatever character holds its place.
            item.cp = kObject;
            item.advance = attrs->runDelegate ? attrs->runDelegate->width
                                              : attrs->attachment->effectiveBounds().size.width;
        } else if (!isLineBreak(cp.value)) {
            const double glyph = joined ? 0 : item.font.advance(cp.value);
            item.advance = glyph + (glyph > 0 && attrs ? attrs->kern : 0);
        }
        joined = cp.value == kJoiner;
        items.push_back(item);
    }
    return items;
}

class LineBreaker {
  public:
    LineBreaker(const std::vector<Item>& items, const TextMeasurer::Limits& limits)
        : items_(items),
          limit_(limits.width > 0 && std::isfinite(limits.width) ? limits.width : 0),
          byWords_(limits.lineBreakMode != LineBreakMode::ByCharWrapping) {}

    // Each line as [first, last) item indices, line breaks left out.
    std::vector<std::pair<std::size_t, std::size_t>> lines() {
        std::vector<std::pair<std::size_t, std::size_t>> lines;
        const std::size_t n = items_.size();
        std::size_t start = 0, i = 0, lastBreak = 0;
        double width = 0;
        while (i < n) {
            const Item& item = items_[i];
            if (isLineBreak(item.cp)) {
                lines.emplace_back(start, i);
                i += (item.cp == '\r' && i + 1 < n && items_[i + 1].cp == '\n') ? 2 : 1;
                start = i;
                lastBreak = start;
                width = 0;
                continue;
            }
            if (overflows(start, i, width)) {
                const std::size_t at = breakPoint(start, i, lastBreak);
                lines.emplace_back(start, at);
                start = at;
                width = 0;
                lastBreak = start;
                for (std::size_t j = at; j < i; ++j) {
                    width += items_[j].advance;
                    if (j > start && canBreakBefore(j)) lastBreak = j;
                }
                continue;
            }
            width += item.advance;
            if (i > start && canBreakBefore(i)) lastBreak = i;
            ++i;
        }
        if (start < n) lines.emplace_back(start, n);
        return lines;
    }

  private:
    bool overflows(std::size_t start, std::size_t i, double width) const {
        const Item& item = items_[i];
        return limit_ > 0 && i > start && !isBlank(item.cp) && item.advance > 0 &&
               width + item.advance > limit_ + kEpsilon;
    }

    std::size_t breakPoint(std::size_t start, std::size_t i, std::size_t lastBreak) const {
        if (!byWords_ || canBreakBefore(i)) return i;
        return lastBreak > start ? lastBreak : i;
    }

    bool canBreakBefore(std::size_t i) const {
        const Item& cur = items_[i];
        const Item& prev = items_[i - 1];
        if (cur.advance == 0 && !isBlank(cur.cp)) return false;
        if (!byWords_) return true;
        if (isBlank(prev.cp)) return !isBlank(cur.cp);
        if (isBlank(cur.cp) || noLineStart(cur.cp) || noLineEnd(prev.cp)) return false;
        if (prev.cp == kObject || cur.cp == kObject) return true;
        if (Font::isWide(prev.cp) || Font::isWide(cur.cp)) return true;
        return prev.cp == '-' && i >= 2 && !isBlank(items_[i - 2].cp);
    }

    const std::vector<Item>& items_;
    double limit_;
    bool byWords_;
};

double visibleWidth(const std::vector<Item>& items, std::size_t first, std::size_t last) {
    while (last > first && isBlank(items[last - 1].cp)) --last;
    double width = 0;
    for (std::size_t i = first; i < last; ++i) width += items[i].advance;
    return width;
}

TextLine lineOf(const std::vector<Item>& items, std::size_t first, std::size_t last,
                const Font& defaultFont) {
    TextLine line;
    const Font* tallest = first < items.size() ? &items[first].font : &defaultFont;
    for (std::size_t i = first; i < last; ++i) {
        if (items[i].font.lineHeight() > tallest->lineHeight()) tallest = &items[i].font;
    }
    line.height = tallest->lineHeight();
    line.ascent = tallest->ascender();
    const std::size_t begin = first < items.size() ? items[first].unit
                              : items.empty()      ? 0
                                                   : items.back().unit + items.back().units;
    const std::size_t end = last > first ? items[last - 1].unit + items[last - 1].units : begin;
    line.range = {begin, end - begin};
    line.width = visibleWidth(items, first, last);
    return line;
}

// The width the last kept line shows when text after it was cut: its paragraph's rest, up to
// the width limit.
double truncatedWidth(const std::vector<Item>& items, std::size_t first, double limit) {
    std::size_t end = first;
    while (end < items.size() && !isLineBreak(items[end].cp)) ++end;
    const double rest = visibleWidth(items, first, end);
    return limit > 0 && std::isfinite(limit) ? std::min(rest, limit) : rest;
}

}  // namespace

TextLayout TextMeasurer::layout(const AttributedString& text, const Font& defaultFont,
                                const Limits& limits) {
    TextLayout layout;
    const auto items = itemsOf(text, defaultFont);
    double spacing = limits.lineSpacing;
    if (text.length() > 0) {
        const auto style = text.attributesAtIndex(0).paragraphStyle;
        if (style) spacing = style->lineSpacing;
    }
    const auto spans = LineBreaker(items, limits).lines();
    const bool heightLimited = limits.height > 0 && std::isfinite(limits.height);
    double y = 0;
    for (std::size_t k = 0; k < spans.size(); ++k) {
        if (limits.maxLines > 0 && layout.lines.size() == static_cast<std::size_t>(limits.maxLines))
            break;
        TextLine line = lineOf(items, spans[k].first, spans[k].second, defaultFont);
        const double top = layout.lines.empty() ? 0 : y + spacing;
        if (heightLimited && top + line.height > limits.height + kEpsilon) break;
        line.originY = top;
        y = top + line.height;
        layout.lines.push_back(line);
    }
    layout.truncated = layout.lines.size() < spans.size();
    if (layout.truncated && !layout.lines.empty()) {
        const std::size_t first = spans[layout.lines.size() - 1].first;
        layout.lines.back().width = truncatedWidth(items, first, limits.width);
    }
    for (const TextLine& line : layout.lines) {
        layout.size.width = std::max(layout.size.width, line.width);
    }
    layout.size.height = y;
    return layout;
}

TextLayout TextMeasurer::layout(std::string_view text, const Font& font, const Limits& limits) {
    return layout(AttributedString(std::string(text)), font, limits);
}

Size TextMeasurer::sizeOfText(std::string_view text, const Font& font, Size limit,
                              LineBreakMode mode, double lineSpacing) {
    Limits limits;
    limits.width = limit.width;
    limits.height = limit.height;
    limits.lineBreakMode = mode;
    limits.lineSpacing = lineSpacing;
    return layout(text, font, limits).size;
}

Rect TextMeasurer::boundingRect(const AttributedString& text, Size limit, double defaultFontSize) {
    Limits limits;
    limits.width = limit.width;
    limits.height = limit.height;
    if (text.length() > 0) {
        const auto style = text.attributesAtIndex(0).paragraphStyle;
        if (style) limits.lineBreakMode = style->lineBreakMode;
    }
    // A truncating or clipping paragraph style keeps the platform's text on one line.
    if (limits.lineBreakMode != LineBreakMode::ByWordWrapping &&
        limits.lineBreakMode != LineBreakMode::ByCharWrapping)
        limits.maxLines = 1;
    return {{0, 0}, layout(text, Font::systemFontOfSize(defaultFontSize), limits).size};
}

std::vector<double> TextMeasurer::unitAdvances(const AttributedString& text,
                                               const Font& defaultFont) {
    std::vector<double> advances(text.length(), 0);
    for (const Item& item : itemsOf(text, defaultFont)) {
        if (item.unit < advances.size()) advances[item.unit] = item.advance;
    }
    return advances;
}

double TextMeasurer::widthOfLine(std::string_view text, const Font& font) {
    return layout(text, font, Limits{}).size.width;
}

}  // namespace platform
