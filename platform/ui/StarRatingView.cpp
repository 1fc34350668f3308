/*
 * Turns a finger's position into a star value and reports changes. The touch methods all pass
 * through follow, which converts the point, computes the value with valueForTouch and stores it if
 * it is new and within bounds. changedInTouch_ carries the fact of a change from the start of a
 * touch to its end.
 */
#include "platform/ui/StarRatingView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/TextReading.h"
#include "platform/ui/Image.h"
#include "platform/ui/Touch.h"

namespace platform {

StarRatingView::StarRatingView() = default;
StarRatingView::StarRatingView(const Rect& frame) : Control(frame) {}

void StarRatingView::setValue(double value) {
    value_ = std::clamp(value, minimum_, static_cast<double>(maximum_));
}

double StarRatingView::valueForTouch(double x, double width, long stars, bool halfStars) {
    if (width <= 0 || stars <= 0) return 0;
    const double c = x / (width / static_cast<double>(stars));
    const double up = std::ceil(c);
    if (!halfStars) return up;
    // With 5 stars over a width of 100, x = 45 gives c = 2.25 and up = 3; 3 > 2.75, so the result
    // is 2.5. At x = 50, the exact middle of the star, 3 > 3 fails and the result is 3.
    return up > c + 0.5 ? std::floor(c) + 0.5 : up;
}

double StarRatingView::fractionForValue(double value, long stars) {
    if (stars <= 0 || value <= 0) return 0;
    // A quarter star left of the value's edge: inside the right half for a whole value, the
    // left half for a half one.
    return (value - 0.25) / static_cast<double>(stars);
}

std::string StarRatingView::screenLine() const {
    std::string line;
    for (long star = 1; star <= maximum_; ++star) {
        const double fill = value_ - static_cast<double>(star - 1);
        line += fill >= 1 ? "★" : fill >= 0.5 ? "½" : "☆";
    }
    return line + " " + TextReading::numberText(value_);
}

void StarRatingView::follow(const Touches& touches, bool report) {
    if (readOnly_ || !isEnabled() || touches.empty()) return;
    const Point at = convertPoint_fromView(touches.front().locationInWindow, nullptr);
    const double value = valueForTouch(at.x, bounds().width(), maximum_, halfStars_);
    // A value outside the bounds is ignored rather than clamped, so a drag past the edge keeps the
    // last value. An unchanged value sends nothing, so moving within one star does not repeat the
    // event.
    if (value != value_ && value >= minimum_ && value <= static_cast<double>(maximum_)) {
        value_ = value;
        changedInTouch_ = true;
        if (report) sendActionsForControlEvents(control_events::ValueChanged);
    }
}

void StarRatingView::touchesBegan(const Touches& touches) {
    // Reset per touch, so a change from an earlier touch is not reported again.
    changedInTouch_ = false;
    follow(touches, continuous_);
}

void StarRatingView::touchesMoved(const Touches& touches) {
    follow(touches, continuous_);
}

void StarRatingView::touchesEnded(const Touches& touches) {
    follow(touches, continuous_);
    // A control that is not continuous reports the touch's outcome once, on release.
    if (!continuous_ && changedInTouch_) sendActionsForControlEvents(control_events::ValueChanged);
    changedInTouch_ = false;
}

}  // namespace platform
