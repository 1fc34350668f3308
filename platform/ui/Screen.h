#pragma once

#include "platform/ui/Rect.h"

namespace platform {

// The device's screen: bounds in points and the scale to pixels. A phone of 375 × 667 points at
// scale 2 until the host or a test sets another; SharedInstances::resetAll() restores it.
class Screen {
  public:
    static constexpr Size kDefaultSize{375, 667};
    static constexpr double kDefaultScale = 2;

    static Screen& mainScreen();

    Rect bounds() const { return bounds_; }
    void setBounds(const Rect& bounds) { bounds_ = bounds; }
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale; }
    Size pixelSize() const { return {bounds_.size.width * scale_, bounds_.size.height * scale_}; }
    // Up to the next whole pixel, as the platform rounds measured text sizes.
    double ceilToPixel(double points) const;
    Size ceilToPixel(Size size) const {
        return {ceilToPixel(size.width), ceilToPixel(size.height)};
    }

  private:
    Rect bounds_{{0, 0}, kDefaultSize};
    double scale_ = kDefaultScale;
};

}  // namespace platform
