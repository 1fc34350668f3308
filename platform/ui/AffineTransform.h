#pragma once

#include "platform/ui/Point.h"
#include "platform/ui/Rect.h"

namespace platform {

// A 2-D affine transform [a b 0; c d 0; tx ty 1] applied to row vectors, as on the platform:
// x' = a x + c y + tx, y' = b x + d y + ty.
struct AffineTransform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(double tx, double ty);
    static AffineTransform scale(double sx, double sy);
    // Radians, counter-clockwise in the maths sense; on the screen (y down) it turns clockwise.
    static AffineTransform rotation(double angle);

    bool isIdentity() const;
    // First this, then `then`.
    AffineTransform concat(const AffineTransform& then) const;
    // t' = translation(tx, ty) first, then this (the platform's CGAffineTransformTranslate).
    AffineTransform translated(double tx, double ty) const;
    AffineTransform scaled(double sx, double sy) const;
    AffineTransform rotated(double angle) const;
    // The identity when this one cannot be inverted.
    AffineTransform inverted() const;

    Point apply(Point point) const;
    // The bounding box of the transformed corners.
    Rect apply(const Rect& rect) const;

    bool operator==(const AffineTransform&) const = default;
};

}  // namespace platform
