/*
 * Builds, combines, inverts and applies 2-D transforms as plain values. The translated, scaled and
 * rotated forms put the new step in front of the existing transform by way of concat(), so the new
 * step acts in the transform's own coordinates.
 */
#include "platform/ui/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

AffineTransform AffineTransform::translation(double tx, double ty) {
    AffineTransform t;
    t.tx = tx;
    t.ty = ty;
    return t;
}

AffineTransform AffineTransform::scale(double sx, double sy) {
    AffineTransform t;
    t.a = sx;
    t.d = sy;
    return t;
}

AffineTransform AffineTransform::rotation(double angle) {
    const double cosine = std::cos(angle);
    const double sine = std::sin(angle);
    return {cosine, sine, -sine, cosine, 0, 0};
}

bool AffineTransform::isIdentity() const {
    // The comparison is exact, so a rotation by a full turn can fail it through rounding in the
    // sine.
    return *this == AffineTransform{};
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const {
    // This transform's offset also passes through t's matrix: a translation by 10 followed by a
    // scale of 2 gives tx = 10 * 2 + 0 = 20.
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::translated(double x, double y) const {
    return translation(x, y).concat(*this);
}

AffineTransform AffineTransform::scaled(double sx, double sy) const {
    return scale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotated(double angle) const {
    return rotation(angle).concat(*this);
}

AffineTransform AffineTransform::inverted() const {
    const double det = a * d - b * c;
    // A zero determinant means the plane is flattened, as with scale(0, 1), and dividing by it
    // would yield infinities or NaN.
    if (det == 0 || !std::isfinite(det)) return {};
    // For a scale of 2 with tx 20, det is 4, the new a is 0.5 and the new tx is -2 * 20 / 4 = -10.
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
}

Point AffineTransform::apply(Point p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Rect AffineTransform::apply(const Rect& rect) const {
    const Rect r = rect.standardized();
    // All four corners are needed, since a rotation can make any of them the extreme: a quarter
    // turn takes a 10 by 20 rectangle at the origin to about x -20, y 0, width 20, height 10.
    const Point corners[] = {apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())),
                             apply(Point(r.minX(), r.maxY())), apply(Point(r.maxX(), r.maxY()))};
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace platform
