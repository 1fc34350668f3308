/*
 * Decides whether a scroll view's pan may run together with a screen-edge pan; the static function
 * judges by runtime type alone, and Delegate forwards to it.
 */
#include "app/session/extensions/UIScrollView_AllowPanGestureEventPass.h"

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

bool UIScrollView_AllowPanGestureEventPass::
    gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(
        const platform::ScrollView&, platform::GestureRecognizer& recognizer,
        platform::GestureRecognizer& other) {
    // The order of the arguments counts: when the second is a plain pan the answer is false,
    // whatever the first is.
    return dynamic_cast<platform::PanGestureRecognizer*>(&recognizer) &&
           dynamic_cast<platform::ScreenEdgePanGestureRecognizer*>(&other);
}

bool UIScrollView_AllowPanGestureEventPass::Delegate::
    gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(
        platform::GestureRecognizer& recognizer, platform::GestureRecognizer& other) {
    // The scroll view is held weakly; once it is gone the answer is false.
    auto scrollView = scrollView_.lock();
    return scrollView && UIScrollView_AllowPanGestureEventPass::
                             gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(
                                 *scrollView, recognizer, other);
}
