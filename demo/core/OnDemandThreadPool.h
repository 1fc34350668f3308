#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace demo {

// The connections' workers of one server, started as connections come: a task that finds no idle
// worker starts one, up to the limit; beyond it tasks wait their turn. The library's own pool
// starts all of its workers with the server, which for the demo's many sites meant some two
// hundred threads made (and unmade) before an app beside it could show its first screen, most of
// them never serving anything. Workers stay once started, so a busy site keeps its threads.
class OnDemandThreadPool : public httplib::TaskQueue {
  public:
    explicit OnDemandThreadPool(std::size_t limit);
    ~OnDemandThreadPool() override;
    OnDemandThreadPool(const OnDemandThreadPool&) = delete;
    OnDemandThreadPool& operator=(const OnDemandThreadPool&) = delete;

    void enqueue(std::function<void()> task) override;
    // Runs what was queued, then ends every worker.
    void shutdown() override;

    std::size_t workers() const;

  private:
    void work();

    const std::size_t limit_;
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool ending_ = false;
};

}  // namespace demo
