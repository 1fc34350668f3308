/*
 * Drives a scroll view from a finger's pan. recognizes admits a pan only along an axis the owner
 * scrolls on, and follow, registered as the recogniser's own target, turns each state into the
 * owner's begin, drag or end call. applied_ remembers between changes how much of the finger's
 * translation has been passed on.
 */
#include "platform/ui/ScrollViewPanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/ScrollView.h"

namespace platform {

ScrollViewPanGestureRecognizer::ScrollViewPanGestureRecognizer(ScrollView& owner) : owner_(owner) {
    addTarget(this, [this](GestureRecognizer& recognizer) { follow(recognizer); });
}

bool ScrollViewPanGestureRecognizer::scrollsAlong(Point translation) const {
    if (!owner_.isScrollEnabled() || !owner_.isUserInteractionEnabled()) return false;
    const Point lowest = owner_.minimumContentOffset();
    const Point highest = owner_.maximumContentOffset();
    const bool across = highest.x > lowest.x || owner_.alwaysBounceHorizontal();
    const bool down = highest.y > lowest.y || owner_.alwaysBounceVertical();
    // A finger that has not moved yet may go either way.
    if (translation == Point{}) return across || down;
    // The larger component decides, and a tie counts as sideways: (3, -12) asks for down, (10, 10)
    // for across.
    return std::abs(translation.x) >= std::abs(translation.y) ? across : down;
}

bool ScrollViewPanGestureRecognizer::recognizes(const Gesture& gesture) const {
    return PanGestureRecognizer::recognizes(gesture) && scrollsAlong(gesture.translation);
}

void ScrollViewPanGestureRecognizer::follow(GestureRecognizer&) {
    // The content moves against the finger.
    const Point finger = translationInView(nullptr);
    switch (state()) {
        case GestureRecognizerState::Began:
            // Without this reset the first step would subtract the previous pan's translation.
            applied_ = {};
            owner_.beginDraggingByUser();
            break;
        case GestureRecognizerState::Changed: {
            // The translation counts from the start of the pan, while the owner wants steps: a
            // finger at -10 and then -25 moves the offset by 10 and then 15.
            const Point step{applied_.x - finger.x, applied_.y - finger.y};
            applied_ = finger;
            owner_.dragByUser(step);
            break;
        }
        case GestureRecognizerState::Ended: {
            const Point velocity = velocityInView(nullptr);
            owner_.endDraggingByUser({-velocity.x, -velocity.y});
            break;
        }
        case GestureRecognizerState::Cancelled:
        case GestureRecognizerState::Failed:
            // An interrupted pan ends without velocity, so a paging view settles on the nearer
            // page.
            owner_.endDraggingByUser();
            break;
        default:
            break;
    }
}

}  // namespace platform
