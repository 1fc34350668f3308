#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addEntry(const void* target, Handler handler) {
    if (!handler) return;
    entries_.push_back({target, std::move(handler)});
}

void GestureRecognizer::removeEntries(const void* target) {
    std::erase_if(entries_, [&](const Entry& e) { return !target || e.target == target; });
}

void GestureRecognizer::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled &&
        (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)) {
        changeState(GestureRecognizerState::Cancelled);
    }
}

void GestureRecognizer::requireGestureRecognizerToFail(
    const std::shared_ptr<GestureRecognizer>& other) {
    if (other && other.get() != this) mustFail_.push_back(other);
}

bool GestureRecognizer::requiresFailureOf(const GestureRecognizer& other) const {
    return std::any_of(mustFail_.begin(), mustFail_.end(),
                       [&](const auto& weak) { return weak.lock().get() == &other; });
}

Point GestureRecognizer::locationInView(const View* view) const {
    if (!view) return location_;
    return view->convertPoint_fromView(location_, nullptr);
}

void GestureRecognizer::changeState(GestureRecognizerState state) {
    state_ = state;
    // An action may remove targets or the recogniser itself: send to a copy, keep it alive.
    auto keep = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
    const auto entries = entries_;
    for (const auto& entry : entries) entry.handler(*this);
}

void GestureRecognizer::fail() {
    state_ = GestureRecognizerState::Failed;
    reset();
}

void GestureRecognizer::play(const Gesture& gesture) {
    location_ = gesture.locationInWindow;
    changeState(GestureRecognizerState::Recognized);
    reset();
}

void LongPressGestureRecognizer::play(const Gesture& gesture) {
    setLocationInWindow(gesture.locationInWindow);
    changeState(GestureRecognizerState::Began);
    if (isEnabled()) changeState(GestureRecognizerState::Ended);
    reset();
}

void PanGestureRecognizer::play(const Gesture& gesture) {
    setLocationInWindow(gesture.locationInWindow);
    translation_ = {};
    velocity_ = {};
    changeState(GestureRecognizerState::Began);
    const Point end{gesture.locationInWindow.x + gesture.translation.x,
                    gesture.locationInWindow.y + gesture.translation.y};
    for (auto step : {GestureRecognizerState::Changed, GestureRecognizerState::Ended}) {
        if (!isEnabled()) break;
        setLocationInWindow(end);
        translation_ = gesture.translation;
        velocity_ = {gesture.translation.x / kPlayedDuration,
                     gesture.translation.y / kPlayedDuration};
        changeState(step);
    }
    reset();
}

}  // namespace platform
