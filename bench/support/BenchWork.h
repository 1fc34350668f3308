#pragma once

// How much work a benchmark does: all of it for the figures, a part in the test command's smoke
// run (KIB_BENCH_SMOKE set), which only shows that the figures come and the checks hold.

#include <cstdlib>

namespace bench {

inline bool smokeRun() {
    return std::getenv("KIB_BENCH_SMOKE") != nullptr;
}

// `full`, or `smoke` in the smoke run: for a benchmark whose one pass takes a minute under the
// sanitizers.
inline int workOf(int full, int smoke) {
    return smokeRun() ? smoke : full;
}

// Rounds of a comparison taken by turns: `rounds`, unless KIB_BENCH_ROUNDS says how many.
inline int roundsOf(int rounds) {
    const char* forced = std::getenv("KIB_BENCH_ROUNDS");
    return forced ? std::atoi(forced) : rounds;
}

}  // namespace bench
