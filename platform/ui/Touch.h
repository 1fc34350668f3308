#pragma once

#include <vector>

#include "platform/ui/Point.h"

namespace platform {

class View;

enum class TouchPhase { Began = 0, Moved, Stationary, Ended, Cancelled };

// One finger as the views and the recognisers' delegates see it: the view it touched and where
// (in the window), its phase, and when that was on the main run loop's clock.
struct Touch {
    View* view = nullptr;
    Point locationInWindow;
    TouchPhase phase = TouchPhase::Began;
    double timestamp = 0;
    int tapCount = 1;
};

using Touches = std::vector<Touch>;

}  // namespace platform
