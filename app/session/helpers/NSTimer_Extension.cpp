/*
 * Schedules a main run loop timer whose closure owns a WyxTimerTarget proxy, which in turn refers
 * only weakly to the target and the timer.
 */
#include "app/session/helpers/NSTimer_Extension.h"

#include "platform/foundation/RunLoop.h"

std::shared_ptr<platform::Timer> NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
    double interval, std::weak_ptr<void> target, WyxTimerTarget::Selector selector,
    std::any userInfo, bool repeats) {
    auto proxy = std::make_shared<WyxTimerTarget>();
    proxy->setTarget(std::move(target));
    proxy->setSelector(std::move(selector));
    auto timer = platform::RunLoop::main().scheduleTimer(
        interval, repeats, [proxy](platform::Timer& fired) { proxy->wyxTimerTargetAction(fired); },
        true);
    timer->setUserInfo(std::move(userInfo));
    // Set last, as the timer exists only after scheduling; the proxy's weak hold avoids an
    // ownership cycle.
    proxy->setTimer(timer);
    return timer;
}
