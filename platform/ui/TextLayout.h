#pragma once

#include <vector>

#include "platform/foundation/Utf16.h"
#include "platform/ui/Size.h"

namespace platform {

// One laid-out line: the units it holds (line break excluded, trailing blanks included), its
// width without trailing blanks, and its height and baseline from the tallest font in it.
struct TextLine {
    Utf16Range range;
    double width = 0;
    double height = 0;
    double ascent = 0;
    double originY = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    // The widest line and the lines' heights with the spacing between them.
    Size size;
    // Some text did not fit the line or height limit.
    bool truncated = false;
};

}  // namespace platform
