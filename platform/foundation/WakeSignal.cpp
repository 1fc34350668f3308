#include "platform/foundation/WakeSignal.h"

#include <linux/futex.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <climits>

namespace platform {

namespace {

static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                  std::atomic<std::uint32_t>::is_always_lock_free,
              "the futex word is the atomic's own storage");

std::uint32_t* futexWord(std::atomic<std::uint32_t>& value) {
    return reinterpret_cast<std::uint32_t*>(&value);
}

// The steady clock is CLOCK_MONOTONIC, which a futex's absolute timeout is measured on.
timespec toTimespec(WakeSignal::TimePoint when) {
    const auto since = when.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto nanos = std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>(nanos.count())};
}

}  // namespace

void WakeSignal::wakeSleepers() {
    // Ordered after the change by the sequentially consistent operations: either this sees the
    // sleeper, or the sleeper sees the new value before it sleeps.
    if (sleepers_.load() == 0) return;
    ::syscall(SYS_futex, futexWord(value_), FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void WakeSignal::waitWhile(std::uint32_t seen, std::optional<TimePoint> until) {
    sleepers_.fetch_add(1);
    if (value_.load() == seen) {
        if (!until) {
            ::syscall(SYS_futex, futexWord(value_), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
        } else if (std::chrono::steady_clock::now() < *until) {
            // A moment already past would still cost a trip through the scheduler.
            const timespec deadline = toTimespec(*until);
            ::syscall(SYS_futex, futexWord(value_), FUTEX_WAIT_BITSET_PRIVATE, seen, &deadline,
                      nullptr, FUTEX_BITSET_MATCH_ANY);
        }
    }
    sleepers_.fetch_sub(1);
}

}  // namespace platform
