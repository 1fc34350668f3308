/*
 * Records shapes as data and computes their bounds; nothing is drawn or flattened. The factories
 * store a kind with its rectangle, while the drawing calls each build an Element and hand it to
 * addElement, which turns the path into a custom one. bounds() then reads either the rectangle or
 * the elements, depending on the kind.
 */
#include "platform/ui/BezierPath.h"

#include <algorithm>

namespace platform {

BezierPath BezierPath::bezierPathWithRect(const Rect& rect) {
    BezierPath path;
    path.kind_ = Kind::Rect;
    path.rect_ = rect.standardized();
    return path;
}

BezierPath BezierPath::bezierPathWithOvalInRect(const Rect& rect) {
    BezierPath path;
    path.kind_ = Kind::Oval;
    path.rect_ = rect.standardized();
    return path;
}

BezierPath BezierPath::bezierPathWithRoundedRect(const Rect& rect, double cornerRadius) {
    return bezierPathWithRoundedRect(rect, rect_corner::AllCorners, {cornerRadius, cornerRadius});
}

BezierPath BezierPath::bezierPathWithRoundedRect(const Rect& rect, RectCorner corners, Size radii) {
    BezierPath path;
    path.kind_ = Kind::RoundedRect;
    path.rect_ = rect.standardized();
    // Drops bits that name no corner: 0x13 becomes 0x3, the two top corners.
    path.corners_ = corners & rect_corner::AllCorners;
    path.radii_ = radii;
    return path;
}

// A path is either a made shape or a list of elements, not both. The first element added to a made
// shape discards its rectangle, corners and radii, so a line added to an oval leaves only the
// line. Clearing the fields also keeps the defaulted equality from seeing stale values.
void BezierPath::addElement(Element element) {
    if (kind_ != Kind::Custom) {
        kind_ = Kind::Custom;
        rect_ = {};
        corners_ = 0;
        radii_ = {};
        elements_.clear();
    }
    elements_.push_back(element);
}

void BezierPath::moveToPoint(Point point) {
    Element e;
    e.type = Element::Type::MoveTo;
    e.point = point;
    addElement(e);
}

void BezierPath::addLineToPoint(Point point) {
    Element e;
    e.type = Element::Type::LineTo;
    e.point = point;
    addElement(e);
}

void BezierPath::addCurveToPoint(Point point, Point control1, Point control2) {
    Element e;
    e.type = Element::Type::CurveTo;
    e.point = point;
    e.control1 = control1;
    e.control2 = control2;
    addElement(e);
}

void BezierPath::addArcWithCenter(Point center, double radius, double startAngle, double endAngle,
                                  bool clockwise) {
    Element e;
    e.type = Element::Type::ArcTo;
    e.control1 = center;
    e.control2 = {radius, 0};
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.clockwise = clockwise;
    addElement(e);
}

void BezierPath::closePath() {
    Element e;
    e.type = Element::Type::Close;
    addElement(e);
}

Rect BezierPath::bounds() const {
    if (kind_ != Kind::Custom) return rect_;
    // Marks whether a box was taken yet; without it the default box at the origin would be joined
    // into the bounds. With no points, the default box is returned.
    bool any = false;
    Rect box;
    const auto take = [&](const Rect& r) {
        box = any ? box.unionWith(r) : r;
        any = true;
    };
    for (const auto& e : elements_) {
        switch (e.type) {
            case Element::Type::Close:
                break;
            // Ignores the angles: centre (10, 10) and radius 5 give (5, 5, 10, 10) even for a
            // quarter arc.
            case Element::Type::ArcTo: {
                const double r = e.control2.x;
                take({e.control1.x - r, e.control1.y - r, 2 * r, 2 * r});
                break;
            }
            // A Bézier curve stays within the hull of its end and control points, so this box
            // holds the curve but may be larger.
            case Element::Type::CurveTo:
                take({e.control1, Size()});
                take({e.control2, Size()});
                take({e.point, Size()});
                break;
            default:
                take({e.point, Size()});
        }
    }
    return box;
}

}  // namespace platform
