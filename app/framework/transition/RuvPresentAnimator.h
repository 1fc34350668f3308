#pragma once

#include <memory>

#include "platform/ui/TransitionContext.h"

// Slides the presented page in from the right edge of the screen while the page below dims to
// 0.8 and moves 50 points to the left.
class RuvPresentAnimator : public platform::ViewControllerAnimatedTransitioning {
  public:
    static constexpr double kShift = 50;
    static constexpr double kDimmedAlpha = 0.8;
    static constexpr float kDuration = 0.3f;

    // 0.3 s, as the single-precision value.
    double transitionDuration(const platform::TransitionContext* context) override;
    void animateTransition(const std::shared_ptr<platform::TransitionContext>& context) override;
};
