/*
 * Carries one finger from down to lift or cancel, sharing it between the touched view, a control
 * at or above it and the gesture recognisers. A long press passes through up to three lists:
 * waiting_ while its timer runs, ready_ when its time has come but another still blocks it, and
 * began_ once tryBegin admits it. Pans are tried on the first move beyond the slop. A lift with
 * began_ empty and no such move is a tap. Once active_ is false the sequence is over;
 * viewsCancelled_ cuts off only the view and the control.
 */
#include "platform/ui/TouchSequence.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Control.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

double now() {
    return RunLoop::main().now();
}

GestureRecognizer::Gesture gestureAt(GestureRecognizer::Kind kind, Point at) {
    return {kind, 1, at, {}};
}

}  // namespace

TouchSequence::TouchSequence(const std::shared_ptr<View>& touched, Point at)
    : view_(touched), start_(at), location_(at) {}

TouchSequence::~TouchSequence() {
    stopWaiting();
}

std::shared_ptr<TouchSequence> TouchSequence::begin(const std::shared_ptr<View>& touched,
                                                    Point at) {
    if (!touched) return nullptr;
    // start() runs after construction because weak_from_this() yields nothing until a shared_ptr
    // owns the object.
    std::shared_ptr<TouchSequence> sequence(new TouchSequence(touched, at));
    sequence->start();
    return sequence;
}

void TouchSequence::start() {
    for (View* v = view_.get(); v; v = v->superviewPointer()) {
        auto* control = dynamic_cast<Control*>(v);
        if (control && control->isEnabled() && control->isUserInteractionEnabled()) {
            control_ = sharedFrom(control);
            break;
        }
    }
    view_->touchesBegan(touches(TouchPhase::Began));
    // A control that refuses the touch is dropped, so it gets no drag, up or cancel from this
    // sequence.
    if (control_ && !control_->beginTouch()) control_ = nullptr;
    // The timers hold the sequence and the recogniser weakly, so a pending press keeps neither
    // alive.
    std::weak_ptr<TouchSequence> weak = weak_from_this();
    const auto presses =
        GestureDispatch::candidates(gestureAt(GestureRecognizer::Kind::LongPress, start_), *view_);
    for (const auto& g : presses) {
        auto* press = dynamic_cast<LongPressGestureRecognizer*>(g.get());
        const double minimum = press ? press->minimumPressDuration() : 0;
        std::weak_ptr<GestureRecognizer> recognizer = g;
        auto timer = RunLoop::main().scheduleTimer(minimum, false, [weak, recognizer](Timer&) {
            auto self = weak.lock();
            auto g = recognizer.lock();
            if (self && g) self->pressLasted(g);
        });
        waiting_.push_back({g, timer});
    }
    // The earliest to fire comes first; presses with equal times keep the order of the candidates.
    std::stable_sort(waiting_.begin(), waiting_.end(), [](const Waiting& a, const Waiting& b) {
        return a.timer->fireDate() < b.timer->fireDate();
    });
}

Touches TouchSequence::touches(TouchPhase phase) const {
    return {Touch{view_.get(), location_, phase, now(), 1}};
}

bool TouchSequence::insideControl() const {
    return control_ && control_->touchIsInside(location_);
}

// `from` is the point the gesture is measured from: the start for a pan, the current location for
// a press. A recogniser that is disabled or may not begin beside those in began_ fails here.
void TouchSequence::tryBegin(const std::shared_ptr<GestureRecognizer>& recognizer, Point from) {
    if (!recognizer->isEnabled() || !GestureDispatch::mayBegin(*recognizer, began_)) {
        recognizer->fail();
        return;
    }
    began_.push_back(recognizer);
    recognizer->setLocationInWindow(from);
    recognizer->beginTracking(from, now());
    // These needed the new one to fail, and it has just begun, so their turn can no longer come.
    std::erase_if(ready_, [&](const auto& g) {
        if (!g->requiresFailureOf(*recognizer)) return false;
        g->fail();
        return true;
    });
    if (recognizer->cancelsTouchesInView()) cancelViews();
}

void TouchSequence::pressLasted(const std::shared_ptr<GestureRecognizer>& recognizer) {
    auto it = std::find_if(waiting_.begin(), waiting_.end(),
                           [&](const Waiting& w) { return w.recognizer == recognizer; });
    if (it == waiting_.end()) return;
    auto timer = it->timer;
    waiting_.erase(it);
    timer->invalidate();
    // A press that comes due after the finger has left the slop or the touch has ended does not
    // begin.
    if (!active_ || moved_) return;
    // One that must wait for another's failure holds its turn until that one fails.
    const bool waits = std::any_of(waiting_.begin(), waiting_.end(), [&](const Waiting& w) {
        return recognizer->requiresFailureOf(*w.recognizer);
    });
    if (waits) {
        ready_.push_back(recognizer);
        return;
    }
    tryBegin(recognizer, location_);
}

// The list is taken out first because tryBegin() edits ready_. That also means tryBegin() cannot
// drop entries of this local list, so each one is checked against began_ again: an earlier entry
// may have begun in this same loop.
void TouchSequence::beginReady() {
    auto ready = std::move(ready_);
    ready_.clear();
    for (const auto& g : ready) {
        const bool otherBegan = std::any_of(
            began_.begin(), began_.end(), [&](const auto& b) { return g->requiresFailureOf(*b); });
        if (otherBegan) {
            g->fail();
        } else {
            tryBegin(g, location_);
        }
    }
}

void TouchSequence::holdLongEnough() {
    while (active_ && !waiting_.empty()) pressLasted(waiting_.front().recognizer);
}

// Whatever is still waiting has run out of time and fails, which frees the presses in ready_ that
// depended on it.
void TouchSequence::stopWaiting() {
    auto waiting = std::move(waiting_);
    waiting_.clear();
    for (auto& w : waiting) {
        w.timer->invalidate();
        if (!w.recognizer->isTracking()) w.recognizer->fail();
    }
}

void TouchSequence::failReady() {
    auto ready = std::move(ready_);
    ready_.clear();
    for (const auto& g : ready) g->fail();
}

// Presses are settled before the pans are asked, so none can begin later beside a pan. From (100,
// 100) to (112, 105) the finger has gone 13 points, past the slop of 10, and the pans are offered
// the translation (12, 5).
void TouchSequence::beginPans() {
    stopWaiting();
    failReady();
    // The pans know which way the finger went (a list's own pan takes only its axis).
    auto gesture = gestureAt(GestureRecognizer::Kind::Pan, start_);
    gesture.translation = {location_.x - start_.x, location_.y - start_.y};
    const auto pans = GestureDispatch::candidates(gesture, *view_);
    for (const auto& g : pans) {
        // Begins at the down point, so the continueTracking() that follows in moveTo() covers the
        // whole distance, slop included.
        if (std::find(began_.begin(), began_.end(), g) == began_.end()) tryBegin(g, start_);
    }
}

void TouchSequence::moveTo(Point at) {
    if (!active_) return;
    location_ = at;
    // The recognisers see the move first: one that begins on it cancels the views' touches.
    if (!moved_ && std::hypot(at.x - start_.x, at.y - start_.y) > kTapSlop) {
        moved_ = true;
        beginPans();
    }
    // A copy keeps the loop valid if a handler changes began_. A handler may also cancel the
    // sequence, hence the second look at active_ below.
    const auto began = began_;
    for (const auto& g : began) g->continueTracking(at, now());
    if (!active_ || viewsCancelled_) return;
    view_->touchesMoved(touches(TouchPhase::Moved));
    if (control_) control_->moveTouch(insideControl());
}

void TouchSequence::cancelViews() {
    if (viewsCancelled_) return;
    // Set before the calls out, so the view and the control are cancelled at most once even if one
    // of them leads back here.
    viewsCancelled_ = true;
    view_->touchesCancelled(touches(TouchPhase::Cancelled));
    if (control_) control_->cancelTouch();
}

TouchSequence::Outcome TouchSequence::lift() {
    Outcome outcome;
    if (!active_) return outcome;
    // The order matters: failing the waiting presses first lets beginReady() start those that were
    // held back, and a press begun this way makes the lift the end of a gesture, not a tap.
    stopWaiting();
    // What only waited for another's failure begins now that the other has failed.
    beginReady();
    active_ = false;
    if (!began_.empty()) {
        const auto began = began_;
        for (const auto& g : began) g->endTracking(location_, now());
        outcome.recognized = began.front();
    } else if (!moved_) {
        return tap(outcome);
    }
    outcome.cancelled = viewsCancelled_;
    if (viewsCancelled_) return outcome;
    const bool inside = insideControl();
    view_->touchesEnded(touches(TouchPhase::Ended));
    if (control_) {
        control_->endTouch(inside);
        if (inside) outcome.tookTap = control_.get();
    }
    return outcome;
}

TouchSequence::Outcome TouchSequence::tap(Outcome outcome) {
    const auto gestures =
        GestureDispatch::play(gestureAt(GestureRecognizer::Kind::Tap, location_), view_);
    if (!gestures.recognized.empty()) outcome.recognized = gestures.recognized.front();
    if (gestures.cancelsTouches) cancelViews();
    // A recogniser that takes the tap for itself leaves the view with a cancel in place of an end,
    // and no view is offered the tap.
    if (viewsCancelled_) {
        outcome.cancelled = true;
        return outcome;
    }
    view_->touchesEnded(touches(TouchPhase::Ended));
    // Up from the touched view to the first that takes the tap (a disabled control passes it
    // on, as on the platform).
    for (View* v = view_.get(); v; v = v->superviewPointer()) {
        if (v == control_.get()) {
            control_->endTouch(true);
            outcome.tookTap = v;
            return outcome;
        }
        if (v->receiveTap()) {
            outcome.tookTap = v;
            return outcome;
        }
        if (auto* control = dynamic_cast<Control*>(v); control && !control->isEnabled())
            outcome.passedDisabled = true;
    }
    return outcome;
}

void TouchSequence::cancel() {
    if (!active_) return;
    // Cleared first, so a handler that calls back into moveTo(), lift() or cancel() finds the
    // sequence over.
    active_ = false;
    stopWaiting();
    failReady();
    const auto began = began_;
    for (const auto& g : began) g->cancelTracking();
    cancelViews();
}

}  // namespace platform
