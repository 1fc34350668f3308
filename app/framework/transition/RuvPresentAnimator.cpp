#include "app/framework/transition/RuvPresentAnimator.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

using platform::TransitionContextKey;
using platform::View;

double RuvPresentAnimator::transitionDuration(const platform::TransitionContext*) {
    return kDuration;
}

void RuvPresentAnimator::animateTransition(
    const std::shared_ptr<platform::TransitionContext>& context) {
    auto from = context->viewForKey(TransitionContextKey::From);
    auto to = context->viewForKey(TransitionContextKey::To);
    if (!from || !to) return;
    const double width = platform::Screen::mainScreen().bounds().width();
    const platform::Rect final = context->finalFrameForViewController(
        context->viewControllerForKey(TransitionContextKey::To));
    to->setFrame({width, 0, final.width(), final.height()});
    to->setClipsToBounds(true);
    to->setBackgroundColor(platform::Color::whiteColor());
    context->containerView().addSubview(to);
    View::animateWithDuration(
        transitionDuration(context.get()), 0, 0,
        [from, to, final] {
            from->setAlpha(kDimmedAlpha);
            from->setFrame(from->frame().offsetBy(-kShift, 0));
            to->setFrame(final);
        },
        [context](bool) { context->completeTransition(true); });
}
