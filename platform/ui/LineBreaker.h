#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/ParagraphStyle.h"

namespace platform {

// The kit's line breaking over a text's code points, each measured once: a line from any code
// point is found in time proportional to the line, so laying a whole text out line by line is
// linear in it. See TextMeasurer for the rules.
class LineBreaker {
  public:
    // One code point with its place in the text and its advance; run delegates and attachments
    // read as the object character.
    struct Item {
        char32_t cp = 0;
        std::size_t unit = 0;
        std::size_t units = 0;
        std::size_t byte = 0;
        double advance = 0;
        // Its font's line metrics: a line is as tall as its tallest font. Kept as two numbers,
        // not the font, so that a long text's items stay small.
        double lineHeight = 0;
        double ascent = 0;
    };
    // Items [first, last) of a line (its line break left out) and where the next line starts.
    struct Span {
        std::size_t first = 0;
        std::size_t last = 0;
        std::size_t next = 0;
    };

    // Units laid out as boxes of a width, as a run delegate over them lays them out.
    struct Box {
        Utf16Range range;
        double width = 0;
    };

    LineBreaker(const AttributedString& text, const Font& defaultFont);
    // A plain text in one font with boxes (in order, apart) over some of its units: the items
    // of that text with run delegates over those units, without building the attributed text.
    LineBreaker(std::string_view text, const Font& font, const std::vector<Box>& boxes);

    const std::vector<Item>& items() const { return items_; }

    static bool isLineBreak(char32_t c);
    static bool isBlank(char32_t c);

    // The line starting at item `first` at a width (<= 0 or infinite: no limit).
    Span lineFrom(std::size_t first, double width, LineBreakMode mode) const;
    std::vector<Span> lines(double width, LineBreakMode mode) const;

  private:
    // `box` is the width of a box over the code point; `joined` says the last one was a joiner.
    void add(const Utf16::CodePoint& cp, const Font& font, double kern, std::optional<double> box,
             bool& joined);
    bool canBreakBefore(std::size_t i, bool byWords) const;

    std::vector<Item> items_;
};

}  // namespace platform
