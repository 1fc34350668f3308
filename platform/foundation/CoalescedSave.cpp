#include "platform/foundation/CoalescedSave.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace platform {

struct CoalescedSave::State {
    std::mutex mutex;
    std::condition_variable saved;
    // Tells the saving thread that a save is pending or that the object ends.
    std::condition_variable wake;
    Save save;
    // A save was asked for and has not begun.
    bool pending = false;
    // A save is running (on the saving thread or in a flush).
    bool running = false;
    bool lastSucceeded = true;
    bool ending = false;
    // Made at the first request, ended and joined with the object.
    std::thread saver;
};

CoalescedSave::CoalescedSave(Save save) : state_(std::make_shared<State>()) {
    state_->save = std::move(save);
}

CoalescedSave::~CoalescedSave() {
    std::thread saver;
    {
        std::lock_guard lock(state_->mutex);
        state_->ending = true;
        saver = std::move(state_->saver);
    }
    state_->wake.notify_all();
    // The saving thread runs a pending save before it ends, so the last state is written there
    // while this thread only waits; without that thread no save was ever asked for.
    if (saver.joinable()) saver.join();
    flush();
    std::lock_guard lock(state_->mutex);
    state_->save = nullptr;
}

void CoalescedSave::request() {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->pending || !state_->save || state_->ending) return;
        state_->pending = true;
        // A thread of its own, not the shared work queue: that queue's threads run the
        // network's work too, and one first made here would outlive the TLS library at the
        // process's exit. One thread for the object's life: making a thread for every save cost
        // the caller more than the save.
        if (!state_->saver.joinable())
            state_->saver = std::thread([state = state_.get()] { serve(*state); });
    }
    state_->wake.notify_one();
}

void CoalescedSave::serve(State& state) {
    std::unique_lock lock(state.mutex);
    for (;;) {
        state.wake.wait(lock, [&] { return state.pending || state.ending; });
        if (!state.pending) return;
        lock.unlock();
        runPending(state);
        lock.lock();
    }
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
