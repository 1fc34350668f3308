/*
 * Rectangle arithmetic that accepts negative sizes. The edge methods sort each pair of sides, and
 * the other geometry builds on them or on standardized, so a flipped rectangle gives the same
 * results as its upright twin; only description shows the stored values.
 */
#include "platform/ui/Rect.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/TextReading.h"

namespace platform {

// With x 30 and width -10, minX is 20 and maxX is 30.
double Rect::minX() const {
    return std::min(origin.x, origin.x + size.width);
}
double Rect::maxX() const {
    return std::max(origin.x, origin.x + size.width);
}
double Rect::minY() const {
    return std::min(origin.y, origin.y + size.height);
}
double Rect::maxY() const {
    return std::max(origin.y, origin.y + size.height);
}
double Rect::width() const {
    return std::abs(size.width);
}
double Rect::height() const {
    return std::abs(size.height);
}

Rect Rect::standardized() const {
    return {minX(), minY(), width(), height()};
}

// The far edges are excluded: a span from 0 to 10 holds 0 but not 10, so neighbours never share a
// point.
bool Rect::contains(Point point) const {
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

// Strict comparisons, so rectangles that merely touch do not intersect.
bool Rect::intersects(const Rect& other) const {
    return minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() &&
           other.minY() < maxY();
}

Rect Rect::intersection(const Rect& other) const {
    // Without this check, spans 0 to 10 and 20 to 30 would give a width of -10.
    if (!intersects(other)) return {};
    const double x = std::max(minX(), other.minX());
    const double y = std::max(minY(), other.minY());
    return {x, y, std::min(maxX(), other.maxX()) - x, std::min(maxY(), other.maxY()) - y};
}

// A zero-sized rectangle still counts: one at 0 joined with 50 to 60 spans 0 to 60.
Rect Rect::unionWith(const Rect& other) const {
    const double x = std::min(minX(), other.minX());
    const double y = std::min(minY(), other.minY());
    return {x, y, std::max(maxX(), other.maxX()) - x, std::max(maxY(), other.maxY()) - y};
}

Rect Rect::offsetBy(double dx, double dy) const {
    const Rect r = standardized();
    return {r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height};
}

Rect Rect::insetBy(double dx, double dy) const {
    return inset(EdgeInsets(dy, dx, dy, dx));
}

// Negative insets enlarge the rectangle. The size is not clamped: width 10 with 6 off both sides
// becomes -2.
Rect Rect::inset(const EdgeInsets& insets) const {
    const Rect r = standardized();
    return {r.origin.x + insets.left, r.origin.y + insets.top,
            r.size.width - insets.left - insets.right, r.size.height - insets.top - insets.bottom};
}

std::string Rect::description() const {
    const auto n = [](double v) { return TextReading::numberText(v); };
    return "{{" + n(origin.x) + ", " + n(origin.y) + "}, {" + n(size.width) + ", " +
           n(size.height) + "}}";
}

}  // namespace platform
