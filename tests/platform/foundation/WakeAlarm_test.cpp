// The alarm a run loop sleeps on: it rings no earlier than asked, keeps a steady pace by looking
// by itself, and rings for an earlier moment that comes while a later look is planned.

#include "platform/foundation/WakeAlarm.h"

#include <gtest/gtest.h>

#include <chrono>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class WakeAlarmTest : public ::testing::Test {
  protected:
    // Asks for a ring at `at` and sleeps on the signal until it rings (or a long while passed);
    // when it rang.
    std::optional<Clock::time_point> ringAt(Clock::time_point at) {
        const auto seen = signal.value();
        alarm.ringAt(at);
        const auto limit = Clock::now() + 10s;
        while (signal.value() == seen && Clock::now() < limit) signal.waitWhile(seen, limit);
        if (signal.value() == seen) return std::nullopt;
        return Clock::now();
    }

    WakeSignal signal;
    WakeAlarm alarm{signal};
};

TEST_F(WakeAlarmTest, EachRingAtASteadyPaceComesNoEarlierThanAsked) {
    const auto start = Clock::now();
    for (int i = 1; i <= 8; ++i) {
        const auto at = start + i * 2ms;
        const auto rang = ringAt(at);
        ASSERT_TRUE(rang) << i;
        EXPECT_GE(*rang, at) << i;
    }
}

TEST_F(WakeAlarmTest, AnEarlierMomentRingsBeforeALaterOneOrAPlannedLook) {
    // A pace of a fifth of a second: the alarm plans to look again that long after its last ring.
    auto last = Clock::now();
    for (int i = 0; i < 3; ++i) {
        last += 200ms;
        ASSERT_TRUE(ringAt(last));
    }
    const auto sooner = last + 20ms;
    const auto rang = ringAt(sooner);
    ASSERT_TRUE(rang);
    EXPECT_GE(*rang, sooner);
    EXPECT_LT(*rang, last + 200ms);

    // Of two moments asked, the earlier rings first; the later one is asked again after it.
    const auto later = Clock::now() + 5s;
    alarm.ringAt(later);
    const auto soon = Clock::now() + 1ms;
    const auto first = ringAt(soon);
    ASSERT_TRUE(first);
    EXPECT_GE(*first, soon);
    EXPECT_LT(*first, later);
}

TEST_F(WakeAlarmTest, AMomentAlreadyPastRingsAtOnce) {
    EXPECT_TRUE(ringAt(Clock::now() - 1s));
}

}  // namespace
}  // namespace platform
