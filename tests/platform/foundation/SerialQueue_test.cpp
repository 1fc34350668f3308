// The serial queue: its work runs one piece after another in the order given, wait() returns
// once everything given before has run, and the queue's end runs what is still queued.

#include "platform/foundation/SerialQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace platform {
namespace {

TEST(SerialQueueTest, WorkRunsInOrderOffTheCallersThreadAndWaitSeesItDone) {
    SerialQueue queue;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    for (int i = 0; i < 100; ++i) {
        queue.async([&, i] {
            order.push_back(i);
            threads.push_back(std::this_thread::get_id());
        });
    }
    queue.wait();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(order[i], i);
    for (const auto& id : threads) EXPECT_NE(id, std::this_thread::get_id());
    // Nothing queued: wait() returns at once.
    queue.wait();
}

TEST(SerialQueueTest, TheQueuesEndRunsWhatIsStillQueued) {
    int ran = 0;
    {
        SerialQueue queue;
        for (int i = 0; i < 20; ++i) queue.async([&] { ++ran; });
    }
    EXPECT_EQ(ran, 20);
}

}  // namespace
}  // namespace platform
