/*
 * Reads a colour from a bitmap at a point given in the picture as shown, with both axes running
 * from 0 to 1. sample maps the point into the stored rows by orientation, then either takes the
 * nearest pixel or blends four. The bitmap needs at least one pixel each way, or the clamps get an
 * upper bound of -1.
 */
#include "platform/ui/BitmapSampler.h"

#include <algorithm>
#include <cmath>

namespace platform {

AffineTransform BitmapSampler::storedFromShown(ImageOrientation shown) {
    // x' = a s + c t + tx, y' = b s + d t + ty.
    switch (shown) {
        case ImageOrientation::Up:
            return {};
        case ImageOrientation::Down:  // u = 1 - s, v = 1 - t
            return {-1, 0, 0, -1, 1, 1};
        // The shown corner (0, 0) reads the stored point (1, 0), the end of the first row.
        case ImageOrientation::Left:  // u = 1 - t, v = s
            return {0, 1, -1, 0, 1, 0};
        case ImageOrientation::Right:  // u = t, v = 1 - s
            return {0, -1, 1, 0, 0, 1};
        case ImageOrientation::UpMirrored:  // u = 1 - s, v = t
            return {-1, 0, 0, 1, 1, 0};
        case ImageOrientation::DownMirrored:  // u = s, v = 1 - t
            return {1, 0, 0, -1, 0, 1};
        case ImageOrientation::LeftMirrored:  // u = t, v = s
            return {0, 1, 1, 0, 0, 0};
        case ImageOrientation::RightMirrored:  // u = 1 - t, v = 1 - s
            return {0, -1, -1, 0, 1, 1};
    }
    // Reached only by a value outside the enum, which is treated like Up.
    return {};
}

Pixel BitmapSampler::sample(double s, double t) const {
    const Point stored = storedFromShown(shown_).apply(Point(s, t));
    return bilinear_ ? interpolated(stored.x, stored.y) : nearest(stored.x, stored.y);
}

Pixel BitmapSampler::nearest(double u, double v) const {
    const double w = double(bitmap_.width()), h = double(bitmap_.height());
    // The clamp matters at the far edge: u = 1 over 4 pixels gives 4, one past the last, and
    // becomes 3.
    const auto x = static_cast<std::size_t>(std::clamp(std::floor(u * w), 0.0, w - 1));
    const auto y = static_cast<std::size_t>(std::clamp(std::floor(v * h), 0.0, h - 1));
    return bitmap_.pixelAt(x, y);
}

Pixel BitmapSampler::interpolated(double u, double v) const {
    const double w = double(bitmap_.width()), h = double(bitmap_.height());
    // Pixel centres lie at half steps, hence the 0.5. With 4 pixels, u = 0.5 gives 1.5, an even
    // mix of pixels 1 and 2. Within half a pixel of an edge the clamp leaves just the edge pixel.
    const double fx = std::clamp(u * w - 0.5, 0.0, w - 1);
    const double fy = std::clamp(v * h - 0.5, 0.0, h - 1);
    const auto x0 = static_cast<std::size_t>(fx), y0 = static_cast<std::size_t>(fy);
    // On the last column or row the neighbour is the pixel itself, which keeps pixelAt from
    // returning a clear pixel.
    const std::size_t x1 = std::min(x0 + 1, bitmap_.width() - 1);
    const std::size_t y1 = std::min(y0 + 1, bitmap_.height() - 1);
    const double ax = fx - double(x0), ay = fy - double(y0);
    const Pixel p00 = bitmap_.pixelAt(x0, y0), p10 = bitmap_.pixelAt(x1, y0);
    const Pixel p01 = bitmap_.pixelAt(x0, y1), p11 = bitmap_.pixelAt(x1, y1);
    const auto mix = [&](std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
        const double top = a + (b - a) * ax, bottom = c + (d - c) * ax;
        return static_cast<std::uint8_t>(std::lround(top + (bottom - top) * ay));
    };
    return {mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
            mix(p00.b, p10.b, p01.b, p11.b), mix(p00.a, p10.a, p01.a, p11.a)};
}

}  // namespace platform
