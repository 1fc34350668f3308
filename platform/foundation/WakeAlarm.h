#pragma once

#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>
#include <thread>

#include "platform/foundation/WakeSignal.h"

namespace platform {

// Raises a wake signal when a moment on the steady clock comes, from a thread of its own. A run
// loop hands it the moment of its next timer and sleeps without a timeout: a thread that arms a
// timeout for its own sleep pays for the kernel's timer on both ends of the sleep, which in a
// virtual machine costs the sleeper several times what the sleep itself does. The alarm's thread
// sleeps with no timer slack, so the loop wakes no later than it did sleeping on its own.
//
// A loop's timers mostly come at a steady pace (a level meter ten milliseconds apart): after it
// rang, the alarm plans to look again one gap later by itself, so that a loop asking for that
// moment or a later one needs not wake the alarm's thread (which, woken on the loop's processor,
// would also push the loop off it for a while). Safe from any thread.
class WakeAlarm {
  public:
    using TimePoint = WakeSignal::TimePoint;

    explicit WakeAlarm(WakeSignal& target) : target_(target) {}
    ~WakeAlarm();
    WakeAlarm(const WakeAlarm&) = delete;
    WakeAlarm& operator=(const WakeAlarm&) = delete;

    // Raises the target at `when`, or sooner when an earlier moment is still to come: several
    // sleepers may each ask for their own. A moment that went by unused only costs a sleeper an
    // early look. The thread starts on the first call; false when it cannot, and nothing will
    // ring.
    bool ringAt(TimePoint when);

  private:
    static constexpr std::int64_t kNone = std::numeric_limits<std::int64_t>::max();
    // A gap between two rings longer than this is no pace to plan by.
    static constexpr std::int64_t kLongestPace = 1'000'000'000;
    // How much later than asked a planned look may ring: a loop's moments, converted from its
    // clock's to the steady clock's, jitter by a microsecond or so. Well inside the 50 µs the
    // kernel's timer slack gave a loop that slept on its own.
    static constexpr std::int64_t kPlannedLookSlack = 10'000;

    void run();

    WakeSignal& target_;
    // Raised whenever the moment changes or the alarm ends, to wake its thread.
    WakeSignal control_;
    // Nanoseconds on the steady clock; kNone when nothing is to ring.
    std::atomic<std::int64_t> moment_ = kNone;
    // When the thread looks again without being woken; kNone while it sleeps until woken.
    std::atomic<std::int64_t> plannedLook_ = kNone;
    std::atomic<bool> ending_ = false;
    std::once_flag started_;
    std::thread thread_;
    bool unstartable_ = false;
};

}  // namespace platform
