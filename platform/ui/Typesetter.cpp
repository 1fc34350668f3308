/*
 * Breaks attributed text into lines and places, draws and hit-tests them. Positions are UTF-16
 * units, while the breaker works in items that may span several units and know their byte offset;
 * the Typesetter constructor builds the per-unit tables that link the two. TextFrame alternates
 * suggestLineBreak() and createLine() until the text is used up. Each TypesetLine carries its own
 * runs, strings and advances, so it can be drawn or measured without the typesetter.
 */
#include "platform/ui/Typesetter.h"

#include <algorithm>

#include "platform/ui/GraphicsContext.h"

namespace platform {

namespace {

bool hasLineBreak(const std::string& text) {
    return text.find_first_of("\n\r") != std::string::npos ||
           text.find("\u2028") != std::string::npos || text.find("\u2029") != std::string::npos;
}

std::string withoutLineBreaks(std::string text) {
    // Going byte by byte is sound in UTF-8, where these two values do not occur inside a longer
    // character.
    std::erase_if(text, [](char c) { return c == '\n' || c == '\r'; });
    for (const char* separator : {"\u2028", "\u2029"}) {
        // Each separator takes three bytes in UTF-8, which is the length erased.
        for (auto at = text.find(separator); at != std::string::npos; at = text.find(separator))
            text.erase(at, 3);
    }
    return text;
}

}  // namespace

TypesetLine::TypesetLine(Utf16Range range, std::vector<GlyphRun> runs, std::vector<double> advances,
                         std::vector<std::string> texts, double ascent, double descent)
    : range_(range),
      runs_(std::move(runs)),
      advances_(std::move(advances)),
      texts_(std::move(texts)),
      ascent_(ascent),
      descent_(descent) {
    for (double a : advances_) width_ += a;
}

// The index counts from the start of the whole text. For a line at 10 with advances of 8, index 12
// gives 16; an index before the line gives 0, and one past it the full width.
double TypesetLine::offsetForStringIndex(std::size_t index) const {
    if (index <= range_.location) return 0;
    const std::size_t count = std::min(index - range_.location, advances_.size());
    double x = 0;
    for (std::size_t i = 0; i < count; ++i) x += advances_[i];
    return x;
}

std::size_t TypesetLine::stringIndexForPosition(double x) const {
    double left = 0;
    for (std::size_t i = 0; i < advances_.size(); ++i) {
        // Units without width are passed over, so a hit does not land on the second half of a
        // surrogate pair.
        if (advances_[i] == 0) continue;
        // The nearer edge wins: with two advances of 10, x = 4 gives the first unit, 5 the second
        // and 15 the end of the range.
        if (x < left + advances_[i] / 2) return range_.location + i;
        left += advances_[i];
    }
    return range_.end();
}

void TypesetLine::draw(GraphicsContext& context, Point position) const {
    static const Font kPlainFont;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        // Most runs hold no line break and are drawn as they are, without a copy.
        std::string stripped;
        const std::string& text =
            hasLineBreak(texts_[i]) ? (stripped = withoutLineBreaks(texts_[i])) : texts_[i];
        if (text.empty()) continue;
        const GlyphRun& run = runs_[i];
        const Font& font = run.attributes.font ? *run.attributes.font : kPlainFont;
        const Color color = run.attributes.foregroundColor.value_or(Color::blackColor());
        // y grows upwards: the run's box reaches from its descent below the baseline.
        const Rect box(position.x + run.x, position.y + font.descender(), run.width,
                       font.ascender() - font.descender());
        context.drawText(text, box, font, color);
    }
}

Typesetter::Typesetter(AttributedString text, Font defaultFont)
    : text_(std::move(text)),
      font_(std::move(defaultFont)),
      breaker_(text_, font_),
      advances_(text_.length(), 0),
      itemOfUnit_(text_.length(), 0) {
    const auto& items = breaker_.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& item = items[i];
        // The first unit carries the whole advance and the others stay 0, so sums over units come
        // out right. A two-unit item at 3 with advance 20 gives 20 and 0, and both units map to
        // that item.
        if (item.unit < advances_.size()) advances_[item.unit] = item.advance;
        const std::size_t end = std::min(item.unit + item.units, itemOfUnit_.size());
        for (std::size_t unit = item.unit; unit < end; ++unit)
            itemOfUnit_[unit] = static_cast<std::uint32_t>(i);
    }
}

// Rounds up: a unit in the middle of an item gives the next item. Past the text it gives the item
// count.
std::size_t Typesetter::firstItemAt(std::size_t unit) const {
    if (unit >= itemOfUnit_.size()) return breaker_.items().size();
    const std::size_t holder = itemOfUnit_[unit];
    return breaker_.items()[holder].unit == unit ? holder : holder + 1;
}

// Rounds down to the item holding the unit, for use as an exclusive end, so an item that straddles
// the end is left out.
std::size_t Typesetter::itemPast(std::size_t unit) const {
    return unit < itemOfUnit_.size() ? itemOfUnit_[unit] : breaker_.items().size();
}

// Returns a number of units, not an index: from 10 with the next line at 17 it is 7. It is 0 only
// at or past the end of the text; elsewhere at least 1, even when no item fits, which is what lets
// TextFrame's loop finish.
std::size_t Typesetter::suggestLineBreak(std::size_t start, double width) const {
    if (start >= text_.length()) return 0;
    const auto& items = breaker_.items();
    const std::size_t first = firstItemAt(start);
    if (first >= items.size()) return 1;
    // Up to where the next line starts: the line break that ends this one counted in, as the
    // measurement of the whole text sees it (a boxed unit is no line break).
    const auto span = breaker_.lineFrom(first, width, LineBreakMode::ByWordWrapping);
    const std::size_t next = span.next < items.size() ? items[span.next].unit : text_.length();
    return std::max<std::size_t>(next - start, 1);
}

std::string Typesetter::textOfUnits(std::size_t from, std::size_t to) const {
    const auto& items = breaker_.items();
    const std::string& text = text_.string();
    const std::size_t first = firstItemAt(from);
    // The first code point that reaches past `to` ends the cut.
    const std::size_t past = std::max(itemPast(to), first);
    const std::size_t begin = first < items.size() ? items[first].byte : text.size();
    const std::size_t end = past < items.size() ? items[past].byte : text.size();
    return end > begin ? text.substr(begin, end - begin) : std::string();
}

TypesetLine Typesetter::createLine(Utf16Range range) const {
    // A range reaching past the text is cut to it: {15, 10} in a text of 20 units becomes 15 to
    // 20.
    const std::size_t end = std::min(range.end(), text_.length());
    const std::size_t begin = std::min(range.location, end);
    std::vector<TypesetLine::GlyphRun> runs;
    std::vector<std::string> texts;
    double x = 0, ascent = 0, descent = 0;
    const auto& all = text_.runs();
    // The runs are in order and cover the text: the line's first is the first ending past it.
    auto run = std::upper_bound(
        all.begin(), all.end(), begin,
        [](std::size_t u, const AttributedString::Run& r) { return u < r.range.end(); });
    // Stops at the first run starting at or after the end. With runs 0–5, 5–12 and 12–20, a line
    // from 3 to 12 takes the first two.
    const auto past = std::lower_bound(
        run, all.end(), end,
        [](const AttributedString::Run& r, std::size_t u) { return r.range.location < u; });
    runs.reserve(static_cast<std::size_t>(past - run));
    texts.reserve(runs.capacity());
    for (; run != past; ++run) {
        const std::size_t from = std::max(run->range.location, begin);
        const std::size_t to = std::min(run->range.end(), end);
        if (from >= to) continue;
        double width = 0;
        for (std::size_t i = from; i < to; ++i) width += advances_[i];
        TextAttributes attributes = run->attributes;
        // The default font is filled in here, so draw() uses the same font that the line's height
        // is taken from.
        if (!attributes.font) attributes.font = font_;
        runs.push_back({{from, to - from}, std::move(attributes), x, width});
        texts.push_back(textOfUnits(from, to));
        x += width;
        const Font& font = *runs.back().attributes.font;
        const auto& delegate = run->attributes.runDelegate;
        // A run delegate's own measures replace the font's. Descent is kept positive, hence the
        // sign change on the font's descender.
        ascent = std::max(ascent, delegate ? delegate->ascent : font.ascender());
        descent = std::max(descent, delegate ? delegate->descent : -font.descender());
    }
    // A line without runs still gets the height of the default font.
    if (runs.empty()) {
        ascent = font_.ascender();
        descent = -font_.descender();
    }
    std::vector<double> advances(advances_.begin() + static_cast<std::ptrdiff_t>(begin),
                                 advances_.begin() + static_cast<std::ptrdiff_t>(end));
    return TypesetLine({begin, end - begin}, std::move(runs), std::move(advances), std::move(texts),
                       ascent, descent);
}

TextFrame::TextFrame(const Typesetter& typesetter, double width, double firstBaseline,
                     double lineAdvance)
    : width_(width), firstBaseline_(firstBaseline), lineAdvance_(lineAdvance) {
    const std::size_t length = typesetter.attributedString().length();
    for (std::size_t start = 0; start < length;) {
        const std::size_t count = typesetter.suggestLineBreak(start, width);
        lines_.push_back(typesetter.createLine({start, count}));
        start += count;
    }
}

double TextFrame::baselineOfLine(std::size_t index) const {
    return firstBaseline_ + static_cast<double>(index) * lineAdvance_;
}

std::optional<std::size_t> TextFrame::stringIndexAtPoint(Point point) const {
    // Negative coordinates are refused before the cast to an unsigned index, and a zero advance
    // before the division. A point to the right of a line is accepted and gives that line's end.
    if (point.x < 0 || point.y < 0 || lineAdvance_ <= 0) return std::nullopt;
    const auto line = static_cast<std::size_t>(point.y / lineAdvance_);
    if (line >= lines_.size()) return std::nullopt;
    return lines_[line].stringIndexForPosition(point.x);
}

}  // namespace platform
