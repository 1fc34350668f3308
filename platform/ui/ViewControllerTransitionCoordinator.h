#pragma once

#include <functional>

namespace platform {

// What a page is handed when its size is about to change (a turn of the interface): the
// transition's duration, and animations to run alongside it with a step after it.
class ViewControllerTransitionCoordinator {
  public:
    explicit ViewControllerTransitionCoordinator(double duration) : duration_(duration) {}

    double transitionDuration() const { return duration_; }
    // The animation over the transition's duration (its final values at once, as every
    // animation of the kit), then the completion when the duration has passed.
    void animateAlongsideTransition(std::function<void()> animation,
                                    std::function<void()> completion = nullptr) const;

  private:
    double duration_;
};

}  // namespace platform
