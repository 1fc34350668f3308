#include "app/framework/transition/RuvDismissAnimator.h"

#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

using platform::TransitionContextKey;
using platform::View;

double RuvDismissAnimator::transitionDuration(const platform::TransitionContext*) {
    return kDuration;
}

void RuvDismissAnimator::animateTransition(
    const std::shared_ptr<platform::TransitionContext>& context) {
    auto from = context->viewForKey(TransitionContextKey::From);
    auto to = context->viewForKey(TransitionContextKey::To);
    if (!from || !to) return;
    from->layer().setShadowOpacity(1);
    const platform::Rect screen = platform::Screen::mainScreen().bounds();
    const platform::Rect final = context->finalFrameForViewController(
        context->viewControllerForKey(TransitionContextKey::To));
    to->setAlpha(kDimmedAlpha);
    to->setHidden(false);
    View& container = context->containerView();
    container.addSubview(to);
    container.sendSubviewToBack(to.get());
    View::animateWithDuration(
        transitionDuration(context.get()), 0, 0,
        [from, to, final, screen] {
            from->setFrame(from->frame().offsetBy(screen.width(), 0));
            to->setFrame(final);
            to->setAlpha(1);
        },
        [context](bool) {
            if (!context->transitionWasCancelled()) context->completeTransition(true);
        });
}
