#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Point.h"
#include "platform/ui/Rect.h"

namespace platform {

class View;

// The text a view drew itself in its last display pass (its recorded text draws), read back as
// lines: draws whose boxes stand on one row make one line, left to right.
class DrawnText {
  public:
    struct Line {
        std::string text;
        // In the view's bounds.
        Rect rect;
    };

    static std::vector<Line> linesOf(const View& view);
    // The lines joined by " / ", each without the blanks at its end; empty when none.
    static std::string textOf(const View& view);
    // The centre of the first place the text is drawn, in the view's bounds.
    static std::optional<Point> pointOf(const View& view, const std::string& text);
};

}  // namespace platform
