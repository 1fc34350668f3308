#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace platform {

// Runs a store's save on a background thread of its own (made at the first request, ended with
// the object), so that the caller's thread never waits for the disk. Requests that come while a
// save waits to begin make one save, which takes the store's newest state when it begins; two saves
// never run at once, so a later state is never overwritten by an earlier one. flush() runs a
// waiting save at once on the calling thread and waits for one that has begun: after it, everything
// requested before is saved or has failed. Safe from any thread; the save must not call back into
// this object.
class CoalescedSave {
  public:
    // True when the save reached the disk.
    using Save = std::function<bool()>;

    explicit CoalescedSave(Save save);
    // Lets the saving thread write what is pending and waits for it, then never runs the save
    // again (a request that comes meanwhile is dropped).
    ~CoalescedSave();
    CoalescedSave(const CoalescedSave&) = delete;
    CoalescedSave& operator=(const CoalescedSave&) = delete;

    void request();
    // Requests a save; when the last save failed, saves at once instead and says how that went,
    // so that a store whose writes fail finds out at its next change. True otherwise.
    bool submit();
    // False when the last save that ran failed.
    bool flush();

    // One save of a store whose state lives in memory under `mutex`: a copy is taken (and
    // `dirty` cleared) under the lock and written outside it, so that changes go on meanwhile; a
    // failed write leaves the state unsaved again.
    template <class Copy, class Write>
    static bool saveCopy(std::mutex& mutex, bool& dirty, const Copy& current, const Write& write);

  private:
    struct State;
    static void runPending(State& state);
    // The saving thread: a pending save at a time, until the object ends.
    static void serve(State& state);

    std::shared_ptr<State> state_;
};

template <class Copy, class Write>
bool CoalescedSave::saveCopy(std::mutex& mutex, bool& dirty, const Copy& current,
                             const Write& write) {
    Copy copy;
    {
        std::lock_guard lock(mutex);
        if (!dirty) return true;
        copy = current;
        dirty = false;
    }
    if (write(copy)) return true;
    std::lock_guard lock(mutex);
    dirty = true;
    return false;
}

}  // namespace platform
