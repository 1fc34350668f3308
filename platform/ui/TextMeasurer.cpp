/*
 * Measures styled or plain text into lines with widths, heights and baselines. The layout entry
 * points lead to linesOf, where a LineBreaker supplies items and line spans, lineOf turns each
 * span into a TextLine, and the loop stops at the line or height limit. Two kinds of position are
 * in play: indexes into the items, used while breaking, and the UTF-16 units stored in each item,
 * used in the resulting ranges.
 */
#include "platform/ui/TextMeasurer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/LineBreaker.h"

namespace platform {

namespace {

// Slack for rounding in summed heights, so a line that exactly fills the height limit is kept.
constexpr double kTextMeasurerEpsilon = 1e-9;

using Item = LineBreaker::Item;

// Sums the advances of [first, last) after dropping trailing blanks; a line of blanks alone
// measures 0.
double visibleWidth(const std::vector<Item>& items, std::size_t first, std::size_t last) {
    while (last > first && LineBreaker::isBlank(items[last - 1].cp)) --last;
    double width = 0;
    for (std::size_t i = first; i < last; ++i) width += items[i].advance;
    return width;
}

TextLine lineOf(const std::vector<Item>& items, std::size_t first, std::size_t last,
                const Font& defaultFont) {
    TextLine line;
    std::size_t tallest = first;
    for (std::size_t i = first; i < last; ++i) {
        if (items[i].lineHeight > items[tallest].lineHeight) tallest = i;
    }
    // An empty line has no items of its own, so its height and ascent come from the item at first,
    // its line break; past the last item the default font serves.
    line.height = tallest < items.size() ? items[tallest].lineHeight : defaultFont.lineHeight();
    line.ascent = tallest < items.size() ? items[tallest].ascent : defaultFont.ascender();
    const std::size_t begin = first < items.size() ? items[first].unit
                              : items.empty()      ? 0
                                                   : items.back().unit + items.back().units;
    // Items at units 4 and 5, the second two units long, end at 7 and give the range {4, 3}.
    const std::size_t end = last > first ? items[last - 1].unit + items[last - 1].units : begin;
    line.range = {begin, end - begin};
    line.width = visibleWidth(items, first, last);
    return line;
}

// The width the last kept line shows when text after it was cut: its paragraph's rest, up to
// the width limit.
double truncatedWidth(const std::vector<Item>& items, std::size_t first, double limit) {
    std::size_t end = first;
    while (end < items.size() && !LineBreaker::isLineBreak(items[end].cp)) ++end;
    // A rest of 180 under a limit of 100 gives 100, while a rest of 60 stays 60.
    const double rest = visibleWidth(items, first, end);
    return limit > 0 && std::isfinite(limit) ? std::min(rest, limit) : rest;
}

}  // namespace

TextLayout TextMeasurer::layout(const AttributedString& text, const Font& defaultFont,
                                const Limits& limits) {
    double spacing = limits.lineSpacing;
    if (text.length() > 0) {
        const auto style = text.attributesAtIndex(0).paragraphStyle;
        if (style) spacing = style->lineSpacing;
    }
    return linesOf(LineBreaker(text, defaultFont), defaultFont, limits, spacing);
}

TextLayout TextMeasurer::layout(std::string_view text, const std::vector<LineBreaker::Box>& boxes,
                                const Font& font, const Limits& limits) {
    return linesOf(LineBreaker(text, font, boxes), font, limits, limits.lineSpacing);
}

TextLayout TextMeasurer::linesOf(const LineBreaker& breaker, const Font& defaultFont,
                                 const Limits& limits, double spacing) {
    TextLayout layout;
    const auto& items = breaker.items();
    const bool heightLimited = limits.height > 0 && std::isfinite(limits.height);
    // Raised to 0 before the cast, since a negative count would wrap to a huge unsigned one.
    const auto maxLines = static_cast<std::size_t>(std::max(limits.maxLines, 0));
    double y = 0;
    // Item index where the last kept line starts; its TextLine holds only units, and
    // truncatedWidth needs the index.
    std::size_t lastFirst = 0;
    // Lines are made only as far as they are kept: a one-line label of a long text breaks one.
    for (std::size_t start = 0; start < items.size();) {
        // Tested only while items remain, so a text that ends with the last allowed line is not
        // marked truncated.
        if (maxLines > 0 && layout.lines.size() == maxLines) {
            layout.truncated = true;
            break;
        }
        const auto span = breaker.lineFrom(start, limits.width, limits.lineBreakMode);
        TextLine line = lineOf(items, span.first, span.last, defaultFont);
        // Three lines of height 20 with a spacing of 4 get the tops 0, 24 and 48, and y ends at
        // 68.
        const double top = layout.lines.empty() ? 0 : y + spacing;
        // A line that does not fit is left out whole. When that is the first one, the layout has
        // no lines and a zero size but is still marked truncated.
        if (heightLimited && top + line.height > limits.height + kTextMeasurerEpsilon) {
            layout.truncated = true;
            break;
        }
        line.originY = top;
        y = top + line.height;
        layout.lines.push_back(line);
        lastFirst = span.first;
        start = span.next;
    }
    if (layout.truncated && !layout.lines.empty())
        layout.lines.back().width = truncatedWidth(items, lastFirst, limits.width);
    // Runs after the cut line's width is replaced, so that line can set the overall width.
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
        // Only the break mode is taken here; layout reads the style's line spacing itself.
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
    for (const Item& item : LineBreaker(text, defaultFont).items()) {
        // Slots are units, not items: a pair at units 2 and 3 puts its advance in slot 2 and
        // leaves slot 3 at 0.
        if (item.unit < advances.size()) advances[item.unit] = item.advance;
    }
    return advances;
}

double TextMeasurer::widthOfLine(std::string_view text, const Font& font) {
    // Without a width limit only line breaks split the text, and the widest line is then the
    // result.
    return layout(text, font, Limits{}).size.width;
}

}  // namespace platform
