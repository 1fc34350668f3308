#pragma once

#include <memory>

#include "app/framework/transition/RuvDismissAnimator.h"
#include "app/framework/transition/RuvPresentAnimator.h"
#include "platform/ui/TransitionContext.h"

// The shared sliding transition of modal presentations: a page presented with this as its
// transitioning delegate slides in like a pushed page and out like a popped one. Every
// presentation shares the one instance and its two animators (made on first use).
class RuvTransitionDelegate : public platform::ViewControllerTransitioningDelegate {
  public:
    static std::shared_ptr<RuvTransitionDelegate> shareInstance();

    std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
    animationControllerForPresentedController(platform::ViewController& presented,
                                              platform::ViewController& presenting,
                                              platform::ViewController& source) override;
    std::shared_ptr<platform::ViewControllerAnimatedTransitioning>
    animationControllerForDismissedController(platform::ViewController& dismissed) override;

    const std::shared_ptr<RuvPresentAnimator>& presentAnimator() const { return presentAnimator_; }
    void setPresentAnimator(std::shared_ptr<RuvPresentAnimator> animator) {
        presentAnimator_ = std::move(animator);
    }
    const std::shared_ptr<RuvDismissAnimator>& dismissAnimator() const { return dismissAnimator_; }
    void setDismissAnimator(std::shared_ptr<RuvDismissAnimator> animator) {
        dismissAnimator_ = std::move(animator);
    }

  private:
    std::shared_ptr<RuvPresentAnimator> presentAnimator_;
    std::shared_ptr<RuvDismissAnimator> dismissAnimator_;
};
