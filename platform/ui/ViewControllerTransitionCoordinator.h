#pragma once

#include <functional>
#include <vector>

namespace platform {

// What a page is handed when its size is about to change (a turn of the interface): the
// transition's duration, and animations to run alongside it, with a step after it.
class ViewControllerTransitionCoordinator {
  public:
    explicit ViewControllerTransitionCoordinator(double duration) : duration_(duration) {}

    double transitionDuration() const { return duration_; }
    // Runs once the views have their new sizes, over the transition's duration (its final
    // values at once, as every animation of the kit); the completion when the duration passed.
    void animateAlongsideTransition(std::function<void()> animation,
                                    std::function<void()> completion = nullptr);

    // For the platform, once it has laid the views out at their new sizes.
    void runAnimations();

  private:
    struct Alongside {
        std::function<void()> animation;
        std::function<void()> completion;
    };
    double duration_;
    std::vector<Alongside> alongside_;
};

}  // namespace platform
