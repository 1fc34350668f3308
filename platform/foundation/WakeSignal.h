#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

// A counter a thread sleeps on until it changes or a moment passes, built on a futex. A waiting
// run loop pays one system call to sleep and none to take a lock again when it wakes (a condition
// variable's mutex, taken back after a timed wait, costs a wake-up call at every unlock), and
// raising it costs no system call while nobody sleeps. Safe from any thread.
class WakeSignal {
  public:
    using TimePoint = std::chrono::steady_clock::time_point;

    std::uint32_t value() const { return value_.load(); }
    // Counts a change without waking anyone; a sleeper that looks later sees it.
    void bump() { value_.fetch_add(1); }
    // Wakes every thread that sleeps on the signal, if any does.
    void wakeSleepers();
    void raise() {
        bump();
        wakeSleepers();
    }
    // Sleeps while the value is still `seen`, until `until` when one is given. May return early
    // (an interrupted sleep): callers look at their state again.
    void waitWhile(std::uint32_t seen, std::optional<TimePoint> until);

  private:
    std::atomic<std::uint32_t> value_ = 0;
    std::atomic<int> sleepers_ = 0;
};

}  // namespace platform
