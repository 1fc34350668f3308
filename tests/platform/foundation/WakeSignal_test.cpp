// The counter a run loop sleeps on: a raise reaches every thread that looked at the counter
// before it, however close together raises come and however many threads sleep on it. A lost
// wake-up would leave a sleeper waiting until its limit, which these tests set far away.

#include "platform/foundation/WakeSignal.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Sleeps until the signal moves past `seen` or `limit` comes; whether it moved.
bool awaitChange(WakeSignal& signal, std::uint32_t seen, Clock::time_point limit) {
    while (signal.value() == seen && Clock::now() < limit) signal.waitWhile(seen, limit);
    return signal.value() != seen;
}

TEST(WakeSignalTest, RaisesInQuickSuccessionEachReachTheThreadThatSleepsAgain) {
    constexpr std::uint32_t kRounds = 2000;
    WakeSignal ping;
    WakeSignal pong;
    const auto limit = Clock::now() + 60s;
    std::thread answerer([&] {
        std::uint32_t seen = 0;
        while (seen < 2 * kRounds && awaitChange(ping, seen, limit)) {
            seen = ping.value();
            pong.raise();
        }
    });
    std::uint32_t rounds = 0;
    for (; rounds < kRounds; ++rounds) {
        const std::uint32_t answered = pong.value();
        // Two raises back to back: the second comes while the first one's sleeper is still
        // on its way back.
        ping.raise();
        ping.raise();
        if (!awaitChange(pong, answered, limit)) break;
    }
    answerer.join();
    EXPECT_EQ(rounds, kRounds);
}

TEST(WakeSignalTest, OneRaiseWakesEveryThreadThatSleepsOnTheSignal) {
    WakeSignal signal;
    const auto limit = Clock::now() + 60s;
    std::vector<std::thread> sleepers;
    std::vector<char> woke(3, 0);
    for (std::size_t i = 0; i < woke.size(); ++i) {
        sleepers.emplace_back([&, i] { woke[i] = awaitChange(signal, 0, limit); });
    }
    signal.raise();
    for (auto& sleeper : sleepers) sleeper.join();
    EXPECT_EQ(woke, std::vector<char>(3, 1));
}

}  // namespace
}  // namespace platform
