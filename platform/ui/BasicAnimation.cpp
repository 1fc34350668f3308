/*
 * Makes animations for a key path and works out how long they run.
 */
#include "platform/ui/BasicAnimation.h"

namespace platform {

std::shared_ptr<BasicAnimation> BasicAnimation::animationWithKeyPath(std::string keyPath) {
    auto animation = make<BasicAnimation>();
    animation->setKeyPath(std::move(keyPath));
    return animation;
}

double BasicAnimation::totalDuration() const {
    // A count of 0 still plays once. For 0.25 s, 3 repeats and reversing: 0.25 * 3 * 2 = 1.5 s.
    const double repeats = repeatCount_ > 0 ? repeatCount_ : 1;
    return duration_ * repeats * (autoreverses_ ? 2 : 1);
}

}  // namespace platform
