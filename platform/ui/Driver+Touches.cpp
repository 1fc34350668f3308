/*
 * Plays a finger or a whole gesture on the view a hit test finds, and turns the outcome into a
 * DriverResult. Calls that name a view go through reach, which lays out the windows and checks
 * that the view's centre can be touched; press then starts a TouchSequence in touch_. tapResult,
 * touchCancel and held take the sequence out of touch_ before ending it, so the member is empty
 * again for the next finger. Double taps skip touch_ and go to GestureDispatch in one call.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Driver.h"
#include "platform/ui/GestureDispatch.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TouchSequence.h"
#include "platform/ui/Window.h"

// A finger on the screen: taps, touches over time, and the long presses and pans played through
// them.

namespace platform {

namespace {

constexpr auto driverTouchesDone = &DriverResult::done;
constexpr auto driverTouchesFailed = &DriverResult::failed;

}  // namespace

// Fills hit and at for the caller, which may rely on them only when the result is ok. Layout comes
// first because both the shown test and the hit test depend on where views stand.
DriverResult Driver::reach(const std::shared_ptr<View>& view, std::shared_ptr<View>& hit,
                           Point& at) const {
    settle();
    if (!view || !isShown(*view)) return driverTouchesFailed("the view is not on screen");
    if (Application::sharedApplication().isIgnoringInteractionEvents())
        return driverTouchesFailed("the application ignores touches now");
    // isShown has already refused a view with no window, so window is not null here.
    Window* window = view->window();
    at = view->convertPoint_toView(view->bounds().center(), nullptr);
    hit = sharedFrom<View>(window)->hitTest(at);
    // The finger may land on a part of the view, such as a label inside a row, or on an ancestor,
    // as when a label leaves the touch to the button around it. Any other hit means something else
    // lies over the centre.
    const bool related = hit && (hit == view || hit->isDescendantOfView(view.get()) ||
                                 view->isDescendantOfView(hit.get()));
    if (!related)
        return driverTouchesFailed(describe(*view) + " is covered by " +
                                   (hit ? describe(*hit) : "nothing"));
    return driverTouchesDone("");
}

DriverResult Driver::press(const std::shared_ptr<View>& hit, Point at) {
    if (touch_ && touch_->isActive()) return driverTouchesFailed("a finger is down already");
    touch_ = TouchSequence::begin(hit, at);
    if (!touch_) return driverTouchesFailed("nothing is there to touch");
    return driverTouchesDone("");
}

// Ends the sequence in touch_, which must not be null: callers come here after a successful press
// or isTouching. The order of the tests decides the report. A cancelled touch counts as a tap done
// even with no recogniser to name, then comes the view that took the tap, then a recogniser alone;
// the rest is failure.
DriverResult Driver::tapResult(const View& target) {
    auto touch = std::move(touch_);
    const auto outcome = touch->lift();
    const std::string recognized =
        outcome.recognized ? " (" + outcome.recognized->kindName() + ")" : "";
    if (outcome.cancelled) return driverTouchesDone("tapped " + describe(target) + recognized);
    if (outcome.tookTap) return driverTouchesDone("tapped " + describe(*outcome.tookTap));
    if (!recognized.empty()) return driverTouchesDone("tapped " + describe(target) + recognized);
    return driverTouchesFailed(outcome.passedDisabled
                                   ? describe(target) + " is disabled"
                                   : "nothing at " + describe(target) + " takes a tap");
}

DriverResult Driver::tapView(const std::shared_ptr<View>& view) {
    if (auto down = touchDown(view); !down) return down;
    return tapResult(*view);
}

DriverResult Driver::tapAt(Point inWindow) {
    if (auto down = touchDownAt(inWindow); !down) return down;
    // tapResult empties touch_, so the view is held here to outlive the lift and be named in the
    // message.
    const auto touched = touch_->view();
    return tapResult(*touched);
}

DriverResult Driver::touchDown(const std::shared_ptr<View>& view) {
    std::shared_ptr<View> hit;
    Point at;
    if (auto reached = reach(view, hit, at); !reached) return reached;
    if (auto pressed = press(hit, at); !pressed) return pressed;
    return driverTouchesDone("finger down on " + describe(*view));
}

DriverResult Driver::touchDownAt(Point inWindow) {
    settle();
    Window* window = mainWindow();
    if (!window) return driverTouchesFailed("no window");
    if (Application::sharedApplication().isIgnoringInteractionEvents())
        return driverTouchesFailed("the application ignores touches now");
    auto hit = sharedFrom<View>(window)->hitTest(inWindow);
    if (!hit) return driverTouchesFailed("nothing at that point takes a touch");
    if (auto pressed = press(hit, inWindow); !pressed) return pressed;
    return driverTouchesDone("finger down on " + describe(*hit));
}

bool Driver::isTouching() const {
    return touch_ && touch_->isActive();
}

DriverResult Driver::touchMove(Point inWindow) {
    if (!isTouching()) return driverTouchesFailed("no finger is down");
    touch_->moveTo(inWindow);
    return driverTouchesDone("finger moved");
}

DriverResult Driver::touchMoveOutside() {
    if (!isTouching()) return driverTouchesFailed("no finger is down");
    const View& from = touch_->control() ? *touch_->control() : *touch_->view();
    const Rect at = from.convertRect_toView(from.bounds(), nullptr);
    const Rect screen = Screen::mainScreen().bounds();
    // Both slops are added so that the point clears either one. If they came to 80, a button from
    // y 700 to 780 on a screen 800 high would give 860 below, which is off the screen, so the
    // finger would go to 620, above it.
    const double reach = Control::kTouchSlop + TouchSequence::kTapSlop;
    // Below it when there is room on the screen, else above it, else beside it.
    Point to{at.midX(), at.maxY() + reach};
    if (to.y >= screen.maxY()) to = {at.midX(), at.minY() - reach};
    if (to.y < screen.minY()) to = {at.maxX() + reach, at.midY()};
    if (to.x >= screen.maxX()) to = {at.minX() - reach, at.midY()};
    touch_->moveTo(to);
    return driverTouchesDone("finger moved outside " + describe(from));
}

DriverResult Driver::touchUp() {
    if (!isTouching()) return driverTouchesFailed("no finger is down");
    const auto target = touch_->control() ? sharedFrom<View>(touch_->control()) : touch_->view();
    // A second owner, since tapResult moves touch_ away and began() is still read after it.
    auto touch = touch_;
    auto result = tapResult(*target);
    if (result) return result;
    // A finger lifted away from what it touched takes nothing, and that is no failure.
    return driverTouchesDone(
        "finger lifted" +
        std::string(touch->began().empty() ? "" : " (" + touch->began().front()->kindName() + ")"));
}

DriverResult Driver::touchCancel() {
    if (!isTouching()) return driverTouchesFailed("no finger is down");
    auto touch = std::move(touch_);
    touch->cancel();
    return driverTouchesDone("the system cancelled the touch");
}

DriverResult Driver::playGesture(const std::shared_ptr<View>& view,
                                 GestureRecognizer::Gesture gesture) {
    std::shared_ptr<View> hit;
    // reach writes the view's centre straight into the gesture's location, so callers leave that
    // field blank.
    if (auto reached = reach(view, hit, gesture.locationInWindow); !reached) return reached;
    const auto outcome = GestureDispatch::play(gesture, hit);
    if (outcome.recognized.empty())
        return driverTouchesFailed("no gesture recognizer at " + describe(*view));
    return driverTouchesDone(outcome.recognized.front()->kindName() + " on " + describe(*view));
}

DriverResult Driver::doubleTapView(const std::shared_ptr<View>& view) {
    return playGesture(view, {GestureRecognizer::Kind::Tap, 2, {}, {}});
}

namespace {

// Some recogniser over the view knows the gesture (its delegate not yet asked).
bool knows(View& touched, GestureRecognizer::Kind kind) {
    const GestureRecognizer::Gesture gesture{kind, 1, {}, {}};
    for (View* v = &touched; v; v = v->superviewPointer()) {
        for (const auto& g : v->gestureRecognizers()) {
            if (g->isEnabled() && g->recognizes(gesture)) return true;
        }
    }
    return false;
}

}  // namespace

DriverResult Driver::held(const std::shared_ptr<View>& view, GestureRecognizer::Kind kind,
                          const std::function<void(TouchSequence&)>& meanwhile) {
    std::shared_ptr<View> hit;
    Point at;
    if (auto reached = reach(view, hit, at); !reached) return reached;
    // Asked before the press, so that views with no fitting recogniser do not get a finger down at
    // all.
    if (!knows(*hit, kind))
        return driverTouchesFailed("no gesture recognizer at " + describe(*view));
    if (auto pressed = press(hit, at); !pressed) return pressed;
    // From here touch_ is empty, and the local sequence is ended on both paths below, by cancel
    // when no gesture began and by lift otherwise.
    auto touch = std::move(touch_);
    meanwhile(*touch);
    if (touch->began().empty()) {
        touch->cancel();
        return driverTouchesFailed("no gesture recognizer at " + describe(*view));
    }
    const auto name = touch->began().front()->kindName();
    touch->lift();
    return driverTouchesDone(name + " on " + describe(*view));
}

DriverResult Driver::longPressView(const std::shared_ptr<View>& view) {
    return held(view, GestureRecognizer::Kind::LongPress,
                [](TouchSequence& touch) { touch.holdLongEnough(); });
}

DriverResult Driver::panView(const std::shared_ptr<View>& view, Point translation) {
    return held(view, GestureRecognizer::Kind::Pan, [translation](TouchSequence& touch) {
        const Point from = touch.startLocation();
        // One straight move, measured from where the finger went down: from (100, 200), a
        // translation of (-50, 0) ends at (50, 200).
        touch.moveTo({from.x + translation.x, from.y + translation.y});
    });
}

}  // namespace platform
