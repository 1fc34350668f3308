#pragma once

#include <string>
#include <vector>

#include "platform/ui/Rect.h"

namespace platform {

// The platform's corner bits.
using RectCorner = unsigned;
namespace rect_corner {
constexpr RectCorner TopLeft = 1 << 0;
constexpr RectCorner TopRight = 1 << 1;
constexpr RectCorner BottomLeft = 1 << 2;
constexpr RectCorner BottomRight = 1 << 3;
constexpr RectCorner AllCorners = 0xF;
}  // namespace rect_corner

// A path kept as what it was made of, so that tests read the shape back: a rectangle, an oval,
// a rounded rectangle with its corners and radii, or the elements added one by one.
class BezierPath {
  public:
    enum class Kind { Empty, Rect, Oval, RoundedRect, Custom };
    struct Element {
        enum class Type { MoveTo, LineTo, CurveTo, ArcTo, Close };
        Type type = Type::MoveTo;
        Point point;
        // Curves: the control points; arcs: the centre in control1, radius and angles in
        // control2 (x = radius, y unused) and start/end.
        Point control1, control2;
        double startAngle = 0, endAngle = 0;
        bool clockwise = true;
        bool operator==(const Element&) const = default;
    };

    BezierPath() = default;
    static BezierPath bezierPathWithRect(const Rect& rect);
    static BezierPath bezierPathWithOvalInRect(const Rect& rect);
    static BezierPath bezierPathWithRoundedRect(const Rect& rect, double cornerRadius);
    // The platform's byRoundingCorners:cornerRadii: form.
    static BezierPath bezierPathWithRoundedRect(const Rect& rect, RectCorner corners, Size radii);

    void moveToPoint(Point point);
    void addLineToPoint(Point point);
    void addCurveToPoint(Point point, Point control1, Point control2);
    void addArcWithCenter(Point center, double radius, double startAngle, double endAngle,
                          bool clockwise);
    void closePath();

    Kind kind() const { return kind_; }
    // The rectangle a made shape was given.
    const Rect& rect() const { return rect_; }
    RectCorner corners() const { return corners_; }
    Size cornerRadii() const { return radii_; }
    const std::vector<Element>& elements() const { return elements_; }
    // The made shape's rectangle, or the box around the added points (arcs by their circle).
    Rect bounds() const;
    bool isEmpty() const { return kind_ == Kind::Empty; }

    bool operator==(const BezierPath&) const = default;

  private:
    void addElement(Element element);

    Kind kind_ = Kind::Empty;
    Rect rect_;
    RectCorner corners_ = 0;
    Size radii_;
    std::vector<Element> elements_;
};

}  // namespace platform
