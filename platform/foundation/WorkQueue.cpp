#include "platform/foundation/WorkQueue.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/crypto/Crypto.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {

namespace {

constexpr std::size_t kDefaultThreads = 4;
constexpr std::size_t kLowThreads = 2;

// The pool's threads run network and crypto work too, and a thread that used the crypto library
// hands its per-thread state back to it as it ends. Started before the pool is made, the
// library's clean-up at the process's exit comes after the pool's threads are joined, whichever
// piece of work first asked for the pool.
struct CryptoLibraryFirst {
    CryptoLibraryFirst() { crypto::startLibrary(); }
};

struct GlobalQueues {
    CryptoLibraryFirst cryptoFirst;
    // The main loop is made first, so its reset is registered first and runs after ours:
    // the queues drain, then the loop drops whatever they posted.
    RunLoop& loop = RunLoop::main();
    WorkQueue normal{kDefaultThreads, loop};
    WorkQueue low{kLowThreads, loop};

    GlobalQueues() {
        SharedInstances::registerReset("WorkQueue.global", [] { WorkQueue::drainAll(); });
    }
};

GlobalQueues& globals() {
    static GlobalQueues queues;
    return queues;
}

}  // namespace

struct WorkQueue::State {
    std::mutex mutex;
    std::condition_variable workAvailable;
    std::condition_variable idle;
    std::deque<Work> queue;
    std::size_t running = 0;
    // Workers waiting for work.
    std::size_t waiting = 0;
    std::size_t limit = 1;
    bool stopping = false;
    std::vector<std::thread> threads;
};

WorkQueue& WorkQueue::global(Priority priority) {
    auto& queues = globals();
    return priority == Priority::Low ? queues.low : queues.normal;
}

void WorkQueue::drainAll() {
    // Work on one queue may queue more on the other: drain until both stay empty.
    auto& queues = globals();
    do {
        queues.normal.drain();
        queues.low.drain();
    } while (!queues.normal.isIdle() || !queues.low.isIdle());
}

// The threads start as work comes, not with the queue: making a thread costs most of a
// millisecond on some machines, and the shared queues were made, all six threads at once, on
// the app's way to its first screen, which needs one or two.
WorkQueue::WorkQueue(std::size_t threads, RunLoop& loop)
    : loop_(loop), state_(std::make_unique<State>()) {
    state_->limit = std::max<std::size_t>(threads, 1);
}

WorkQueue::~WorkQueue() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->workAvailable.notify_all();
    for (auto& thread : state_->threads) thread.join();
}

void WorkQueue::async(Work work) {
    if (!work) return;
    loop_.beginExternalWork();
    {
        std::lock_guard lock(state_->mutex);
        state_->queue.push_back(std::move(work));
        // Each waiting worker takes one queued piece; only pieces beyond them need another.
        if (!state_->stopping && state_->queue.size() > state_->waiting &&
            state_->threads.size() < state_->limit) {
            state_->threads.emplace_back([this] { workerLoop(); });
        }
    }
    state_->workAvailable.notify_one();
}

void WorkQueue::drain() {
    std::unique_lock lock(state_->mutex);
    state_->idle.wait(lock, [&] { return state_->queue.empty() && state_->running == 0; });
}

bool WorkQueue::isIdle() const {
    std::lock_guard lock(state_->mutex);
    return state_->queue.empty() && state_->running == 0;
}

void WorkQueue::workerLoop() {
    for (;;) {
        Work work;
        {
            std::unique_lock lock(state_->mutex);
            ++state_->waiting;
            state_->workAvailable.wait(lock,
                                       [&] { return state_->stopping || !state_->queue.empty(); });
            --state_->waiting;
            if (state_->queue.empty()) return;
            work = std::move(state_->queue.front());
            state_->queue.pop_front();
            ++state_->running;
        }
        work();
        work = nullptr;
        // After the work, so that whatever it posted is in the loop when the count drops.
        loop_.endExternalWork();
        std::lock_guard lock(state_->mutex);
        if (--state_->running == 0 && state_->queue.empty()) state_->idle.notify_all();
    }
}

}  // namespace platform
