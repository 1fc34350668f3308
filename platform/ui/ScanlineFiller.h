#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/ui/Point.h"

namespace platform {

enum class FillRule { NonZero, EvenOdd };

// Which pixels of a width × height grid a set of closed polygons covers: a pixel is in when its
// centre is, by the fill rule. Spans come row by row as [x0, x1).
class ScanlineFiller {
  public:
    using Polygon = std::vector<Point>;
    using Span = std::function<void(std::size_t y, std::size_t x0, std::size_t x1)>;

    static void fill(const std::vector<Polygon>& polygons, FillRule rule, std::size_t width,
                     std::size_t height, const Span& span);
};

}  // namespace platform
