#pragma once

#include <string>

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Point.h"
#include "platform/ui/Size.h"

namespace platform {

// An origin and a size. A negative width or height is allowed, as on the platform; the min/max
// readers and every operation work on the standardized rectangle.
struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(Point origin, Size size) : origin(origin), size(size) {}
    constexpr Rect(double x, double y, double width, double height)
        : origin(x, y), size(width, height) {}

    double minX() const;
    double maxX() const;
    double midX() const { return (minX() + maxX()) / 2; }
    double minY() const;
    double maxY() const;
    double midY() const { return (minY() + maxY()) / 2; }
    double width() const;
    double height() const;
    Point center() const { return {midX(), midY()}; }

    // Non-negative width and height, the same area.
    Rect standardized() const;
    bool isEmpty() const { return size.width == 0 || size.height == 0; }
    // The edges count on the min side only, as on the platform.
    bool contains(Point point) const;
    bool intersects(const Rect& other) const;
    // Empty at the origin when the two do not meet.
    Rect intersection(const Rect& other) const;
    Rect unionWith(const Rect& other) const;
    Rect offsetBy(double dx, double dy) const;
    // Positive values shrink the rectangle on both sides.
    Rect insetBy(double dx, double dy) const;
    Rect inset(const EdgeInsets& insets) const;

    bool operator==(const Rect&) const = default;
    // "{{x, y}, {w, h}}" with the shortest number texts, for dumps and failure messages.
    std::string description() const;
};

}  // namespace platform
