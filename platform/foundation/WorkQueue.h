#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/foundation/DeliveredWork.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

// A background queue: a small pool of threads (started as work comes) that runs work off the main
// thread, in the order it was queued (several at a time). Every piece of work counts as external
// work of the queue's run loop from the moment it is queued until it has run, so runUntilIdle waits
// for it and for what it posts back.
class WorkQueue {
  public:
    using Work = std::function<void()>;
    enum class Priority { Default, Low };

    // The shared background queues, reporting to RunLoop::main(). Low-priority work has threads
    // of its own, so it never holds up default work.
    static WorkQueue& global(Priority priority = Priority::Default);
    // Test hook: waits until both shared queues have run out of work.
    static void drainAll();

    WorkQueue(std::size_t threads, RunLoop& loop);
    // Finishes what is queued, then joins the threads.
    ~WorkQueue();
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;

    void async(Work work);

    // Runs `work` on the queue, then hands its result (none for void work) to `done` on the
    // queue's run loop.
    template <class Produce, class Done>
    void asyncThenMain(Produce work, Done done);

    // Test hook: waits until nothing is queued or running. Not from the queue's own threads.
    void drain();

    RunLoop& loop() const { return loop_; }

  private:
    struct State;
    void workerLoop();
    bool isIdle() const;

    RunLoop& loop_;
    std::unique_ptr<State> state_;
};

template <class Produce, class Done>
void WorkQueue::asyncThenMain(Produce work, Done done) {
    async(deliveredWork(loop_, std::move(work), std::move(done)));
}

}  // namespace platform
