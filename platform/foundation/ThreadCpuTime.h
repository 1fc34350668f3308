#pragma once

#include <time.h>

namespace platform {

// The CPU time the calling thread has used, in seconds: time asleep adds nothing.
inline double threadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace platform
