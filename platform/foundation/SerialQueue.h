#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/foundation/DeliveredWork.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"

namespace platform {

// Work run off the main thread one piece after the other, in the order it was queued, on a
// pool's threads rather than a thread of its own (making a thread costs its maker more than a
// small write does): for writes to one file that must never overtake each other. Each piece
// counts as external work of the pool's run loop until it has run, as on the pool itself.
class SerialQueue {
  public:
    using Work = std::function<void()>;

    explicit SerialQueue(WorkQueue& pool = WorkQueue::global());
    // Waits for what is queued.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(Work work);
    // Runs `work` in turn, then hands its result (none for void work) to `done` on the pool's
    // run loop.
    template <class Produce, class Done>
    void asyncThenMain(Produce work, Done done);
    // Waits until nothing is queued or running. Not from the queue's own work.
    void drain();

  private:
    struct State;
    static void runQueued(const std::shared_ptr<State>& state);

    WorkQueue& pool_;
    std::shared_ptr<State> state_;
};

template <class Produce, class Done>
void SerialQueue::asyncThenMain(Produce work, Done done) {
    async(deliveredWork(pool_.loop(), std::move(work), std::move(done)));
}

}  // namespace platform
