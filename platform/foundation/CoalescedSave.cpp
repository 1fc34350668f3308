#include "platform/foundation/CoalescedSave.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

struct CoalescedSave::State {
    std::mutex mutex;
    std::condition_variable saved;
    Save save;
    // A save was asked for and has not begun.
    bool pending = false;
    // A save is running (on the queue or in a flush).
    bool running = false;
    bool lastSucceeded = true;
    // The object went: the writer ends once nothing is pending.
    bool ending = false;
    std::condition_variable requested;
};

CoalescedSave::CoalescedSave(Save save) : state_(std::make_shared<State>()) {
    state_->save = std::move(save);
}

CoalescedSave::~CoalescedSave() {
    flush();
    {
        std::lock_guard lock(state_->mutex);
        state_->save = nullptr;
        state_->ending = true;
    }
    state_->requested.notify_all();
    if (writer_.joinable()) writer_.join();
}

void CoalescedSave::request() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->pending || !state_->save) return;
        state_->pending = true;
        // A thread of its own, not the shared work queue: that queue's threads run the
        // network's work too, and one first made here would outlive the TLS library at the
        // process's exit. One for the store's life, made at its first change: a thread made
        // for each save cost the caller most of a millisecond on some machines.
        if (!writer_.joinable()) writer_ = std::thread([state = state_] { write(*state); });
    }
    state_->requested.notify_one();
}

bool CoalescedSave::submit() {
    bool failedBefore = false;
    {
        std::lock_guard lock(state_->mutex);
        failedBefore = !state_->lastSucceeded;
    }
    request();
    return !failedBefore || flush();
}

bool CoalescedSave::flush() {
    runPending(*state_);
    std::lock_guard lock(state_->mutex);
    return state_->lastSucceeded;
}

void CoalescedSave::write(State& state) {
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.requested.wait(lock, [&] { return state.pending || state.ending; });
        if (!state.pending) return;
        lock.unlock();
        runPending(state);
        lock.lock();
    }
}

void CoalescedSave::runPending(State& state) {
    std::unique_lock lock(state.mutex);
    state.saved.wait(lock, [&] { return !state.running; });
    if (!state.pending) return;
    state.pending = false;
    state.running = true;
    Save save = state.save;
    lock.unlock();
    const bool succeeded = save();
    lock.lock();
    state.running = false;
    state.lastSucceeded = succeeded;
    state.saved.notify_all();
}

}  // namespace platform
