#pragma once

#include <limits>
#include <string_view>
#include <vector>

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/LineBreaker.h"
#include "platform/ui/ParagraphStyle.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// The one text measurement of the kit: labels, text views, buttons and every height computed
// from a text go through it, with the font model of Font.
//
// Lines break at a width by words (at blanks, on either side of a wide character, after a
// hyphen; never before closing or after opening punctuation; a word wider than the line breaks
// by characters) or by characters. Blanks at the end of a line hang past the width. "\n", "\r",
// "\r\n", U+2028 and U+2029 end a line; a final line break opens no new line. Line spacing goes
// between lines, not after the last. Results are not rounded: the platform's bounding rects are
// fractional, and views round up where the platform does.
class TextMeasurer {
  public:
    static constexpr double kNoLimit = std::numeric_limits<double>::infinity();

    struct Limits {
        // <= 0 or infinite: no limit.
        double width = kNoLimit;
        double height = kNoLimit;
        // 0: no limit.
        int maxLines = 0;
        LineBreakMode lineBreakMode = LineBreakMode::ByWordWrapping;
        double lineSpacing = 0;
    };

    // The font of units without one is `defaultFont`; the line spacing of the first unit's
    // paragraph style, when it has one, replaces the limits' spacing.
    static TextLayout layout(const AttributedString& text, const Font& defaultFont,
                             const Limits& limits);
    static TextLayout layout(std::string_view text, const Font& font, const Limits& limits);
    // A plain text in one font with boxes over some of its units (in order, apart): as the
    // text with run delegates of the boxes' widths there measures.
    static TextLayout layout(std::string_view text, const std::vector<LineBreaker::Box>& boxes,
                             const Font& font, const Limits& limits);

    // The bounding box of a plain text at a size (a limit of 0 or infinity: none).
    static Size sizeOfText(std::string_view text, const Font& font, Size limit = {0, 0},
                           LineBreakMode mode = LineBreakMode::ByWordWrapping,
                           double lineSpacing = 0);
    static Rect boundingRect(const AttributedString& text, Size limit,
                             double defaultFontSize = Font::kDefaultSize);
    // Each unit's advance on its line (the second unit of a pair and line breaks advance by 0);
    // run delegates and attachments advance by their width and break like objects.
    static std::vector<double> unitAdvances(const AttributedString& text, const Font& defaultFont);
    // The width of one unwrapped line of text.
    static double widthOfLine(std::string_view text, const Font& font);

  private:
    static TextLayout linesOf(const LineBreaker& breaker, const Font& defaultFont,
                              const Limits& limits, double spacing);
};

}  // namespace platform
