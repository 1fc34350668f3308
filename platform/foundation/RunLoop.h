#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/foundation/Clock.h"

namespace platform {

class Timer;

enum class RunLoopMode { Default, Tracking };

// The one main run loop. Every page, callback, notification, timer and animation completion runs
// on it. Tasks posted from worker threads are handed over through the locked schedule; everything
// else is touched on the main thread only.
//
// Everything waiting to run (posted tasks, delayed tasks, timers) sits in one schedule ordered by
// its due moment and then by the order it was scheduled in, so work due at the same moment runs
// in the order it was asked for. A loop waiting for its next moment on the real clock sleeps
// until a WakeAlarm rings it.
class RunLoop {
  public:
    using Task = std::function<void()>;

    // The shared main loop (real clock until a test or the host sets another).
    static RunLoop& main();

    explicit RunLoop(std::shared_ptr<Clock> clock = std::make_shared<RealClock>());
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    void setClock(std::shared_ptr<Clock> clock);
    const Clock& clock() const { return *clock_; }
    // The virtual clock when one is set, else null.
    VirtualClock* virtualClock() const;
    double now() const { return clock_->now(); }

    // Next turn of the loop, in any mode (the main queue). Safe from any thread.
    void post(Task task);
    // After a delay in seconds on the loop's clock, in any mode (dispatch_after). Safe from any
    // thread.
    void postAfter(double delaySeconds, Task task);
    // After a delay, but only in the default mode (performSelector:afterDelay:): while the loop
    // tracks a drag the task waits. Safe from any thread.
    void postAfterInDefaultMode(double delaySeconds, Task task);

    // Timers fire in the default mode; one added in the common modes fires in tracking too.
    std::shared_ptr<Timer> scheduleTimer(double interval, bool repeats,
                                         std::function<void(Timer&)> action,
                                         bool commonModes = false);
    // Main thread only. Work held back by the tracking mode becomes runnable again when the
    // mode returns to Default.
    void setMode(RunLoopMode mode) { mode_ = mode; }
    RunLoopMode mode() const { return mode_; }

    // Work running elsewhere (a transfer on a worker) that will post back: while any is
    // outstanding, runUntilIdle waits for it instead of returning. Safe from any thread. The
    // worker posts its result before it ends its work, so the result is in the schedule by the
    // time the loop sees the count drop.
    void beginExternalWork();
    void endExternalWork();
    // Posts a piece of external work's result and ends the work at once, under one lock and with
    // one wake-up: the loop sees the result in the schedule as the count drops. Safe from any
    // thread.
    void postEndingExternalWork(Task task);
    int externalWorkCount() const;
    // Work elsewhere that is about to post (an answer is arriving) wakes a loop asleep waiting
    // for it, so that the loop's wake-up overlaps the work's last steps instead of following
    // them: woken, the loop spins briefly for the post. No system call when the loop is not
    // asleep. Safe from any thread.
    void expectPostSoon();

    // Runs every task and timer that is due now, again and again until nothing is left and no
    // external work is outstanding (or realTimeoutSeconds of wall time pass). Returns false on
    // timeout.
    bool runUntilIdle(double realTimeoutSeconds = 30.0);
    // Virtual clock: moves time forward by `seconds`, firing timers and delayed tasks at their
    // moments in order. Real clock: runs the loop for that long.
    void runFor(double seconds);
    // Runs until the predicate holds (checked between turns) or the wall-time limit passes.
    // Waits for posts from workers; it never moves a virtual clock (use runFor for that).
    bool runUntil(const std::function<bool()>& done, double realTimeoutSeconds = 30.0);

    // The host's endless loop, ended by stop() (from any thread). A stop() that comes before
    // run() ends the next run at once.
    void run();
    void stop();

    // Drops every task and timer (between test cases) and returns to the default mode. The
    // external-work count is kept: it counts work that is really still running elsewhere.
    void reset();

    std::size_t pendingTimerCount() const;
    std::size_t pendingTaskCount() const;
    // How long until the next one-off piece of work is due (a posted or delayed task, a timer
    // that does not repeat), on the loop's clock; none when only repeating timers wait.
    std::optional<double> secondsUntilNextOneOff() const;

    // While on, the loop adds up the CPU time its thread spends waiting: the short spin before a
    // sleep, and the way into the kernel's sleep and back out, which on a virtual machine costs
    // tens of microseconds a time. A host measuring a command's own work takes it off what the
    // thread used: a 10 ms timer wakes the loop a hundred times a second without any of that
    // being the app's work. Main thread only.
    void setCountsWaits(bool on) { countsWaits_ = on; }
    double waitedCpuSeconds() const { return waitedCpuSeconds_; }

  private:
    friend class Timer;
    struct State;
    // An entry taken out of the schedule, which a repeating timer goes back in with.
    struct Entry;
    using SteadyTime = std::chrono::steady_clock::time_point;

    void enqueue(double delaySeconds, Task task, bool defaultModeOnly);
    // Timer bookkeeping, main thread only: (re)places a timer in the schedule at `due` (in the
    // entry it fired from, when one is given), or takes it out and hands back the schedule's
    // reference for the caller to drop outside the lock.
    void placeTimer(Timer& timer, double due, Entry* firedFrom = nullptr);
    std::shared_ptr<Timer> unscheduleTimer(Timer& timer);
    // Runs a timer's action; the moment it fires next when it keeps its place in the schedule.
    std::optional<double> fireScheduled(Timer& timer);

    bool runOne();
    // Lock held: takes the first item due by now out and runs it with the lock let go; false,
    // with the lock still held, when none is due.
    bool runFirstIfDue(std::unique_lock<std::mutex>& lock);
    // Runs due work until none is left; false when the deadline passed first.
    bool runReady(std::optional<SteadyTime> deadline);
    void runVirtualFor(double seconds);
    void runRealUntil(std::optional<SteadyTime> deadline);
    // Lock held: when a waiting loop must look again, and the wait itself, which lets the lock go.
    std::optional<SteadyTime> wakeTime(std::optional<SteadyTime> deadline);
    void waitForSignal(std::unique_lock<std::mutex>& lock, std::optional<SteadyTime> until);
    // Without the lock: spins while a worker owes the loop something, then sleeps until the
    // signal moves past `seen` or `until` comes.
    void sleepUntilSignal(std::uint32_t seen, bool workerOwes, std::optional<SteadyTime> until);
    void dropAll();

    std::unique_ptr<State> state_;
    std::shared_ptr<Clock> clock_;
    RunLoopMode mode_ = RunLoopMode::Default;
    bool countsWaits_ = false;
    double waitedCpuSeconds_ = 0;
};

}  // namespace platform
