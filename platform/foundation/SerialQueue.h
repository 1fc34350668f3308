#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace platform {

// Runs work on one thread of its own, one piece after another in the order it was given, so
// that state only that work touches needs no lock, and the caller goes on meanwhile (a recorder
// hands it the writing of its file). Unlike a WorkQueue it owes a run loop nothing: the loop
// neither waits for its work nor spins for it. When no thread can be started the work runs at
// once on the caller's. Safe from any thread but its own.
class SerialQueue {
  public:
    using Work = std::function<void()>;

    SerialQueue();
    // Runs what was given, then ends the thread.
    ~SerialQueue();
    SerialQueue(const SerialQueue&) = delete;
    SerialQueue& operator=(const SerialQueue&) = delete;

    void async(Work work);
    // Blocks until everything given before has run.
    void wait();

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Work> queue_;
    // A piece of work taken from the queue is still running.
    bool busy_ = false;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace platform
