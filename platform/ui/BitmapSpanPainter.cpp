/*
 * Draws a transformed bitmap into another, one run of device pixels at a time. The constructor
 * inspects the map once and settles whether anything can be painted and whether device pixels land
 * exactly on source pixels; that choice then holds for every span. paintSpans cuts a shape into
 * blocks and hands the pieces to paintSpan, which clips them to the target and picks the copying,
 * bilinear or nearest loop. All three loops clamp source positions to the edge pixels and write
 * through put. The source is held by reference, so it must outlive the painter.
 */
#include "platform/ui/BitmapSpanPainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

// How far a value may be from a whole number and still count as one. A step off by less than this
// drifts under 0.001 pixel over 10,000 device pixels.
constexpr double kWhole = 1e-7;
constexpr int kWeightBits = 16;
constexpr std::uint64_t kWeightOne = std::uint64_t(1) << kWeightBits;

// A whole number within rounding noise (turns by quarter turns leave some), or nothing.
bool whole(double v, std::int64_t& out) {
    const double r = std::round(v);
    // The negated less-than refuses NaN as well. The 1e9 limit keeps the cast defined and leaves
    // room in 64 bits for copySpan's products of step and position.
    if (!(std::abs(v - r) < kWhole) || std::abs(r) > 1e9) return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

// Writes one sampled pixel: opaque ones replace, clear ones leave, others blend.
inline void put(Bitmap& target, std::size_t x, std::size_t y, std::uint8_t* to,
                const std::uint8_t* rgba) {
    if (rgba[3] == 255) {
        std::memcpy(to, rgba, 4);
    } else if (rgba[3] != 0) {
        target.blendPixel(x, y, {rgba[0], rgba[1], rgba[2], rgba[3]});
    }
}

}  // namespace

BitmapSpanPainter::BitmapSpanPainter(const Bitmap& source, const AffineTransform& deviceToStored,
                                     bool bilinear)
    : source_(source), map_(deviceToStored), bilinear_(bilinear) {
    const auto& m = map_;
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty}) paints_ = paints_ && std::isfinite(v);
    // An empty source has to stop here: the sampling loops compute width - 1 and height - 1
    // unsigned, which would wrap round at zero.
    if (!paints_ || source.width() == 0 || source.height() == 0) {
        paints_ = false;
        return;
    }
    // Device pixel (0, 0)'s centre on a source pixel's centre, and whole steps from there: every
    // sample is a pixel as it is, by either sampling.
    const Point centre = m.apply(Point(0.5, 0.5));
    // A source 4 pixels wide, mirrored across, has a = -1 and tx = 4: device x = 0 has its centre
    // at 3.5, so originX_ is 3, acrossX_ is -1 and the columns read are 3, 2, 1, 0. The chain
    // stops at the first value that is not whole, so these fields count only when wholePixels_ is
    // true.
    wholePixels_ = whole(m.a, acrossX_) && whole(m.b, acrossY_) && whole(m.c, downX_) &&
                   whole(m.d, downY_) && whole(centre.x - 0.5, originX_) &&
                   whole(centre.y - 0.5, originY_);
}

void BitmapSpanPainter::paintSpans(Bitmap& target, const std::vector<Span>& spans) const {
    constexpr std::size_t kBlock = 32;
    for (std::size_t band = 0; band < spans.size(); band += kBlock) {
        const std::size_t end = std::min(band + kBlock, spans.size());
        std::size_t left = spans[band].x0, right = spans[band].x1;
        for (std::size_t i = band; i < end; ++i) {
            left = std::min(left, spans[i].x0);
            right = std::max(right, spans[i].x1);
        }
        // Blocks start at the band's leftmost x. A span from 0 to 40 is painted as 0 to 32 and
        // then 32 to 40; a span that misses a block ends up with x0 >= x1 and is skipped.
        for (std::size_t bx = left; bx < right; bx += kBlock) {
            for (std::size_t i = band; i < end; ++i) {
                const std::size_t x0 = std::max(spans[i].x0, bx);
                const std::size_t x1 = std::min(spans[i].x1, bx + kBlock);
                if (x0 < x1) paintSpan(target, spans[i].y, x0, x1);
            }
        }
    }
}

void BitmapSpanPainter::paintSpan(Bitmap& target, std::size_t y, std::size_t x0,
                                  std::size_t x1) const {
    if (!paints_ || y >= target.height()) return;
    x1 = std::min(x1, target.width());
    if (x0 >= x1) return;
    if (wholePixels_) {
        copySpan(target, y, x0, x1);
    } else if (bilinear_) {
        interpolateSpan(target, y, x0, x1);
    } else {
        nearestSpan(target, y, x0, x1);
    }
}

void BitmapSpanPainter::copySpan(Bitmap& target, std::size_t y, std::size_t x0,
                                 std::size_t x1) const {
    const auto maxX = static_cast<std::int64_t>(source_.width()) - 1;
    const auto maxY = static_cast<std::int64_t>(source_.height()) - 1;
    const auto dy = static_cast<std::int64_t>(y), dx0 = static_cast<std::int64_t>(x0);
    // For a quarter turn acrossX_ is 0 and acrossY_ is 1 or -1, so going along a device row walks
    // a source column. The positions stay signed until clamped, since a negative one would turn
    // into a huge index.
    std::int64_t sx = originX_ + acrossX_ * dx0 + downX_ * dy;
    std::int64_t sy = originY_ + acrossY_ * dx0 + downY_ * dy;
    std::uint8_t* to = target.row(y) + x0 * 4;
    for (std::size_t x = x0; x < x1; ++x, to += 4, sx += acrossX_, sy += acrossY_) {
        put(target, x, y, to,
            sourceAt(static_cast<std::size_t>(std::clamp<std::int64_t>(sx, 0, maxX)),
                     static_cast<std::size_t>(std::clamp<std::int64_t>(sy, 0, maxY))));
    }
}

void BitmapSpanPainter::interpolateSpan(Bitmap& target, std::size_t y, std::size_t x0,
                                        std::size_t x1) const {
    const std::size_t w = source_.width(), h = source_.height();
    const double maxX = double(w - 1), maxY = double(h - 1);
    // The row's place in the source at device x = 0, less the half pixel of bilinear sampling.
    const double rowX = map_.c * (double(y) + 0.5) + map_.tx - 0.5;
    const double rowY = map_.d * (double(y) + 0.5) + map_.ty - 0.5;
    std::uint8_t* to = target.row(y) + x0 * 4;
    for (std::size_t x = x0; x < x1; ++x, to += 4) {
        const double cx = double(x) + 0.5;
        // Clamping comes first because converting a negative double to unsigned is undefined.
        // Position 2.25 becomes 147456, which splits into pixel 2 and weight 16384, a quarter of
        // kWeightOne.
        const auto fx = static_cast<std::uint64_t>(std::clamp(rowX + map_.a * cx, 0.0, maxX) *
                                                   double(kWeightOne));
        const auto fy = static_cast<std::uint64_t>(std::clamp(rowY + map_.b * cx, 0.0, maxY) *
                                                   double(kWeightOne));
        const std::size_t sx = fx >> kWeightBits, sy = fy >> kWeightBits;
        const std::uint64_t ax = fx & (kWeightOne - 1), ay = fy & (kWeightOne - 1);
        // On the last column or row the pixel is paired with itself, which keeps the read inside
        // the source.
        const std::size_t nx = std::min(sx + 1, w - 1), ny = std::min(sy + 1, h - 1);
        const std::uint8_t *p00 = sourceAt(sx, sy), *p10 = sourceAt(nx, sy);
        const std::uint8_t *p01 = sourceAt(sx, ny), *p11 = sourceAt(nx, ny);
        std::uint8_t mixed[4];
        for (int k = 0; k < 4; ++k) {
            const std::uint64_t top = p00[k] * (kWeightOne - ax) + p10[k] * ax;
            const std::uint64_t bottom = p01[k] * (kWeightOne - ax) + p11[k] * ax;
            // The four weights add up to 2^32, so v is at most 255 * 2^32 and fits. Adding half
            // before the shift rounds to nearest: midway between 0 and 255 gives 127.5, stored as
            // 128.
            const std::uint64_t v = top * (kWeightOne - ay) + bottom * ay;
            mixed[k] =
                static_cast<std::uint8_t>((v + (kWeightOne * kWeightOne / 2)) >> (2 * kWeightBits));
        }
        put(target, x, y, to, mixed);
    }
}

void BitmapSpanPainter::nearestSpan(Bitmap& target, std::size_t y, std::size_t x0,
                                    std::size_t x1) const {
    const double maxX = double(source_.width() - 1), maxY = double(source_.height() - 1);
    // No half pixel is taken off here: cutting the fraction from a grid position already gives the
    // pixel that contains it, so 2.7 reads pixel 2.
    const double rowX = map_.c * (double(y) + 0.5) + map_.tx;
    const double rowY = map_.d * (double(y) + 0.5) + map_.ty;
    std::uint8_t* to = target.row(y) + x0 * 4;
    for (std::size_t x = x0; x < x1; ++x, to += 4) {
        const double cx = double(x) + 0.5;
        put(target, x, y, to,
            sourceAt(static_cast<std::size_t>(std::clamp(rowX + map_.a * cx, 0.0, maxX)),
                     static_cast<std::size_t>(std::clamp(rowY + map_.b * cx, 0.0, maxY))));
    }
}

}  // namespace platform
