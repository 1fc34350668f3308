/*
 * Tasks wait in one queue from which workers take them in order, with the shared state guarded by
 * mutex_. enqueue adds a task and perhaps a worker; shutdown sets ending_, wakes the workers and
 * joins them.
 */
#include "demo/core/OnDemandThreadPool.h"

#include <algorithm>

namespace demo {

OnDemandThreadPool::OnDemandThreadPool(std::size_t limit)
    : limit_(std::max<std::size_t>(limit, 1)) {}

OnDemandThreadPool::~OnDemandThreadPool() {
    shutdown();
}

void OnDemandThreadPool::enqueue(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        // Each idle worker takes one queued task; only tasks beyond them need another worker.
        if (!ending_ && tasks_.size() > idle_ && threads_.size() < limit_) {
            threads_.emplace_back([this] { work(); });
        }
    }
    ready_.notify_one();
}

void OnDemandThreadPool::shutdown() {
    std::vector<std::thread> ending;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        // Taken out under the lock but joined without it, since workers need the mutex to finish.
        // A later call, such as the destructor's, finds nothing left to join.
        ending.swap(threads_);
    }
    ready_.notify_all();
    for (auto& thread : ending) thread.join();
}

std::size_t OnDemandThreadPool::workers() const {
    std::lock_guard lock(mutex_);
    return threads_.size();
}

void OnDemandThreadPool::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        ++idle_;
        ready_.wait(lock, [this] { return !tasks_.empty() || ending_; });
        --idle_;
        // An empty queue here means ending_ is set, so queued tasks run before a worker leaves.
        if (tasks_.empty()) return;
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

}  // namespace demo
