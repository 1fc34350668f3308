#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineBreaker.h"
#include "platform/ui/Point.h"

namespace platform {

class GraphicsContext;

// One line made by a typesetter (Core Text's line): its units, its glyph runs (one per stretch
// of like attributes) with their x offsets, and its ascent and descent from the tallest font or
// run delegate in it.
class TypesetLine {
  public:
    struct GlyphRun {
        Utf16Range range;
        TextAttributes attributes;
        double x = 0;
        double width = 0;
    };

    TypesetLine() = default;
    TypesetLine(Utf16Range range, std::vector<GlyphRun> runs, std::vector<double> advances,
                std::vector<std::string> texts, double ascent, double descent);

    Utf16Range stringRange() const { return range_; }
    const std::vector<GlyphRun>& glyphRuns() const { return runs_; }
    // The advance of all its units, trailing blanks included.
    double width() const { return width_; }
    double ascent() const { return ascent_; }
    // Positive, below the baseline.
    double descent() const { return descent_; }

    // Where a unit of the text starts on the line (its end for an index past the line's last).
    double offsetForStringIndex(std::size_t index) const;
    // The caret position nearest to x: the unit under it, or the one after when x lies in the
    // unit's right half.
    std::size_t stringIndexForPosition(double x) const;

    // Records each glyph run as a text draw with its baseline at `position`, in the context's
    // user space taken as y growing upwards (as Core Text draws); line breaks are not drawn.
    void draw(GraphicsContext& context, Point position) const;

  private:
    Utf16Range range_;
    std::vector<GlyphRun> runs_;
    // One per unit of the line.
    std::vector<double> advances_;
    // Each run's characters.
    std::vector<std::string> texts_;
    double width_ = 0;
    double ascent_ = 0;
    double descent_ = 0;
};

// Lays an attributed text out in lines with the kit's text measurement (Core Text's
// typesetter): where the line from a unit breaks at a width, and the line of a range. The text
// is measured once; a break and a line each cost their own length, never the text's.
class Typesetter {
  public:
    Typesetter(AttributedString text, Font defaultFont);

    const AttributedString& attributedString() const { return text_; }
    const Font& defaultFont() const { return font_; }

    // How many units from `start` go on the line that fits the width (a line break that ends
    // it counted in); at least one while units remain, 0 at or past the end.
    std::size_t suggestLineBreak(std::size_t start, double width) const;
    TypesetLine createLine(Utf16Range range) const;

  private:
    // The first item at or after a unit (the count of items past the end).
    std::size_t firstItemAt(std::size_t unit) const;
    // The first item that reaches past a unit: the one holding it.
    std::size_t itemPast(std::size_t unit) const;
    // The text's bytes of the units [from, to), a pair cut in half at either edge left out.
    std::string textOfUnits(std::size_t from, std::size_t to) const;

    AttributedString text_;
    Font font_;
    LineBreaker breaker_;
    std::vector<double> advances_;
    // Per unit, the item holding it: a line's items are found at once, where a search of the
    // whole text's items per line and per run would miss the cache on a long text.
    std::vector<std::uint32_t> itemOfUnit_;
};

// Lines of a typesetter broken at a width, with the place of each: line k's baseline lies
// `firstBaseline` + k × `lineAdvance` below the frame's top, and the line owns the band of
// `lineAdvance` that ends `lineAdvance` - `firstBaseline` below its baseline.
class TextFrame {
  public:
    TextFrame(const Typesetter& typesetter, double width, double firstBaseline, double lineAdvance);

    const std::vector<TypesetLine>& lines() const { return lines_; }
    double width() const { return width_; }
    // The baseline's distance from the frame's top, per line.
    double baselineOfLine(std::size_t index) const;
    // The caret index at a point of the frame (y down from its top): the line whose band holds
    // y, at x. Nothing above the first line, below the last, or left of the lines.
    std::optional<std::size_t> stringIndexAtPoint(Point point) const;

  private:
    std::vector<TypesetLine> lines_;
    double width_;
    double firstBaseline_;
    double lineAdvance_;
};

}  // namespace platform
