#include "app/session/helpers/WyxTimerTarget.h"

#include "platform/foundation/RunLoop.h"

void WyxTimerTarget::wyxTimerTargetAction(platform::Timer& timer) {
    if (target_.expired()) {
        timer.invalidate();
        timer_.reset();
        return;
    }
    // The deferred call keeps the timer, as its argument, but not the target: a target released
    // before its turn comes is not called.
    auto fired = timer.weak_from_this().lock();
    if (!fired || !selector_) return;
    platform::RunLoop::main().postAfterInDefaultMode(
        0, [target = target_, selector = selector_, fired] {
            if (auto alive = target.lock()) selector(alive, *fired);
        });
}
