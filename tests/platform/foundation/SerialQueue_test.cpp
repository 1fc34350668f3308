#include "platform/foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

class SerialQueueTest : public ::testing::Test {
  protected:
    RunLoop loop{std::make_shared<VirtualClock>(1000.0)};
    WorkQueue pool{4, loop};
    const std::thread::id mainThread = std::this_thread::get_id();
};

// On a pool of four threads the pieces still run one at a time, in the order queued, and their
// results come back on the main thread in that order.
TEST_F(SerialQueueTest, PiecesRunOneAfterTheOtherInTheOrderQueued) {
    SerialQueue serial(pool);
    constexpr int kPieces = 200;
    std::mutex mutex;
    std::vector<int> ran;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::vector<int> delivered;
    for (int i = 0; i < kPieces; ++i) {
        serial.asyncThenMain(
            [&, i] {
                if (running.fetch_add(1) != 0) overlapped = true;
                // A piece that takes its time gives a later one every chance to overtake it.
                if (i % 50 == 0)
                    for (int spin = 0; spin < 1000; ++spin) std::this_thread::yield();
                {
                    std::lock_guard lock(mutex);
                    ran.push_back(i);
                }
                running.fetch_sub(1);
                return i;
            },
            [&](int i) {
                EXPECT_EQ(std::this_thread::get_id(), mainThread);
                delivered.push_back(i);
            });
    }
    EXPECT_TRUE(loop.runUntilIdle());
    EXPECT_FALSE(overlapped);
    std::vector<int> expected(kPieces);
    for (int i = 0; i < kPieces; ++i) expected[i] = i;
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(delivered, expected);
}

// A drain returns once every piece queued before it has run; the queue's end waits the same way.
TEST_F(SerialQueueTest, ADrainAndTheQueuesEndWaitForWhatIsQueued) {
    std::atomic<int> done{0};
    {
        SerialQueue serial(pool);
        for (int i = 0; i < 5; ++i) {
            serial.async([&] {
                for (int spin = 0; spin < 200; ++spin) std::this_thread::yield();
                ++done;
            });
        }
        serial.drain();
        EXPECT_EQ(done.load(), 5);
        serial.async([&] {
            for (int spin = 0; spin < 200; ++spin) std::this_thread::yield();
            ++done;
        });
    }
    EXPECT_EQ(done.load(), 6);
    EXPECT_TRUE(loop.runUntilIdle());
}

}  // namespace
}  // namespace platform
