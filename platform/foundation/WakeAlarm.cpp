#include "platform/foundation/WakeAlarm.h"

#include <sys/prctl.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <system_error>

namespace platform {

namespace {

std::int64_t steadyNanos(WakeAlarm::TimePoint when) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch()).count();
}

std::int64_t steadyNanosNow() {
    return steadyNanos(std::chrono::steady_clock::now());
}

}  // namespace

WakeAlarm::~WakeAlarm() {
    if (!thread_.joinable()) return;
    ending_ = true;
    control_.raise();
    thread_.join();
}

bool WakeAlarm::ringAt(TimePoint when) {
    std::call_once(started_, [this] {
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            unstartable_ = true;
        }
    });
    if (unstartable_) return false;
    const std::int64_t asked = steadyNanos(when);
    std::int64_t current = moment_.load();
    do {
        if (current <= asked) return true;
    } while (!moment_.compare_exchange_weak(current, asked));
    // Ordered after the new moment: either this sees the look the thread plans, or the thread,
    // which reads the moment after it told its plan, sees the new moment.
    if (plannedLook_.load() - kPlannedLookSlack > asked) control_.raise();
    return true;
}

void WakeAlarm::run() {
    // The kernel may otherwise put the wake-up off by up to 50 µs to batch it with others.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    std::int64_t planned = kNone;
    std::int64_t lastRung = kNone;
    for (;;) {
        plannedLook_ = planned;
        // Read before the moment: a change after this makes the sleep below return at once.
        const std::uint32_t seen = control_.value();
        if (ending_) return;
        std::int64_t moment = moment_.load();
        const std::int64_t now = steadyNanosNow();
        if (moment <= now) {
            // Only the moment that came is cleared: one asked for meanwhile stays.
            if (!moment_.compare_exchange_strong(moment, kNone)) continue;
            const std::int64_t gap = lastRung == kNone ? kNone : moment - lastRung;
            planned = gap > 0 && gap <= kLongestPace ? moment + gap : kNone;
            lastRung = moment;
            // Told before the ring: the woken loop may ask for its next moment before this
            // thread runs again.
            plannedLook_ = planned;
            target_.raise();
            continue;
        }
        const std::int64_t look = std::min(moment, planned);
        if (look <= now) {
            // The planned look came and found nothing to ring: the pace is broken.
            planned = kNone;
            continue;
        }
        control_.waitWhile(seen, look == kNone ? std::nullopt
                                               : std::optional<TimePoint>(
                                                     TimePoint(std::chrono::nanoseconds(look))));
    }
}

}  // namespace platform
