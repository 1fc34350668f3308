/*
 * Runs work one item at a time, in the order given, on a thread of its own. The mutex guards the
 * queue and both flags, and one condition variable wakes the worker for new work and wait() for
 * idleness.
 */
#include "platform/foundation/SerialQueue.h"

#include <system_error>
#include <utility>

namespace platform {

SerialQueue::SerialQueue() {
    try {
        thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
        // Left without a thread: async() runs the work itself.
    }
}

SerialQueue::~SerialQueue() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SerialQueue::async(Work work) {
    if (!work) return;
    if (!thread_.joinable()) {
        work();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(work));
    }
    changed_.notify_all();
}

void SerialQueue::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void SerialQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return !queue_.empty() || ending_; });
        // Ending counts only once the queue is empty, so the destructor's join waits for work
        // already queued.
        if (queue_.empty()) return;
        Work work = std::move(queue_.front());
        queue_.pop_front();
        // Set before unlocking: the queue may already be empty while its last item runs, and
        // wait() must not return yet.
        busy_ = true;
        lock.unlock();
        work();
        // Dropped outside the lock: what it holds may be large.
        work = nullptr;
        lock.lock();
        busy_ = false;
        if (queue_.empty()) changed_.notify_all();
    }
}

}  // namespace platform
