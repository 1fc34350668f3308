#pragma once

#include "platform/ui/Button.h"

// The red dot in a button's top right corner: a 10-point oval shape layer at the bottom of the
// button's layer, marked so that it is found and shown again instead of added twice.
class UIButton_RedPoint {
  public:
    static constexpr const char* kRedPointLayerKey = "redPointLayerKey";
    static constexpr double kDiameter = 10;
    static constexpr double kMargin = 5;

    static void addRedPoint(platform::Button& button);
    // Hides every dot and keeps it.
    static void removeRedPoint(platform::Button& button);
    // A dot shows.
    static bool hasRedPoint(const platform::Button& button);
    static constexpr const char* kRedPointLabel = "红点";
};
