#pragma once

#include "platform/ui/AffineTransform.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageOrientation.h"

namespace platform {

// Reads a bitmap at a spot of the rectangle it is drawn into: (s, t) from (0, 0) at the top
// left to (1, 1) at the bottom right of what shows, turned by the orientation, by nearest or
// bilinear sampling (edges clamped).
class BitmapSampler {
  public:
    BitmapSampler(const Bitmap& bitmap, ImageOrientation shown, bool bilinear)
        : bitmap_(bitmap), shown_(shown), bilinear_(bilinear) {}

    Pixel sample(double s, double t) const;

    // (s, t) of what shows → (u, v) of the stored bitmap, both 0…1.
    static AffineTransform storedFromShown(ImageOrientation shown);

  private:
    Pixel nearest(double u, double v) const;
    Pixel interpolated(double u, double v) const;

    const Bitmap& bitmap_;
    ImageOrientation shown_;
    bool bilinear_;
};

}  // namespace platform
