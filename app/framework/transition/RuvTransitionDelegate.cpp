#include "app/framework/transition/RuvTransitionDelegate.h"

#include "platform/foundation/SharedInstances.h"

std::shared_ptr<RuvTransitionDelegate> RuvTransitionDelegate::shareInstance() {
    // Made once, also when the first calls race (a function's static); a reset makes it anew.
    static std::shared_ptr<RuvTransitionDelegate>* const shared = [] {
        auto* made =
            new std::shared_ptr<RuvTransitionDelegate>(std::make_shared<RuvTransitionDelegate>());
        platform::SharedInstances::registerReset(
            "RuvTransitionDelegate", [made] { *made = std::make_shared<RuvTransitionDelegate>(); });
        return made;
    }();
    return *shared;
}

std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
RuvTransitionDelegate::animationControllerForPresentedController(platform::ViewController&,
                                                                 platform::ViewController&,
                                                                 platform::ViewController&) {
    if (!presentAnimator_) presentAnimator_ = std::make_shared<RuvPresentAnimator>();
    return presentAnimator_;
}

std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
RuvTransitionDelegate::animationControllerForDismissedController(platform::ViewController&) {
    if (!dismissAnimator_) dismissAnimator_ = std::make_shared<RuvDismissAnimator>();
    return dismissAnimator_;
}
