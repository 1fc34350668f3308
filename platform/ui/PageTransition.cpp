/*
 * Runs a page change in two halves. The helper begin does the first half at once and returns a
 * function holding the second; run hands that function to the application's animator or to the
 * main run loop, and runCustom puts it in a TransitionContext for the caller's own animator.
 */
#include "platform/ui/PageTransition.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/ViewController.h"

namespace platform {

namespace {

// The will-calls and `install`; gives what ends the change.
std::function<void(bool)> begin(const PageTransition::Pages& leaving,
                                const PageTransition::Pages& coming, bool animated,
                                const PageTransition::Step& install, PageTransition::Step finish,
                                PageTransition::Step completion) {
    // The coming pages' views load first, as the platform loads them before the transition.
    for (const auto& page : coming) {
        if (page) page->view();
    }
    // Either list may hold null entries; each loop skips them.
    for (const auto& page : leaving) {
        if (page) page->beginAppearanceTransition(false, animated);
    }
    for (const auto& page : coming) {
        if (page) page->beginAppearanceTransition(true, animated);
    }
    if (install) install();
    // The page lists are copied, so the pages live as long as this function does. Its flag is
    // ignored: the closing calls are the same either way. Each begin call above needs one matching
    // end, so it is meant to run exactly once.
    return [leaving, coming, finish = std::move(finish), completion = std::move(completion)](bool) {
        if (finish) finish();
        for (const auto& page : leaving) {
            if (page) page->endAppearanceTransition();
        }
        for (const auto& page : coming) {
            if (page) page->endAppearanceTransition();
        }
        // Last, so that the completion finds the did-calls already made.
        if (completion) completion();
    };
}

}  // namespace

void PageTransition::run(const Pages& leaving, const Pages& coming, bool animated,
                         const Step& install, Step finish, Step completion) {
    // By the time this returns, install has run; only the closing half is left in done.
    auto done = begin(leaving, coming, animated, install, std::move(finish), std::move(completion));
    if (animated) {
        AnimationRecord record;
        record.kind = AnimationRecord::Kind::Transition;
        record.duration = ViewController::kTransitionDuration;
        Application::sharedApplication().animator().run(record, nullptr, std::move(done));
    } else {
        // Posted rather than called, so that the completion does not run inside the caller's own
        // call.
        RunLoop::main().post([done = std::move(done)] { done(true); });
    }
}

void PageTransition::runCustom(const Pages& leaving, const Pages& coming,
                               std::shared_ptr<ViewControllerAnimatedTransitioning> animator,
                               TransitionContextParts parts, const Step& install, Step finish,
                               Step completion) {
    // Always counted as animated, so the pages get true in their will-calls.
    auto done = begin(leaving, coming, true, install, std::move(finish), std::move(completion));
    // The kit has no interactive transitions to undo: a transition ends as it was asked for,
    // and an animator that reports it as not completed is told so.
    auto context = std::make_shared<TransitionContext>(
        std::move(parts), [done = std::move(done), animator](bool didComplete) {
            if (!didComplete)
                Application::sharedApplication().warn(
                    "A custom transition was reported as not completed; it ends as asked.");
            // The animator hears of the end only after the pages' did-calls and the completion.
            done(didComplete);
            animator->animationEnded(didComplete);
        });
    // From here the animator decides when the closing half runs, by completing the context.
    animator->animateTransition(context);
}

}  // namespace platform
