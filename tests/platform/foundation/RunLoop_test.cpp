/*
 * Drives a RunLoop through posted tasks, timers, modes and worker threads, and checks what ran, in
 * which order and at what time. The fixture tests share a VirtualClock starting at 1000, so hours
 * of delay pass without waiting and moments can be compared exactly. The RunLoopRealClockTest
 * cases sleep on real time with short delays, and the last test works on the process-wide main
 * loop. Tasks run only while a run call is active on the test's thread, which is why plain
 * variables can collect the results.
 */
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/ThreadCpuTime.h"
#include "platform/foundation/Timer.h"

namespace platform {
namespace {

constexpr double kStart = 1000.0;

class RunLoopTest : public ::testing::Test {
  protected:
    // Declared before the loop, because members are initialised in order and the loop is built
    // from this clock.
    std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>(kStart);
    RunLoop loop{clock};
    std::vector<std::string> log;

    // The returned task writes through this fixture's pointer, so it must not run after the
    // fixture is gone.
    RunLoop::Task note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
};

// Tasks and timers due at one moment share a single order: the timer scheduled between two 1.0 s
// tasks fires between them. An earlier due time beats an earlier call, so "half" at 0.5 s runs
// before "delayed first", although it was scheduled later.
TEST_F(RunLoopTest, WorkDueAtOneMomentRunsInSchedulingOrder) {
    loop.postAfter(1.0, note("delayed first"));
    auto timer = loop.scheduleTimer(1.0, false, [this](Timer&) { log.push_back("timer"); });
    loop.postAfter(1.0, note("delayed last"));
    loop.postAfter(0.5, note("half"));
    loop.post(note("next turn"));
    loop.postAfter(0, note("no delay"));

    loop.runFor(1.0);

    EXPECT_EQ(log, (std::vector<std::string>{"next turn", "no delay", "half", "delayed first",
                                             "timer", "delayed last"}));
    EXPECT_DOUBLE_EQ(loop.now(), kStart + 1.0);
}

TEST_F(RunLoopTest, DelayedTasksRunAtTheirMomentOnTheVirtualClock) {
    const double delays[] = {0.01, 0.5, 3.0, 14400.0};
    std::vector<double> ranAt(std::size(delays), -1);
    for (std::size_t i = 0; i < std::size(delays); ++i) {
        loop.postAfter(delays[i], [&, i] { ranAt[i] = loop.now(); });
    }
    // Stops at 1000.009, just short of the first task's 1000.01, so -1 still marks it as not run.
    loop.runFor(0.009);
    EXPECT_EQ(ranAt[0], -1);
    loop.runFor(14400.0);
    for (std::size_t i = 0; i < std::size(delays); ++i) {
        EXPECT_DOUBLE_EQ(ranAt[i], kStart + delays[i]) << "delay " << delays[i];
    }
    EXPECT_DOUBLE_EQ(loop.now(), kStart + 0.009 + 14400.0);
}

TEST_F(RunLoopTest, RunUntilIdleRunsTasksPostedMeanwhileButNotLaterOnes) {
    int depth = 0;
    // The task posts itself again from inside the loop until depth reaches 5. It refers to chain
    // by reference, so the variable has to outlive the run.
    std::function<void()> chain = [&] {
        if (++depth < 5) loop.post(chain);
    };
    loop.post(chain);
    loop.postAfter(1.0, note("later"));
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(depth, 5);
    EXPECT_TRUE(log.empty());
    // The task left over is "later", due at 1001. Running until idle does not move the virtual
    // clock, so it never becomes due here.
    EXPECT_EQ(loop.pendingTaskCount(), 1u);
    EXPECT_DOUBLE_EQ(loop.now(), kStart);
}

TEST_F(RunLoopTest, TimeMovesStepwiseSoTasksSeeTheirOwnMoment) {
    // A task posted by a timer at 1 s for 0.5 s later runs at 1.5 s, before the 2 s fire.
    std::vector<double> moments;
    auto timer = loop.scheduleTimer(1.0, true, [&](Timer&) {
        moments.push_back(loop.now());
        loop.postAfter(0.5, [&] { moments.push_back(loop.now()); });
    });
    // The fire at 2 s posts one more task, for 2.5 s, which lies past the end of this run. That
    // leaves three moments and not four.
    loop.runFor(2.0);
    EXPECT_EQ(moments, (std::vector<double>{kStart + 1, kStart + 1.5, kStart + 2}));
}

TEST_F(RunLoopTest, ModeGatesDefaultWorkButNotCommonWork) {
    int defaultFires = 0;
    int commonFires = 0;
    auto plain = loop.scheduleTimer(1.0, true, [&](Timer&) { ++defaultFires; });
    // The last argument makes this a common timer, which keeps firing while the loop is in
    // Tracking mode. The plain one leaves it out and is held back.
    auto common = loop.scheduleTimer(
        1.0, true, [&](Timer&) { ++commonFires; }, true);
    loop.postAfterInDefaultMode(0.5, note("default-mode task"));
    loop.postAfter(0.5, note("any-mode task"));

    loop.setMode(RunLoopMode::Tracking);
    loop.runFor(3.0);
    EXPECT_EQ(commonFires, 3);
    EXPECT_EQ(defaultFires, 0);
    EXPECT_EQ(log, std::vector<std::string>{"any-mode task"});

    loop.setMode(RunLoopMode::Default);
    EXPECT_TRUE(loop.runUntilIdle());
    // The held-back timer fires once, not once per missed second, and starts again from now.
    EXPECT_EQ(defaultFires, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"any-mode task", "default-mode task"}));
    // The late fire happens at 1003, where the Tracking run ended, so one interval on gives 1004.
    // Counting from the missed date of 1001 would give 1002.
    EXPECT_DOUBLE_EQ(plain->fireDate(), kStart + 4.0);
    loop.runFor(1.0);
    EXPECT_EQ(defaultFires, 2);
    EXPECT_EQ(commonFires, 4);
}

TEST_F(RunLoopTest, WorkerPostsAreWaitedForWhileExternalWorkIsOutstanding) {
    constexpr int kWorkers = 4;
    constexpr int kPostsEach = 200;
    int received = 0;
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        // Counted on this thread before the worker exists. If the worker did it itself, the loop
        // could find nothing queued and a count of zero, and return before any post.
        loop.beginExternalWork();
        workers.emplace_back([&] {
            for (int i = 0; i < kPostsEach; ++i) loop.post([&] { ++received; });
            // Comes after the worker's last post, so the count cannot reach zero while one of its
            // tasks is still to be queued.
            loop.endExternalWork();
        });
    }
    EXPECT_TRUE(loop.runUntilIdle());
    // received needs no atomic: the workers only post, and the increments run on the thread inside
    // runUntilIdle. Four workers with 200 posts each make 800.
    EXPECT_EQ(received, kWorkers * kPostsEach);
    EXPECT_EQ(loop.externalWorkCount(), 0);
    for (auto& t : workers) t.join();
}

TEST_F(RunLoopTest, RunUntilIdleGivesUpWhenExternalWorkNeverEnds) {
    loop.beginExternalWork();
    EXPECT_FALSE(loop.runUntilIdle(0.02));
    loop.endExternalWork();
    EXPECT_TRUE(loop.runUntilIdle());
}

TEST_F(RunLoopTest, RunUntilWaitsForAWorkerAndChecksBetweenTurns) {
    bool answered = false;
    // No external work is announced here. runUntil keeps waiting because its condition is false,
    // not because of a count.
    std::thread worker([&] { loop.post([&] { answered = true; }); });
    EXPECT_TRUE(loop.runUntil([&] { return answered; }));
    worker.join();
    EXPECT_FALSE(loop.runUntil([] { return false; }, 0.02));
}

TEST_F(RunLoopTest, ResetDropsEveryTaskAndTimer) {
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    auto timer = loop.scheduleTimer(1.0, true, [held](Timer&) {});
    loop.postAfter(2.0, [held] {});
    // From here only the timer's action and the delayed task own the value, so an expired watch
    // shows that both closures were destroyed, even though the timer handle is still held.
    held.reset();
    loop.setMode(RunLoopMode::Tracking);

    loop.reset();

    EXPECT_EQ(loop.pendingTimerCount(), 0u);
    EXPECT_EQ(loop.pendingTaskCount(), 0u);
    EXPECT_FALSE(timer->isValid());
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(loop.mode(), RunLoopMode::Default);
    // Runs past both old due times, 1 s and 2 s, with nothing left to call.
    loop.runFor(5.0);
}

TEST(RunLoopRealClockTest, RunSleepsUntilAPostAndStopEndsIt) {
    RunLoop loop;
    std::atomic<int> turns{0};
    std::thread worker([&] {
        loop.post([&] { ++turns; });
        // The stop is itself a task behind the increment. It therefore takes effect inside run(),
        // even if the worker posts before run() has begun, and the first task has already been
        // counted.
        loop.post([&] { loop.stop(); });
    });
    loop.run();
    worker.join();
    EXPECT_EQ(turns.load(), 1);
}

TEST(RunLoopRealClockTest, TimersFireOnWallTime) {
    RunLoop loop;
    int fires = 0;
    auto timer = loop.scheduleTimer(0.001, true, [&](Timer& t) {
        if (++fires == 3) loop.stop();
    });
    loop.run();
    EXPECT_EQ(fires, 3);
    // stop() ends the run but leaves the timers alone, so the repeating timer is still valid.
    EXPECT_TRUE(timer->isValid());
}

TEST(RunLoopRealClockTest, CountedWaitsAreTheThreadsTimeAsleepAndNoMore) {
    // The action refers to the local fires, so each loop is run only within this helper.
    const auto fireThrice = [](RunLoop& loop) {
        int fires = 0;
        auto timer = loop.scheduleTimer(0.001, true, [&](Timer&) {
            if (++fires == 3) loop.stop();
        });
        loop.run();
    };
    RunLoop uncounted;
    fireThrice(uncounted);
    EXPECT_EQ(uncounted.waitedCpuSeconds(), 0.0);

    RunLoop counted;
    counted.setCountsWaits(true);
    const double before = threadCpuSeconds();
    fireThrice(counted);
    const double used = threadCpuSeconds() - before;
    EXPECT_GT(counted.waitedCpuSeconds(), 0.0);
    // The thread's CPU time is measured around the whole run, so the part spent in waits cannot
    // exceed it.
    EXPECT_LE(counted.waitedCpuSeconds(), used);
}

TEST(RunLoopRealClockTest, RunForRunsTheLoopForThatWallTime) {
    RunLoop loop;
    bool ran = false;
    loop.postAfter(0.001, [&] { ran = true; });
    loop.runFor(0.05);
    EXPECT_TRUE(ran);
}

TEST(RunLoopMainTest, SharedResetDropsWorkAndRestoresTheRealClock) {
    RunLoop& main = RunLoop::main();
    main.setClock(std::make_shared<VirtualClock>(kStart));
    ASSERT_NE(main.virtualClock(), nullptr);
    main.postAfter(1.0, [] {});
    auto timer = main.scheduleTimer(1.0, true, [](Timer&) {});

    SharedInstances::resetAll();

    // The main loop is emptied in place and not replaced, so references to it stay good after a
    // reset.
    EXPECT_EQ(&RunLoop::main(), &main);
    EXPECT_EQ(main.virtualClock(), nullptr);
    EXPECT_EQ(main.pendingTaskCount(), 0u);
    EXPECT_EQ(main.pendingTimerCount(), 0u);
    EXPECT_FALSE(timer->isValid());
}

}  // namespace
}  // namespace platform
