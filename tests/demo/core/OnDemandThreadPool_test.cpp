/*
 * Checks that the pool starts workers on demand up to its limit, and that shutdown finishes queued
 * work. HeldTasks makes this deterministic: its tasks block their worker until release(), so a
 * test can look at the pool while a known number is running. The tests call shutdown() before they
 * return, because the tasks point into a HeldTasks that is destroyed before the pool.
 */
#include "demo/core/OnDemandThreadPool.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace demo {
namespace {

// Tasks that hold their worker until released, counting how many run at once.
struct HeldTasks {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
    int finished = 0;
    bool released = false;

    std::function<void()> task() {
        return [this] {
            std::unique_lock lock(mutex);
            ++running;
            changed.notify_all();
            // Waiting gives up the mutex, so other tasks can enter and be counted while this one
            // is held.
            changed.wait(lock, [this] { return released; });
            --running;
            ++finished;
            changed.notify_all();
        };
    }
    void awaitRunning(int count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return running == count; });
    }
    void release() {
        std::lock_guard lock(mutex);
        released = true;
        changed.notify_all();
    }
};

TEST(OnDemandThreadPoolTest, StartsWorkersOnlyAsTasksComeAndNoMoreThanItsLimit) {
    OnDemandThreadPool pool(2);
    EXPECT_EQ(pool.workers(), 0u);
    HeldTasks held;
    // With a limit of 2, the third task has to wait in the queue until a held one ends.
    for (int i = 0; i < 3; ++i) pool.enqueue(held.task());
    held.awaitRunning(2);
    EXPECT_EQ(pool.workers(), 2u);
    held.release();
    pool.shutdown();
    // The third task must also be done once shutdown() returns, so the count needs no lock here.
    EXPECT_EQ(held.finished, 3);
}

TEST(OnDemandThreadPoolTest, ShutdownRunsWhatWasQueuedAndLaterTasksStartNoWorker) {
    OnDemandThreadPool pool(1);
    HeldTasks held;
    pool.enqueue(held.task());
    pool.enqueue(held.task());
    held.awaitRunning(1);
    // shutdown() waits for the held task, so it runs on a thread of its own while this one
    // releases the tasks.
    std::thread ending([&] { pool.shutdown(); });
    held.release();
    ending.join();
    EXPECT_EQ(held.finished, 2);
    pool.enqueue([] {});
    EXPECT_EQ(pool.workers(), 0u);
}

}  // namespace
}  // namespace demo
