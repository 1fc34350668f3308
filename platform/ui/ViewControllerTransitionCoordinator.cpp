/*
 * Collects animation steps for a size change and plays them later, each as its own view animation
 * of the same duration.
 */
#include "platform/ui/ViewControllerTransitionCoordinator.h"

#include "platform/ui/View.h"

namespace platform {

void ViewControllerTransitionCoordinator::animateAlongsideTransition(
    std::function<void()> animation, std::function<void()> completion) {
    alongside_.push_back({std::move(animation), std::move(completion)});
}

void ViewControllerTransitionCoordinator::runAnimations() {
    // The list is moved out and emptied before the loop, so a step that registers another cannot
    // disturb the vector being walked.
    auto alongside = std::move(alongside_);
    alongside_.clear();
    for (auto& step : alongside) {
        View::animateWithDuration(
            duration_,
            [animation = std::move(step.animation)] {
                if (animation) animation();
            },
            [completion = std::move(step.completion)](bool) {
                if (completion) completion();
            });
    }
}

}  // namespace platform
