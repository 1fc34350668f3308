#include "platform/foundation/Timer.h"

#include <cmath>
#include <utility>

#include "platform/foundation/RunLoop.h"

namespace platform {

namespace {

constexpr double kShortestInterval = 0.0001;

}  // namespace

Timer::Timer(RunLoop& loop, double interval, bool repeats, Action action, bool commonModes)
    : loop_(loop),
      // The negated test also catches NaN.
      interval_(!(interval > 0) ? kShortestInterval : interval),
      repeats_(repeats),
      action_(action ? std::make_shared<const Action>(std::move(action)) : nullptr),
      commonModes_(commonModes) {}

void Timer::invalidate() {
    if (!valid_) return;
    // Whoever called may hold the timer only through the loop: keep it alive to the end.
    const auto self = weak_from_this().lock();
    valid_ = false;
    const auto loopReference = loop_.unscheduleTimer(*this);
    // Dropped here, outside the loop's lock; a running action holds its own copy.
    const auto dropped = std::exchange(action_, nullptr);
}

void Timer::fire() {
    if (!valid_) return;
    const auto self = weak_from_this().lock();
    const auto action = action_;
    if (action) (*action)(*this);
    if (!repeats_) invalidate();
}

void Timer::setFireDate(double when) {
    // A NaN moment has no place in an ordered schedule.
    if (!valid_ || std::isnan(when)) return;
    loop_.placeTimer(*this, when);
    if (firing_) movedWhileFiring_ = true;
}

}  // namespace platform
