#pragma once

#include <cstddef>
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
        Font font;
    };
    // Items [first, last) of a line (its line break left out) and where the next line starts.
    struct Span {
        std::size_t first = 0;
        std::size_t last = 0;
        std::size_t next = 0;
    };

    LineBreaker(const AttributedString& text, const Font& defaultFont);

    const std::vector<Item>& items() const { return items_; }
    // The first item at or after a unit (the count of items past the end).
    std::size_t itemAtUnit(std::size_t unit) const;

    static bool isLineBreak(char32_t c);
    static bool isBlank(char32_t c);

    // The line starting at item `first` at a width (<= 0 or infinite: no limit).
    Span lineFrom(std::size_t first, double width, LineBreakMode mode) const;
    std::vector<Span> lines(double width, LineBreakMode mode) const;

  private:
    bool canBreakBefore(std::size_t i, bool byWords) const;

    std::vector<Item> items_;
};

}  // namespace platform
