/*
 * Checks that WorkQueue runs work on other threads and hands results back through a RunLoop. Work
 * goes in through async or asyncThenMain, and its callback becomes a task of the loop, run when
 * the test calls runUntilIdle. The loop also counts work still under way, so it does not take
 * itself for idle too early.
 */
#include "platform/foundation/WorkQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/foundation/SharedInstances.h"

namespace platform {
namespace {

class WorkQueueTest : public ::testing::Test {
  protected:
    // The loop is declared before the queue that refers to it, so it is built first and destroyed
    // last.
    RunLoop loop{std::make_shared<VirtualClock>(1000.0)};
    WorkQueue queue{3, loop};
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(WorkQueueTest, WorkRunsOffMainAndItsResultComesBackOnMain) {
    std::thread::id workedOn;
    std::thread::id deliveredOn;
    std::string delivered;
    queue.asyncThenMain(
        [&] {
            workedOn = std::this_thread::get_id();
            return std::string("done");
        },
        [&](std::string result) {
            deliveredOn = std::this_thread::get_id();
            delivered = std::move(result);
        });
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(delivered, "done");
    EXPECT_NE(workedOn, mainThread);
    EXPECT_EQ(deliveredOn, mainThread);
}

TEST_F(WorkQueueTest, VoidWorkStillCallsBackOnMain) {
    std::atomic<bool> worked{false};
    bool calledBack = false;
    // The callback copies the flag, so it ends up true only if the work finished before the
    // callback ran.
    queue.asyncThenMain([&] { worked = true; }, [&] { calledBack = worked.load(); });
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_TRUE(calledBack);
}

TEST_F(WorkQueueTest, RunUntilIdleWaitsForEveryPieceOfWorkAndWhatItQueues) {
    constexpr int kJobs = 50;
    // A plain int is enough, because the callbacks that add to it run on the main thread.
    int results = 0;
    for (int i = 0; i < kJobs; ++i) {
        queue.async([&] {
            // A job that queues a follow-up keeps the loop waiting through both.
            queue.asyncThenMain([] { return 1; }, [&](int one) { results += one; });
        });
    }
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_EQ(results, kJobs);
    EXPECT_EQ(loop.externalWorkCount(), 0);
}

TEST_F(WorkQueueTest, DrainWaitsForQueuedWorkWithoutRunningTheLoop) {
    std::atomic<int> ran{0};
    for (int i = 0; i < 20; ++i) {
        queue.asyncThenMain([&] { ++ran; }, [] {});
    }
    // Waits for the work alone. The 20 callbacks stay queued, since nothing has run the loop.
    queue.drain();
    EXPECT_EQ(ran.load(), 20);
    EXPECT_EQ(loop.pendingTaskCount(), 20u);
}

TEST(WorkQueueGlobalTest, SharedQueuesReportToTheMainLoopAndDrainOnReset) {
    std::atomic<int> ran{0};
    for (auto priority : {WorkQueue::Priority::Default, WorkQueue::Priority::Low}) {
        auto& queue = WorkQueue::global(priority);
        EXPECT_EQ(&queue.loop(), &RunLoop::main());
        queue.asyncThenMain([&] { ++ran; }, [] {});
    }
    EXPECT_NE(&WorkQueue::global(WorkQueue::Priority::Default),
              &WorkQueue::global(WorkQueue::Priority::Low));
    // The reset waits for work already queued on both shared queues, so both jobs have run, and it
    // leaves no callback behind in the main loop.
    SharedInstances::resetAll();
    EXPECT_EQ(ran.load(), 2);
    EXPECT_EQ(RunLoop::main().pendingTaskCount(), 0u);
    EXPECT_EQ(RunLoop::main().externalWorkCount(), 0);
}

}  // namespace
}  // namespace platform
