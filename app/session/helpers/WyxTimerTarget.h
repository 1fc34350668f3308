#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Timer.h"

// The proxy target of a timer. The run loop holds the timer and the timer holds this proxy; the
// proxy holds the real target and the timer only weakly, so a timer never keeps a page alive.
class WyxTimerTarget {
  public:
    // The action sent to the target, with the timer that fired.
    using Selector =
        std::function<void(const std::shared_ptr<void>& target, platform::Timer& timer)>;

    // The timer's action: while the target lives, the selector reaches it on a later turn of the
    // main run loop in its default mode; once it is gone the timer is invalidated.
    void wyxTimerTargetAction(platform::Timer& timer);

    std::weak_ptr<void> target() const { return target_; }
    void setTarget(std::weak_ptr<void> target) { target_ = std::move(target); }
    const Selector& selector() const { return selector_; }
    void setSelector(Selector selector) { selector_ = std::move(selector); }
    std::weak_ptr<platform::Timer> timer() const { return timer_; }
    void setTimer(std::weak_ptr<platform::Timer> timer) { timer_ = std::move(timer); }

  private:
    std::weak_ptr<void> target_;
    Selector selector_;
    std::weak_ptr<platform::Timer> timer_;
};
