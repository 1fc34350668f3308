#pragma once

#include <chrono>
#include <thread>

namespace platform {

// One look of a busy wait: tells the processor that the thread spins (which frees the core for
// its sibling) without a system call.
inline void spinPause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

// Spins until `done()` holds or `end` comes; whether it held. A thread handing work over is often
// answered within microseconds, sooner than a sleep and its wake-up would take. The clock is read,
// and the processor offered to another thread, only every few microseconds: in a virtual machine
// each offer is a system call that costs as much as the wait being saved.
template <typename Done>
bool spinUntil(const Done& done, std::chrono::steady_clock::time_point end) {
    constexpr int kLooksBetweenYields = 64;
    for (;;) {
        for (int look = 0; look < kLooksBetweenYields; ++look) {
            if (done()) return true;
            spinPause();
        }
        if (std::chrono::steady_clock::now() >= end) return done();
        std::this_thread::yield();
    }
}

}  // namespace platform
