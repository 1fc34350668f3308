#pragma once

#include "platform/ui/Button.h"

// The app's buttons that stack their image over their title place them after the platform's
// layout: the image centred across and `lift` points above the middle, the title under it after
// `gap` points, as wide as the button, at the height the title label has, centred.
class ImageOverTitle {
  public:
    static void place(platform::Button& button, double lift, double gap);
};
