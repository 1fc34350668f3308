#pragma once

#include <functional>
#include <memory>

namespace platform {

class RunLoop;

// A timer owned by the run loop that made it. The loop keeps it alive while it is valid;
// invalidate() takes it out of the loop for good.
class Timer : public std::enable_shared_from_this<Timer> {
  public:
    using Action = std::function<void(Timer&)>;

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

  private:
    friend class RunLoop;
    RunLoop& loop_;
    double interval_;
    bool repeats_;
    Action action_;
    bool commonModes_;
    bool valid_ = true;
    double fireDate_ = 0;
};

}  // namespace platform
