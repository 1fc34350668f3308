/*
 * Answers an animator's questions about the two pages by comparing pointers, and reports the end
 * of the transition once.
 */
#include "platform/ui/TransitionContext.h"

#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace platform {

ViewController* TransitionContext::viewControllerForKey(TransitionContextKey key) const {
    return (key == TransitionContextKey::From ? parts_.from : parts_.to).get();
}

std::shared_ptr<View> TransitionContext::viewForKey(TransitionContextKey key) const {
    ViewController* page = viewControllerForKey(key);
    return page ? page->view() : nullptr;
}

Rect TransitionContext::finalFrameForViewController(const ViewController* page) const {
    if (page && page == parts_.to.get()) return parts_.toFinalFrame;
    if (page && page == parts_.from.get()) return parts_.fromFinalFrame;
    return {};
}

Rect TransitionContext::initialFrameForViewController(const ViewController* page) const {
    // Checks that the view is loaded, so that asking for a frame does not load it; the incoming
    // page gets an empty frame.
    if (page && page == parts_.from.get() && page->isViewLoaded())
        return const_cast<ViewController*>(page)->view()->frame();
    return {};
}

void TransitionContext::completeTransition(bool didComplete) {
    if (completed_) return;
    // Set before the callback runs, so a completion from inside it does nothing.
    completed_ = true;
    if (auto done = std::move(done_)) done(didComplete);
}

}  // namespace platform
