#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

namespace platform {

class RunLoop;

// A timer owned by the run loop that made it (RunLoop::scheduleTimer). The loop keeps it alive
// while it is valid; invalidate() takes it out of the loop for good and lets go of its action.
// Main thread only.
class Timer : public std::enable_shared_from_this<Timer> {
  public:
    using Action = std::function<void(Timer&)>;

    // An interval of zero or less becomes 0.1 ms, as on the phone, so that a repeating timer
    // cannot fire again at the moment it fired.
    Timer(RunLoop& loop, double interval, bool repeats, Action action, bool commonModes);

    void invalidate();
    bool isValid() const { return valid_; }
    // Fires now, outside its schedule; a one-shot timer is invalidated by it.
    void fire();
    double fireDate() const { return fireDate_; }
    // Moves the next fire to the given moment (seconds since 1970).
    void setFireDate(double when);
    double interval() const { return interval_; }
    bool repeats() const { return repeats_; }
    bool inCommonModes() const { return commonModes_; }
    const std::any& userInfo() const { return userInfo_; }
    void setUserInfo(std::any userInfo) { userInfo_ = std::move(userInfo); }

  private:
    friend class RunLoop;
    RunLoop& loop_;
    double interval_;
    bool repeats_;
    // Shared, so that each fire holds it by a count rather than a copy: a level meter's timer
    // fires a hundred times a second.
    std::shared_ptr<const Action> action_;
    bool commonModes_;
    bool valid_ = true;
    double fireDate_ = 0;
    std::any userInfo_;
    // Where the timer sits in its loop's schedule, when it does.
    bool scheduled_ = false;
    std::uint64_t seq_ = 0;
    // Set while its action runs, so that a fire date moved by the action is kept.
    bool firing_ = false;
    bool movedWhileFiring_ = false;
};

}  // namespace platform
