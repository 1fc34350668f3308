#pragma once

#include <memory>

#include "platform/ui/TransitionContext.h"

// Slides the dismissed page out to the right, casting a shadow, while the page below comes
// back to its frame and brightens from 0.8.
class RuvDismissAnimator : public platform::ViewControllerAnimatedTransitioning {
  public:
    static constexpr double kDimmedAlpha = 0.8;
    static constexpr float kDuration = 0.3f;

    // 0.3 s, as the single-precision value.
    double transitionDuration(const platform::TransitionContext* context) override;
    // Completes the transition when the slide ends, unless the context was cancelled.
    void animateTransition(const std::shared_ptr<platform::TransitionContext>& context) override;
};
