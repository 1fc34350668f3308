/*
 * Keeps a recogniser's targets and moves it through its states, with the long press and pan
 * variants alongside. A gesture arrives either whole, through play(), or step by step, through
 * beginTracking(), continueTracking() and endTracking(). Both routes send actions through
 * changeState() and finish with reset(), which returns to Possible silently. Pans update
 * translation and velocity before a state change, so handlers read current figures.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addEntry(const void* target, Handler handler) {
    // Calling an empty std::function throws, so one is not stored.
    if (!handler) return;
    entries_.push_back({target, std::move(handler)});
}

void GestureRecognizer::removeEntries(const void* target) {
    // A null target matches every entry and clears the list.
    std::erase_if(entries_, [&](const Entry& e) { return !target || e.target == target; });
}

void GestureRecognizer::setEnabled(bool enabled) {
    // Cleared before Cancelled is sent, so handlers already see the recogniser disabled, and
    // play() can notice between steps.
    enabled_ = enabled;
    if (!enabled &&
        (state_ == GestureRecognizerState::Began || state_ == GestureRecognizerState::Changed)) {
        changeState(GestureRecognizerState::Cancelled);
    }
}

void GestureRecognizer::requireGestureRecognizerToFail(
    const std::shared_ptr<GestureRecognizer>& other) {
    // Held weakly, so two recognisers that name each other do not keep each other alive.
    if (other && other.get() != this) mustFail_.push_back(other);
}

bool GestureRecognizer::requiresFailureOf(const GestureRecognizer& other) const {
    // An expired entry locks to null, which cannot equal the address of other.
    return std::any_of(mustFail_.begin(), mustFail_.end(),
                       [&](const auto& weak) { return weak.lock().get() == &other; });
}

Point GestureRecognizer::locationInView(const View* view) const {
    if (!view) return location_;
    return view->convertPoint_fromView(location_, nullptr);
}

void GestureRecognizer::changeState(GestureRecognizerState state) {
    // Stored first so that handlers read the new state from the sender. The recogniser must be
    // owned by a shared_ptr for shared_from_this() below. A target added by a handler is first
    // called at the next change.
    state_ = state;
    // An action may remove targets or the recogniser itself: send to a copy, keep it alive.
    auto keep = std::static_pointer_cast<GestureRecognizer>(shared_from_this());
    const auto entries = entries_;
    for (const auto& entry : entries) entry.handler(*this);
}

// Sends no actions: targets do not hear of a failure.
void GestureRecognizer::fail() {
    state_ = GestureRecognizerState::Failed;
    reset();
}

void GestureRecognizer::beginTracking(Point at, double now) {
    location_ = at;
    changeState(GestureRecognizerState::Began);
}

void GestureRecognizer::continueTracking(Point at, double now) {
    if (!isTracking()) return;
    location_ = at;
    changeState(GestureRecognizerState::Changed);
}

void GestureRecognizer::endTracking(Point at, double now) {
    if (!isTracking()) return;
    location_ = at;
    changeState(GestureRecognizerState::Ended);
    reset();
}

void GestureRecognizer::cancelTracking() {
    if (!isTracking()) return;
    changeState(GestureRecognizerState::Cancelled);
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
    // A Began handler may have disabled the recogniser; setEnabled() has then sent Cancelled, and
    // Ended must not follow it.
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
    // Began was sent at the starting point with no translation; both later steps report the end.
    // From (10, 20) with translation (30, 0) that is (40, 20). The check in the loop stops after a
    // handler disables the recogniser.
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

namespace platform {

void PanGestureRecognizer::beginTracking(Point at, double now) {
    // start_ stays put for the whole pan and gives the translation; last_ moves along and gives
    // the velocity.
    start_ = last_ = at;
    lastTime_ = now;
    translation_ = {};
    velocity_ = {};
    GestureRecognizer::beginTracking(at, now);
}

void PanGestureRecognizer::continueTracking(Point at, double now) {
    if (!isTracking()) return;
    translation_ = {at.x - start_.x, at.y - start_.y};
    // Moves in one instant (a played pan) count as spread over the played duration.
    const double elapsed = now - lastTime_;
    // Starting at x = 0, a move from 100 at time 1.0 to 110 at 1.5 gives translation 110 and
    // velocity 10 / 0.5 = 20. Without elapsed time the division is avoided by using the whole
    // translation.
    velocity_ = elapsed > 0
                    ? Point{(at.x - last_.x) / elapsed, (at.y - last_.y) / elapsed}
                    : Point{translation_.x / kPlayedDuration, translation_.y / kPlayedDuration};
    last_ = at;
    lastTime_ = now;
    GestureRecognizer::continueTracking(at, now);
}

void PanGestureRecognizer::endTracking(Point at, double now) {
    if (!isTracking()) return;
    // A lift away from the last point sends one more Changed, so the translation reaches it. A
    // lift on the same point skips this and keeps the last velocity. If a handler cancels here,
    // the base call returns early.
    if (at.x != last_.x || at.y != last_.y) continueTracking(at, now);
    GestureRecognizer::endTracking(at, now);
}

}  // namespace platform
