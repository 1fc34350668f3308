#pragma once

#include <vector>

#include "platform/ui/BezierPath.h"

namespace platform {

// A path as closed polygons (curves, arcs and ovals cut into short straight pieces), in the
// path's own coordinates; what the rasteriser fills and strokes.
class PathFlattener {
  public:
    struct Contour {
        std::vector<Point> points;
        bool closed = false;
    };

    static std::vector<Contour> flatten(const BezierPath& path);
};

}  // namespace platform
