// List cells format one date per row while scrolling, through formatters made once.
#include <benchmark/benchmark.h>

#include "platform/foundation/DateFormatter.h"

namespace {

void BM_FormatWithSharedFormatter(benchmark::State& state) {
    platform::DateFormatter formatter("yyyy年M月dd日 HH:mm");
    // A fixed offset of eight hours makes the work independent of the time zone of the machine.
    formatter.setTimeZone(platform::TimeZone::fixed(8 * 3600));
    // At that offset this is 2017-03-05 11:08:09, the same moment that the parsing benchmark
    // reads.
    double moment = 1488683289;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatter.stringFromDate(moment));
        // More than a minute, so consecutive calls never produce the same text.
        moment += 61;
    }
}
BENCHMARK(BM_FormatWithSharedFormatter);

void BM_ParseWithSharedFormatter(benchmark::State& state) {
    platform::DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    formatter.setTimeZone(platform::TimeZone::fixed(8 * 3600));
    for (auto _ : state) benchmark::DoNotOptimize(formatter.dateFromString("2017-03-05 11:08:09"));
}
BENCHMARK(BM_ParseWithSharedFormatter);

}  // namespace

BENCHMARK_MAIN();
