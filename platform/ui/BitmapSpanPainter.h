#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/AffineTransform.h"
#include "platform/ui/Bitmap.h"

namespace platform {

// Paints a bitmap into another along spans of device pixels, sampled as BitmapSampler samples
// it but in integers: the map from a device position to the stored bitmap is affine, so a row's
// place in the source is found once and moves by a constant step, and the bilinear weights are
// 16-bit fixed point. When the map moves by whole pixels (a draw at the bitmap's own size, maybe
// turned by quarter turns or mirrored) each pixel is copied as it is. Every channel comes out
// within one step of BitmapSampler's rounding. Opaque pixels replace what is there; others blend
// source-over.
class BitmapSpanPainter {
  public:
    // `deviceToStored`: a device position to the stored bitmap's pixel grid (0…width across,
    // 0…height down; pixel centres at .5).
    BitmapSpanPainter(const Bitmap& source, const AffineTransform& deviceToStored, bool bilinear);

    // Pixels x0 ≤ x < x1 of row y of the target.
    struct Span {
        std::size_t y, x0, x1;
    };
    // One span.
    void paintSpan(Bitmap& target, std::size_t y, std::size_t x0, std::size_t x1) const;
    // Every span of a shape, in blocks of device pixels rather than row by row: a turned picture
    // is read across its rows, and a block's reads stay within a piece of the source that fits
    // the caches (a camera photo turned upright took twice as long row by row).
    void paintSpans(Bitmap& target, const std::vector<Span>& spans) const;

  private:
    void copySpan(Bitmap& target, std::size_t y, std::size_t x0, std::size_t x1) const;
    void interpolateSpan(Bitmap& target, std::size_t y, std::size_t x0, std::size_t x1) const;
    void nearestSpan(Bitmap& target, std::size_t y, std::size_t x0, std::size_t x1) const;
    const std::uint8_t* sourceAt(std::size_t sx, std::size_t sy) const {
        return source_.data() + (sy * source_.width() + sx) * 4;
    }

    const Bitmap& source_;
    AffineTransform map_;
    bool bilinear_;
    bool paints_ = true;
    // The map moves whole pixels: the source pixel of device pixel (0, 0), and the source's
    // steps for one device pixel across and one down.
    bool wholePixels_ = false;
    std::int64_t originX_ = 0, originY_ = 0;
    std::int64_t acrossX_ = 0, acrossY_ = 0, downX_ = 0, downY_ = 0;
};

}  // namespace platform
