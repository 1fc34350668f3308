/*
 * Checks when timers fire, how their schedule moves and when their actions are released. Timers
 * are made by a RunLoop on a virtual clock starting at 1000, and runFor moves that clock while
 * each action records the time it sees. Timer and loop affect each other: an action may move or
 * invalidate its own timer, and a timer handle may outlive the loop.
 */
#include "platform/foundation/Timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/RunLoop.h"

namespace platform {
namespace {

constexpr double kTimerStart = 1000.0;

class TimerTest : public ::testing::Test {
  protected:
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(kTimerStart);
    RunLoop loop{clock};
    std::vector<double> fires;

    // The action appends to the fixture's fires, so a test with several cases has to clear it in
    // between.
    std::shared_ptr<Timer> recording(double interval, bool repeats) {
        return loop.scheduleTimer(interval, repeats,
                                  [this](Timer&) { fires.push_back(loop.now()); });
    }
};

TEST_F(TimerTest, RepeatingTimerFiresAtEachInterval) {
    auto timer = recording(0.8, true);
    loop.runFor(2.5);
    // Fires at 0.8, 1.6 and 2.4. The next one, at 3.2, is past the end of the run and shows as the
    // fire date. 0.8 has no exact binary form, hence the tolerance.
    ASSERT_EQ(fires.size(), 3u);
    for (std::size_t i = 0; i < fires.size(); ++i)
        EXPECT_NEAR(fires[i], kTimerStart + 0.8 * (i + 1), 1e-9);
    EXPECT_TRUE(timer->isValid());
    EXPECT_NEAR(timer->fireDate(), kTimerStart + 3.2, 1e-9);
    EXPECT_EQ(loop.pendingTimerCount(), 1u);
}

TEST_F(TimerTest, OneShotTimerFiresOnceAndIsInvalidated) {
    auto timer = recording(1.0, false);
    loop.runFor(5.0);
    EXPECT_EQ(fires, std::vector<double>{kTimerStart + 1.0});
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    // Firing by hand does nothing once the timer is invalid.
    timer->fire();
    EXPECT_EQ(fires.size(), 1u);
}

TEST_F(TimerTest, MovedFireDateIsKeptAndTheScheduleGoesOnFromThere) {
    struct Case {
        const char* name;
        double moveTo;  // relative to the start
        std::vector<double> expected;
    };
    // With a 3.75 s run, "later" fires at 2.5 and 3.5 only. A date in the past fires once at the
    // present moment, not once for each missed interval, and the schedule goes on from there.
    const Case cases[] = {
        {"later", 2.5, {2.5, 3.5}},
        {"earlier", 0.25, {0.25, 1.25, 2.25, 3.25}},
        {"in the past", -10, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        // Drops the previous case's repeating timer, which would otherwise fire into this case
        // too. The clock is then set back so that each case starts at the same time.
        loop.reset();
        clock->set(kTimerStart);
        fires.clear();
        auto timer = recording(1.0, true);
        timer->setFireDate(kTimerStart + c.moveTo);
        loop.runFor(3.75);
        std::vector<double> relative;
        for (double f : fires) relative.push_back(f - kTimerStart);
        EXPECT_EQ(relative, c.expected) << c.name;
    }
}

TEST_F(TimerTest, FireDateMovedByItsOwnActionWins) {
    auto timer = loop.scheduleTimer(1.0, true, [&](Timer& t) {
        fires.push_back(loop.now());
        // The next date is 1011, not 1002: rescheduling after the action must not overwrite a date
        // the action has set. From 1011 the usual interval applies again, giving 1012.
        if (fires.size() == 1) t.setFireDate(loop.now() + 10);
    });
    loop.runFor(12.0);
    EXPECT_EQ(fires, (std::vector<double>{kTimerStart + 1, kTimerStart + 11, kTimerStart + 12}));
}

TEST_F(TimerTest, TimerParkedInTheFarFutureDoesNotFire) {
    auto timer = recording(1.0, true);
    timer->setFireDate(6.3e10);
    loop.runFor(100.0);
    EXPECT_TRUE(fires.empty());
    EXPECT_TRUE(timer->isValid());
}

TEST_F(TimerTest, InvalidateInsideItsOwnActionStopsItAndReleasesTheAction) {
    auto captured = std::make_shared<int>(0);
    std::weak_ptr<int> watch = captured;
    auto timer = loop.scheduleTimer(1.0, true, [&, captured](Timer& t) {
        if (++*captured == 2) t.invalidate();
        // Runs after invalidate() and still uses what the closure captured, so the action may be
        // released only once it has returned.
        fires.push_back(loop.now());
    });
    // Leaves the closure as the only owner, so watch tells when the action is destroyed.
    captured.reset();
    loop.runFor(5.0);
    EXPECT_EQ(fires.size(), 2u);
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(loop.pendingTimerCount(), 0u);
}

TEST_F(TimerTest, TimerHeldOnlyByTheLoopSurvivesInvalidatingItself) {
    // Only a weak pointer is kept, so the loop is the timer's only owner. Invalidating it from
    // within must not destroy the timer while its action is running.
    std::weak_ptr<Timer> watch = loop.scheduleTimer(1.0, true, [&](Timer& t) {
        t.invalidate();
        fires.push_back(loop.now());
    });
    loop.runFor(3.0);
    EXPECT_EQ(fires.size(), 1u);
    EXPECT_TRUE(watch.expired());
}

TEST_F(TimerTest, FireNowLeavesARepeatingScheduleAlone) {
    auto timer = recording(1.0, true);
    timer->fire();
    EXPECT_EQ(fires, std::vector<double>{kTimerStart});
    loop.runFor(1.0);
    EXPECT_EQ(fires, (std::vector<double>{kTimerStart, kTimerStart + 1}));
}

TEST_F(TimerTest, ZeroIntervalRepeatingTimerDoesNotSpin) {
    auto timer = recording(0, true);
    // An interval of zero is raised to a small positive one. Otherwise the timer would be due
    // again at the same moment and runUntilIdle would never finish.
    EXPECT_GT(timer->interval(), 0);
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_TRUE(fires.empty());
    loop.runFor(0.001);
    // About ten fires in 0.001 s means an interval near 0.0001 s. The tolerance of one allows for
    // rounding at the end of the run.
    EXPECT_NEAR(static_cast<double>(fires.size()), 10, 1);
}

TEST(TimerLifetimeTest, TimerOutlivingItsLoopIsInertAndSafe) {
    std::shared_ptr<Timer> timer;
    {
        RunLoop loop{std::make_shared<VirtualClock>(kTimerStart)};
        timer = loop.scheduleTimer(1.0, true, [](Timer&) {});
    }
    // The end of the loop invalidates its timers. The three calls after this have no effect left
    // to check and only need to return.
    EXPECT_FALSE(timer->isValid());
    timer->setFireDate(kTimerStart);
    timer->fire();
    timer->invalidate();
}

}  // namespace
}  // namespace platform
