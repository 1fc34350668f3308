#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {

class Timer;

enum class RunLoopMode { Default, Tracking };

// The one main run loop. Every page, callback, notification, timer and animation completion runs
// on it. Tasks posted from worker threads are handed over through a locked inbox; everything else
// is touched on the main thread only.
class RunLoop {
  public:
    using Task = std::function<void()>;

    // The shared main loop (real clock until a test or the host sets another).
    static RunLoop& main();

    explicit RunLoop(std::shared_ptr<Clock> clock = std::make_shared<RealClock>());
    ~RunLoop();

    void setClock(std::shared_ptr<Clock> clock);
    const Clock& clock() const { return *clock_; }
    // The virtual clock when one is set, else null.
    VirtualClock* virtualClock() const;
    double now() const { return clock_->now(); }

    // Next turn of the loop. Safe from any thread.
    void post(Task task);
    // After a delay in seconds (dispatch_after). Main thread only.
    void postAfter(double delaySeconds, Task task);

    // Timers fire in the default mode; one added in the common modes fires in tracking too.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats,
                                         std::function<void(Timer&)> action,
                                         bool commonModes = false);
    void setMode(RunLoopMode mode) { mode_ = mode; }
    RunLoopMode mode() const { return mode_; }

    // Work running elsewhere (a transfer on a worker) that will post back: while any is
    // outstanding, runUntilIdle waits for it instead of returning.
    void beginExternalWork();
    void endExternalWork();

    // Runs every task and timer that is due now, again and again until nothing is left and no
    // external work is outstanding (or realTimeoutSeconds of wall time pass). Returns false on
    // timeout.
    bool runUntilIdle(double realTimeoutSeconds = 30.0);
    // Virtual clock: moves time forward by `seconds`, firing timers and delayed tasks at their
    // moments in order. Real clock: runs the loop for that long.
    void runFor(double seconds);
    // Runs until the predicate holds (checked between turns) or the wall-time limit passes.
    bool runUntil(const std::function<bool()>& done, double realTimeoutSeconds = 30.0);

    // The host's endless loop, ended by stop().
    void run();
    void stop();

    // Drops every task and timer (between test cases).
    void reset();

    std::size_t pendingTimerCount() const;
    std::size_t pendingTaskCount() const;

  private:
    friend class Timer;
    // Implementation state: the implementer of RunLoop.cpp owns everything below.
    struct State;
    std::unique_ptr<State> state_;
    std::shared_ptr<Clock> clock_;
    RunLoopMode mode_ = RunLoopMode::Default;
};

}  // namespace platform
