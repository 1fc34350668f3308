#pragma once

#include <any>
#include <memory>
#include <type_traits>
#include <utility>

#include "app/session/helpers/WyxTimerTarget.h"
#include "platform/foundation/Timer.h"

// Timers whose target is held weakly, through WyxTimerTarget.
class NSTimer_Extension {
  public:
    // A timer on the main run loop in the common modes; its fires reach the target in the
    // default mode only. The caller should hold the returned timer weakly.
    static std::shared_ptr<platform::Timer> wyxScheduledTimerWithTimeInterval(
        double interval, std::weak_ptr<void> target, WyxTimerTarget::Selector selector,
        std::any userInfo, bool repeats);

    // The same with a typed target: `selector(T& target, platform::Timer& timer)`.
    template <class T, class Call>
    static std::shared_ptr<platform::Timer> wyxScheduledTimerWithTimeInterval(
        double interval, const std::shared_ptr<T>& target, Call selector, std::any userInfo,
        bool repeats) {
        WyxTimerTarget::Selector erased;
        if constexpr (std::is_invocable_v<Call&, const std::shared_ptr<void>&, platform::Timer&>) {
            erased = std::move(selector);
        } else {
            erased = [selector = std::move(selector)](const std::shared_ptr<void>& alive,
                                                      platform::Timer& timer) mutable {
                selector(*std::static_pointer_cast<T>(alive), timer);
            };
        }
        return wyxScheduledTimerWithTimeInterval(
            interval, std::weak_ptr<void>(std::const_pointer_cast<std::remove_const_t<T>>(target)),
            std::move(erased), std::move(userInfo), repeats);
    }
};
