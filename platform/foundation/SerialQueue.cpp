#include "platform/foundation/SerialQueue.h"

#include <condition_variable>
#include <mutex>

namespace platform {

struct SerialQueue::State {
    explicit State(RunLoop& runLoop) : loop(runLoop) {}

    RunLoop& loop;
    std::mutex mutex;
    std::condition_variable idle;
    std::deque<Work> queue;
    // A pool job is taking the queue's work, one piece after the other.
    bool running = false;
};

SerialQueue::SerialQueue(WorkQueue& pool)
    : pool_(pool), state_(std::make_shared<State>(pool.loop())) {}

SerialQueue::~SerialQueue() {
    drain();
}

void SerialQueue::async(Work work) {
    if (!work) return;
    state_->loop.beginExternalWork();
    bool start = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(work));
        start = !std::exchange(state_->running, true);
    }
    // The job keeps the state, not this object, so that it may finish after a drain let go.
    if (start) pool_.async([state = state_] { runQueued(state); });
}

void SerialQueue::runQueued(const std::shared_ptr<State>& state) {
    for (;;) {
        Work work;
        {
            std::lock_guard lock(state->mutex);
            if (state->queue.empty()) {
                state->running = false;
                state->idle.notify_all();
                return;
            }
            work = std::move(state->queue.front());
            state->queue.pop_front();
        }
        work();
        work = nullptr;
        // After the work, so that whatever it posted is in the loop when the count drops.
        state->loop.endExternalWork();
    }
}

void SerialQueue::drain() {
    std::unique_lock lock(state_->mutex);
    state_->idle.wait(lock, [&] { return !state_->running && state_->queue.empty(); });
}

}  // namespace platform
