/*
 * Fills polygons one pixel row at a time: fill() finds the rows they span, crossingsAt() lists
 * where the edges cut the row's centre line, sorted by x, and emit() turns each inside stretch
 * between neighbouring crossings into a pixel span.
 */
#include "platform/ui/ScanlineFiller.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

namespace {

struct Crossing {
    double x;
    int winding;
    bool operator<(const Crossing& other) const { return x < other.x; }
};

void crossingsAt(const std::vector<ScanlineFiller::Polygon>& polygons, double yc,
                 std::vector<Crossing>& out) {
    out.clear();
    for (const auto& poly : polygons) {
        for (std::size_t i = 0, n = poly.size(); n > 1 && i < n; ++i) {
            const Point a = poly[i], b = poly[(i + 1) % n];
            if (a.y == b.y) continue;
            const bool down = a.y < b.y;
            const double lo = down ? a.y : b.y, hi = down ? b.y : a.y;
            // The lower end counts and the upper does not, so a vertex shared by two edges going
            // the same way is crossed once, not twice.
            if (yc < lo || yc >= hi) continue;
            out.push_back({a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), down ? 1 : -1});
        }
    }
    std::sort(out.begin(), out.end());
}

// The pixels whose centres lie in [from, to), clipped to the row.
void emit(double from, double to, std::size_t y, std::size_t width,
          const ScanlineFiller::Span& span) {
    // Pixel i has its centre at i + 0.5, so 1.2 to 3.6 gives ceil(0.7) = 1 and ceil(3.1) = 4:
    // pixels 1, 2 and 3.
    const double x0 = std::max(0.0, std::ceil(from - 0.5));
    const double x1 = std::min(double(width), std::ceil(to - 0.5));
    if (x1 > x0) span(y, static_cast<std::size_t>(x0), static_cast<std::size_t>(x1));
}

}  // namespace

void ScanlineFiller::fill(const std::vector<Polygon>& polygons, FillRule rule, std::size_t width,
                          std::size_t height, const Span& span) {
    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    for (const auto& poly : polygons)
        for (const Point& p : poly) {
            // One infinite or NaN coordinate drops the whole fill, before a span is sent.
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    if (!(bottom > top)) return;
    const std::size_t y0 = static_cast<std::size_t>(std::max(0.0, std::floor(top)));
    const std::size_t y1 =
        static_cast<std::size_t>(std::clamp(std::ceil(bottom), 0.0, double(height)));
    std::vector<Crossing> xs;
    for (std::size_t y = y0; y < y1; ++y) {
        crossingsAt(polygons, y + 0.5, xs);
        int winding = 0;
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // EvenOdd counts crossings; NonZero adds +1 for a downward edge and -1 for an upward
            // one.
            winding += rule == FillRule::EvenOdd ? 1 : xs[i].winding;
            const bool inside = rule == FillRule::EvenOdd ? (winding % 2) != 0 : winding != 0;
            if (inside) emit(xs[i].x, xs[i + 1].x, y, width, span);
        }
    }
}

}  // namespace platform
