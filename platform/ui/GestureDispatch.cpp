/*
 * Decides which recognisers respond to a gesture and then runs them. candidates() climbs from the
 * touched view through its superviews, mayBegin() checks a candidate against those accepted before
 * it, and play() joins the two. The accepted ones are played after the last decision, so their
 * actions cannot affect who was chosen. The lists hold shared pointers, which keep recognisers
 * alive while actions run.
 */
#include "platform/ui/GestureDispatch.h"

#include <algorithm>

#include "platform/ui/Control.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

// A control under the recogniser's view takes single taps for itself.
bool tapBelongsToControl(const GestureRecognizer& recognizer, View& touched) {
    auto* tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer);
    if (!tap || tap->numberOfTapsRequired() != 1 || tap->numberOfTouchesRequired() != 1)
        return false;
    // Stops short of the recogniser's own view, so one attached to a control itself still gets its
    // tap. A disabled control is passed over and the climb goes on.
    for (View* v = &touched; v && v != recognizer.view(); v = v->superviewPointer()) {
        if (auto* control = dynamic_cast<Control*>(v); control && control->isEnabled()) return true;
    }
    return false;
}

}  // namespace

GestureDispatch::Recognizers GestureDispatch::candidates(const GestureRecognizer::Gesture& gesture,
                                                         View& touched) {
    const Touch touch{&touched, gesture.locationInWindow};
    Recognizers found;
    for (View* v = &touched; v; v = v->superviewPointer()) {
        for (const auto& g : v->gestureRecognizers()) {
            if (!g->isEnabled() || !g->recognizes(gesture) || tapBelongsToControl(*g, touched))
                continue;
            auto d = g->delegate();
            if (d && !d->gestureRecognizer_shouldReceiveTouch(*g, touch)) continue;
            found.push_back(g);
        }
    }
    // One that waits for another's failure is asked after it.
    Recognizers first, waiting;
    // Relative order is kept within both groups: for A, B, C where A waits for C, the result is B,
    // C, A. Waiting for a recogniser that is not in found does not move it back.
    for (const auto& g : found) {
        const bool waits = std::any_of(found.begin(), found.end(), [&](const auto& other) {
            return g->requiresFailureOf(*other);
        });
        (waits ? waiting : first).push_back(g);
    }
    first.insert(first.end(), waiting.begin(), waiting.end());
    return first;
}

// Consent from one delegate is enough; the second is asked if the first is absent or declines.
bool GestureDispatch::simultaneous(GestureRecognizer& a, GestureRecognizer& b) {
    auto da = a.delegate();
    if (da && da->gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(a, b))
        return true;
    auto db = b.delegate();
    return db && db->gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(b, a);
}

bool GestureDispatch::mayBegin(GestureRecognizer& recognizer, const Recognizers& begun) {
    for (const auto& b : begun) {
        if (recognizer.requiresFailureOf(*b)) return false;
    }
    if (auto d = recognizer.delegate(); d && !d->gestureRecognizerShouldBegin(recognizer))
        return false;
    // With nothing begun yet this is true, so the first candidate needs no consent from others.
    return std::all_of(begun.begin(), begun.end(),
                       [&](const auto& b) { return simultaneous(*b, recognizer); });
}

GestureDispatch::Outcome GestureDispatch::play(const GestureRecognizer::Gesture& gesture,
                                               const std::shared_ptr<View>& touched) {
    Outcome outcome;
    if (!touched) return outcome;
    for (const auto& g : candidates(gesture, *touched)) {
        // Set before mayBegin(), so a delegate that asks for the location gets this gesture's.
        g->setLocationInWindow(gesture.locationInWindow);
        if (mayBegin(*g, outcome.recognized)) {
            outcome.recognized.push_back(g);
        } else {
            g->fail();
        }
    }
    for (const auto& g : outcome.recognized) {
        // Read before this recogniser's own actions run, as they could change the setting.
        if (g->cancelsTouchesInView()) outcome.cancelsTouches = true;
        g->play(gesture);
    }
    return outcome;
}

}  // namespace platform
