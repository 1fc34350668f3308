/*
 * Turns a path into polygons: the simple kinds are built straight from their rectangle, custom
 * paths by walking their elements with a running contour. A cubic becomes a fixed number of
 * straight pieces, an arc a number in proportion to its sweep. Neither depends on the size of the
 * shape, so a much enlarged one shows its corners.
 */
#include "platform/ui/PathFlattener.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr int kCurvePieces = 16;
// For a full turn; shorter arcs get their share, a quarter turn 16.
constexpr int kCirclePieces = 64;

using Contour = PathFlattener::Contour;

// Points along an elliptical arc; angles in radians, increasing turns clockwise on the screen.
void addArc(std::vector<Point>& out, Point center, Size radii, double from, double to) {
    // At least one piece, so that an arc without sweep does not divide by zero below.
    const int pieces = std::max(
        1,
        static_cast<int>(std::ceil(std::abs(to - from) / (2 * std::numbers::pi) * kCirclePieces)));
    // Both ends are included: 16 pieces give 17 points.
    for (int i = 0; i <= pieces; ++i) {
        const double a = from + (to - from) * i / pieces;
        out.push_back(
            {center.x + radii.width * std::cos(a), center.y + radii.height * std::sin(a)});
    }
}

Contour rectContour(const Rect& r) {
    return {
        {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}},
        true};
}

Contour ovalContour(const Rect& r) {
    Contour c{{}, true};
    addArc(c.points, r.center(), {r.width() / 2, r.height() / 2}, 0, 2 * std::numbers::pi);
    // The point at the full turn repeats the one at angle 0, and a closed contour joins them
    // anyway: 65 points become 64.
    c.points.pop_back();
    return c;
}

Contour roundedContour(const Rect& r, RectCorner corners, Size radii) {
    // At most half the side, so that neighbouring arcs do not overlap: on a 100 by 40 rectangle
    // radii of 30 become 30 across and 20 down.
    const double rx = std::clamp(radii.width, 0.0, r.width() / 2);
    const double ry = std::clamp(radii.height, 0.0, r.height() / 2);
    const double pi = std::numbers::pi;
    struct Corner {
        RectCorner bit;
        Point sharp, center;
        double from;
    };
    // Clockwise on the screen from the top left, so the arcs join up in order. With y pointing
    // down, angle pi is the leftmost point of a corner's ellipse and 1.5 pi the topmost.
    const Corner all[] = {
        {rect_corner::TopLeft, {r.minX(), r.minY()}, {r.minX() + rx, r.minY() + ry}, pi},
        {rect_corner::TopRight, {r.maxX(), r.minY()}, {r.maxX() - rx, r.minY() + ry}, 1.5 * pi},
        {rect_corner::BottomRight, {r.maxX(), r.maxY()}, {r.maxX() - rx, r.maxY() - ry}, 0},
        {rect_corner::BottomLeft, {r.minX(), r.maxY()}, {r.minX() + rx, r.maxY() - ry}, 0.5 * pi},
    };
    Contour c{{}, true};
    for (const Corner& k : all) {
        // A corner not asked for, or with a radius of 0 in either direction, is one sharp point.
        if ((corners & k.bit) && rx > 0 && ry > 0)
            addArc(c.points, k.center, {rx, ry}, k.from, k.from + pi / 2);
        else
            c.points.push_back(k.sharp);
    }
    return c;
}

// The four weights add up to 1, giving p0 at t = 0 and p1 at t = 1.
Point cubicAt(Point p0, Point c1, Point c2, Point p1, double t) {
    const double u = 1 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * p0.x + b * c1.x + c * c2.x + d * p1.x, a * p0.y + b * c1.y + c * c2.y + d * p1.y};
}

// An arc element keeps its center in control1 and its radius in control2.x, used here for both
// axes.
void addArcElement(std::vector<Point>& out, const BezierPath::Element& e) {
    double from = e.startAngle, to = e.endAngle;
    const double full = 2 * std::numbers::pi;
    // Moves the end by full turns until it lies in the asked direction: clockwise from 0 to -pi/2
    // becomes 0 to 1.5 pi. Equal angles stay an arc without sweep.
    if (e.clockwise) {
        while (to < from) to += full;
    } else {
        while (to > from) to -= full;
    }
    addArc(out, e.control1, {e.control2.x, e.control2.x}, from, to);
}

std::vector<Contour> customContours(const std::vector<BezierPath::Element>& elements) {
    using Type = BezierPath::Element::Type;
    std::vector<Contour> out;
    Contour current;
    // Ends the running contour and starts the next. A single point is dropped, as it makes no
    // line. After a close the next contour starts at the closed one's first point, so a line that
    // follows without a move is drawn from there.
    const auto finish = [&](bool closed) {
        if (current.points.size() > 1) {
            current.closed = closed;
            out.push_back(current);
        }
        const Point last = current.points.empty() ? Point() : current.points.front();
        current = {};
        if (closed) current.points.push_back(last);
    };
    for (const auto& e : elements) {
        switch (e.type) {
            case Type::MoveTo:
                finish(false);
                current.points = {e.point};
                break;
            case Type::LineTo:
                current.points.push_back(e.point);
                break;
            case Type::CurveTo: {
                const Point p0 = current.points.empty() ? e.point : current.points.back();
                // Starts at 1 because the current point is already in the list.
                for (int i = 1; i <= kCurvePieces; ++i)
                    current.points.push_back(
                        cubicAt(p0, e.control1, e.control2, e.point, double(i) / kCurvePieces));
                break;
            }
            case Type::ArcTo:
                // The arc's points follow the current one, so a straight line leads to its start.
                addArcElement(current.points, e);
                break;
            case Type::Close:
                finish(true);
                break;
        }
    }
    // What the path leaves without a close is kept as an open contour.
    finish(false);
    return out;
}

}  // namespace

std::vector<Contour> PathFlattener::flatten(const BezierPath& path) {
    switch (path.kind()) {
        case BezierPath::Kind::Empty:
            return {};
        case BezierPath::Kind::Rect:
            return {rectContour(path.rect())};
        case BezierPath::Kind::Oval:
            return {ovalContour(path.rect())};
        case BezierPath::Kind::RoundedRect:
            return {roundedContour(path.rect(), path.corners(), path.cornerRadii())};
        case BezierPath::Kind::Custom:
            return customContours(path.elements());
    }
    return {};
}

}  // namespace platform
