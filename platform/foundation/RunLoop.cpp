#include "platform/foundation/RunLoop.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/SpinWait.h"
#include "platform/foundation/ThreadCpuTime.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WakeAlarm.h"
#include "platform/foundation/WakeSignal.h"

namespace platform {

namespace {

// Waits are cut at this length so that a far-off fire date (a timer parked in the distant
// future) never overflows the steady clock.
constexpr double kLongestWaitSeconds = 3600.0;
// runUntil looks at its predicate at least this often, for workers that change state without
// posting.
constexpr auto kPredicatePoll = std::chrono::milliseconds(10);
constexpr auto kLongestSpin = std::chrono::microseconds(50);

std::chrono::steady_clock::duration toDuration(double seconds) {
    const double clamped = std::clamp(seconds, 0.0, kLongestWaitSeconds * 24 * 365);
    return std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(clamped));
}

std::chrono::steady_clock::time_point wallDeadline(double seconds) {
    return std::chrono::steady_clock::now() + toDuration(seconds);
}

bool passed(std::chrono::steady_clock::time_point deadline) {
    return std::chrono::steady_clock::now() >= deadline;
}

}  // namespace

struct RunLoop::State {
    struct Item {
        Task task;
        std::shared_ptr<Timer> timer;
        bool defaultModeOnly = false;
    };
    using Key = std::pair<double, std::uint64_t>;

    mutable std::mutex mutex;
    std::map<Key, Item> items;
    std::uint64_t nextSeq = 0;
    // Bumped by everything a waiting loop must look at: posts, the end of external work, stop,
    // and the alarm when the moment a loop sleeps until comes.
    WakeSignal signals;
    WakeAlarm alarm{signals};
    int externalWork = 0;
    bool stopRequested = false;

    std::uint64_t insert(double due, Item item) {
        const std::uint64_t seq = nextSeq++;
        items.emplace(Key{due, seq}, std::move(item));
        signals.bump();
        return seq;
    }

    bool runnable(const Item& item, RunLoopMode mode) const {
        return !item.defaultModeOnly || mode == RunLoopMode::Default;
    }

    // The first item that may run in this mode, due or not.
    std::map<Key, Item>::iterator firstRunnable(RunLoopMode mode) {
        return std::find_if(items.begin(), items.end(),
                            [&](const auto& entry) { return runnable(entry.second, mode); });
    }

    bool runnableAt(double now, RunLoopMode mode) {
        auto it = firstRunnable(mode);
        return it != items.end() && it->first.first <= now;
    }
};

struct RunLoop::Entry {
    std::map<State::Key, State::Item>::node_type node;
};

RunLoop& RunLoop::main() {
    // Never destroyed: workers may still post while the process exits.
    static RunLoop* const loop = [] {
        auto* made = new RunLoop();
        SharedInstances::registerReset("RunLoop.main", [made] {
            made->reset();
            made->setClock(std::make_shared<RealClock>());
        });
        return made;
    }();
    return *loop;
}

RunLoop::RunLoop(std::shared_ptr<Clock> clock)
    : state_(std::make_unique<State>()),
      clock_(clock ? std::move(clock) : std::make_shared<RealClock>()) {}

RunLoop::~RunLoop() {
    dropAll();
}

void RunLoop::setClock(std::shared_ptr<Clock> clock) {
    {
        std::lock_guard lock(state_->mutex);
        clock_ = clock ? std::move(clock) : std::make_shared<RealClock>();
        state_->signals.bump();
    }
    state_->signals.wakeSleepers();
}

VirtualClock* RunLoop::virtualClock() const {
    return dynamic_cast<VirtualClock*>(clock_.get());
}

void RunLoop::post(Task task) {
    enqueue(0, std::move(task), false);
}

void RunLoop::postAfter(double delaySeconds, Task task) {
    enqueue(delaySeconds, std::move(task), false);
}

void RunLoop::postAfterInDefaultMode(double delaySeconds, Task task) {
    enqueue(delaySeconds, std::move(task), true);
}

void RunLoop::enqueue(double delaySeconds, Task task, bool defaultModeOnly) {
    if (!task) return;
    {
        std::lock_guard lock(state_->mutex);
        // std::max keeps 0 for a NaN delay.
        const double due = clock_->now() + std::max(0.0, delaySeconds);
        state_->insert(due, State::Item{std::move(task), nullptr, defaultModeOnly});
    }
    state_->signals.wakeSleepers();
}

std::shared_ptr<Timer> RunLoop::scheduleTimer(double interval, bool repeats,
                                              std::function<void(Timer&)> action,
                                              bool commonModes) {
    auto timer = std::make_shared<Timer>(*this, interval, repeats, std::move(action), commonModes);
    placeTimer(*timer, now() + timer->interval());
    return timer;
}

void RunLoop::placeTimer(Timer& timer, double due, Entry* firedFrom) {
    std::lock_guard lock(state_->mutex);
    auto& state = *state_;
    const State::Key key{due, state.nextSeq++};
    if (timer.scheduled_) {
        // Re-key the existing entry: nothing is made or dropped under the lock.
        auto node = state.items.extract(State::Key{timer.fireDate_, timer.seq_});
        if (node.empty()) return;
        node.key() = key;
        state.items.insert(std::move(node));
    } else if (firedFrom && !firedFrom->node.empty()) {
        // A repeating timer goes back in the entry it fired from: a meter's timer fires a
        // hundred times a second.
        firedFrom->node.key() = key;
        state.items.insert(std::move(firedFrom->node));
    } else {
        auto self = timer.weak_from_this().lock();
        if (!self) return;  // only timers held by a shared_ptr can sit in the loop
        state.items.emplace(key, State::Item{nullptr, std::move(self), !timer.commonModes_});
    }
    timer.fireDate_ = due;
    timer.seq_ = key.second;
    timer.scheduled_ = true;
    state.signals.bump();
}

std::shared_ptr<Timer> RunLoop::unscheduleTimer(Timer& timer) {
    std::lock_guard lock(state_->mutex);
    if (!timer.scheduled_) return nullptr;
    timer.scheduled_ = false;
    auto node = state_->items.extract(State::Key{timer.fireDate_, timer.seq_});
    return node.empty() ? nullptr : std::move(node.mapped().timer);
}

std::optional<double> RunLoop::fireScheduled(Timer& timer) {
    if (!timer.valid_) return std::nullopt;
    timer.firing_ = true;
    timer.movedWhileFiring_ = false;
    // Held, so that the action may invalidate its own timer (which drops action_).
    const auto action = timer.action_;
    if (action) (*action)(timer);
    timer.firing_ = false;
    if (!timer.valid_ || timer.movedWhileFiring_) return std::nullopt;
    if (!timer.repeats_) {
        timer.invalidate();
        return std::nullopt;
    }
    // A timer that fell behind fires once and starts again from now, not in a burst.
    const double current = now();
    double next = timer.fireDate_ + timer.interval_;
    if (next <= current) next = current + timer.interval_;
    return next;
}

bool RunLoop::runOne() {
    std::unique_lock lock(state_->mutex);
    return runFirstIfDue(lock);
}

bool RunLoop::runFirstIfDue(std::unique_lock<std::mutex>& lock) {
    auto it = state_->firstRunnable(mode_);
    if (it == state_->items.end() || it->first.first > clock_->now()) return false;
    // The entry, held here, keeps its task or timer alive while it runs; what is not put back
    // is dropped outside the lock.
    Entry taken{state_->items.extract(it)};
    State::Item& item = taken.node.mapped();
    if (item.timer) item.timer->scheduled_ = false;
    lock.unlock();
    if (!item.timer) {
        item.task();
    } else if (const auto next = fireScheduled(*item.timer)) {
        placeTimer(*item.timer, *next, &taken);
    }
    return true;
}

bool RunLoop::runReady(std::optional<SteadyTime> deadline) {
    for (;;) {
        if (!runOne()) return true;
        if (deadline && passed(*deadline)) return false;
    }
}

void RunLoop::beginExternalWork() {
    std::lock_guard lock(state_->mutex);
    ++state_->externalWork;
}

void RunLoop::endExternalWork() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->externalWork > 0) --state_->externalWork;
        state_->signals.bump();
    }
    state_->signals.wakeSleepers();
}

void RunLoop::expectPostSoon() {
    state_->signals.raise();
}

void RunLoop::postEndingExternalWork(Task task) {
    {
        std::lock_guard lock(state_->mutex);
        if (task) state_->insert(clock_->now(), State::Item{std::move(task), nullptr, false});
        if (state_->externalWork > 0) --state_->externalWork;
        state_->signals.bump();
    }
    state_->signals.wakeSleepers();
}

int RunLoop::externalWorkCount() const {
    std::lock_guard lock(state_->mutex);
    return state_->externalWork;
}

// How long a waiting loop may sleep: until the deadline, and on a real clock no later than the
// next runnable item's moment. Empty: until something is posted.
std::optional<std::chrono::steady_clock::time_point> RunLoop::wakeTime(
    std::optional<SteadyTime> deadline) {
    std::optional<SteadyTime> wake = deadline;
    if (!clock_->isVirtual()) {
        auto it = state_->firstRunnable(mode_);
        if (it != state_->items.end()) {
            const SteadyTime due =
                wallDeadline(std::min(it->first.first - clock_->now(), kLongestWaitSeconds));
            if (!wake || due < *wake) wake = due;
        }
    }
    return wake;
}

void RunLoop::waitForSignal(std::unique_lock<std::mutex>& lock, std::optional<SteadyTime> until) {
    // Read under the lock: every change after the caller looked at the schedule moves it on.
    const std::uint32_t seen = state_->signals.value();
    const bool workerOwes = state_->externalWork > 0;
    // The loop sleeps without the lock, so that it wakes without having to take it back.
    lock.unlock();
    if (!countsWaits_) {
        sleepUntilSignal(seen, workerOwes, until);
        return;
    }
    const double before = threadCpuSeconds();
    sleepUntilSignal(seen, workerOwes, until);
    waitedCpuSeconds_ += threadCpuSeconds() - before;
}

void RunLoop::sleepUntilSignal(std::uint32_t seen, bool workerOwes,
                               std::optional<SteadyTime> until) {
    WakeSignal& signals = state_->signals;
    // A hand-off from a worker often follows within microseconds; a short spin before sleeping
    // saves the wake-up latency then. Only while a worker owes the loop something: waiting for a
    // timer alone, nobody signals soon, and the spin would only burn the main thread's time (a
    // 10 ms timer paid 200 µs of it at each tick). No longer than a sleep and its wake-up cost
    // the thread: a transfer that takes milliseconds made each wait spin in vain.
    if (workerOwes) {
        const auto moved = [&] { return signals.value() != seen; };
        spinUntil(moved, std::chrono::steady_clock::now() + kLongestSpin);
    }
    if (!until) {
        signals.waitWhile(seen, std::nullopt);
        return;
    }
    if (std::chrono::steady_clock::now() >= *until) return;
    // Woken by the alarm at the moment, the sleep itself sets no timer; without the alarm's
    // thread it does.
    signals.waitWhile(seen, state_->alarm.ringAt(*until) ? std::nullopt : until);
}

bool RunLoop::runUntilIdle(double realTimeoutSeconds) {
    const SteadyTime deadline = wallDeadline(realTimeoutSeconds);
    for (;;) {
        if (!runReady(deadline)) return false;
        std::unique_lock lock(state_->mutex);
        if (state_->runnableAt(clock_->now(), mode_)) continue;
        if (state_->externalWork == 0) return true;
        if (passed(deadline)) return false;
        waitForSignal(lock, wakeTime(deadline));
    }
}

void RunLoop::runFor(double seconds) {
    if (virtualClock()) {
        runVirtualFor(seconds);
    } else {
        runRealUntil(wallDeadline(seconds));
    }
}

void RunLoop::runVirtualFor(double seconds) {
    VirtualClock& clock = *virtualClock();
    const double target = clock.now() + std::max(0.0, seconds);
    for (;;) {
        runReady(std::nullopt);
        std::optional<double> next;
        {
            std::lock_guard lock(state_->mutex);
            auto it = state_->firstRunnable(mode_);
            if (it != state_->items.end()) next = it->first.first;
        }
        if (!next || *next > target) break;
        if (*next > clock.now()) clock.set(*next);
    }
    if (clock.now() < target) clock.set(target);
    runReady(std::nullopt);
}

bool RunLoop::runUntil(const std::function<bool()>& done, double realTimeoutSeconds) {
    const SteadyTime deadline = wallDeadline(realTimeoutSeconds);
    for (;;) {
        runReady(deadline);
        if (done()) return true;
        std::unique_lock lock(state_->mutex);
        if (state_->runnableAt(clock_->now(), mode_)) continue;
        if (passed(deadline)) {
            lock.unlock();
            return done();
        }
        const SteadyTime poll = std::chrono::steady_clock::now() + kPredicatePoll;
        waitForSignal(lock, std::min(poll, *wakeTime(deadline)));
    }
}

void RunLoop::run() {
    runRealUntil(std::nullopt);
}

void RunLoop::runRealUntil(std::optional<SteadyTime> deadline) {
    // One look under the lock per turn: a level meter's timer brings a turn a hundred times a
    // second, each on a processor that forgot the loop while it slept.
    for (;;) {
        std::unique_lock lock(state_->mutex);
        if (state_->stopRequested) {
            state_->stopRequested = false;
            return;
        }
        if (runFirstIfDue(lock)) {
            if (deadline && passed(*deadline)) break;
            continue;
        }
        if (deadline && passed(*deadline)) return;
        waitForSignal(lock, wakeTime(deadline));
    }
    // Out of time after running an item: a stop it asked for is taken, not left for the next run.
    std::lock_guard lock(state_->mutex);
    state_->stopRequested = false;
}

void RunLoop::stop() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopRequested = true;
        state_->signals.bump();
    }
    state_->signals.wakeSleepers();
}

void RunLoop::reset() {
    dropAll();
    mode_ = RunLoopMode::Default;
    std::lock_guard lock(state_->mutex);
    state_->stopRequested = false;
}

void RunLoop::dropAll() {
    std::map<State::Key, State::Item> dropped;
    {
        std::lock_guard lock(state_->mutex);
        dropped.swap(state_->items);
        state_->signals.bump();
    }
    // Tasks and actions are destroyed outside the lock: their captures may post.
    std::vector<std::shared_ptr<const Timer::Action>> actions;
    for (auto& [key, item] : dropped) {
        if (!item.timer) continue;
        item.timer->scheduled_ = false;
        item.timer->valid_ = false;
        actions.push_back(std::move(item.timer->action_));
        item.timer->action_ = nullptr;
    }
    actions.clear();
    dropped.clear();
}

std::size_t RunLoop::pendingTimerCount() const {
    std::lock_guard lock(state_->mutex);
    return std::count_if(state_->items.begin(), state_->items.end(),
                         [](const auto& entry) { return entry.second.timer != nullptr; });
}

std::size_t RunLoop::pendingTaskCount() const {
    std::lock_guard lock(state_->mutex);
    return std::count_if(state_->items.begin(), state_->items.end(),
                         [](const auto& entry) { return entry.second.timer == nullptr; });
}

std::optional<double> RunLoop::secondsUntilNextOneOff() const {
    std::lock_guard lock(state_->mutex);
    for (const auto& [key, item] : state_->items) {
        if (item.timer && item.timer->repeats()) continue;
        return std::max(0.0, key.first - now());
    }
    return std::nullopt;
}

}  // namespace platform
