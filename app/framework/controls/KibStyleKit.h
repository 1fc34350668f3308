#pragma once

#include "platform/ui/Rect.h"

// Drawings of the app's own, into the current graphics context.
class KibStyleKit {
  public:
    static void initialize() {}
    // A white triangle pointing up that fills the frame. Nothing without a current context.
    static void drawCanvas1WithFrame(const platform::Rect& frame);
};
