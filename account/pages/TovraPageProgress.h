#pragma once

#include <functional>
#include <memory>

namespace platform {
class ProgressView;
class Timer;
}  // namespace platform

// The thin bar of the module's web pages while an outside page loads: a 0.8-second timer that
// moves the value a third of the way nearer 0.9 on each tick, shown at once. A page that limits
// the ticks hears when the limit is reached (the load is then given up).
class TovraPageProgress {
  public:
    static constexpr double kTickInterval = 0.8;

    // No limit when mostTicks is 0. The bar is held weakly: the page owns it.
    TovraPageProgress(std::weak_ptr<platform::ProgressView> bar, long mostTicks = 0,
                      std::function<void()> tooLong = {});
    ~TovraPageProgress();
    TovraPageProgress(const TovraPageProgress&) = delete;
    TovraPageProgress& operator=(const TovraPageProgress&) = delete;

    // A running timer stops first; the value starts at 0, the first tick comes at once and the
    // bar shows.
    void start();
    void tick();
    // The bar full (animated) and hidden, then back to 0 with the value; the timer stops.
    void stop();

    double progress() const { return progress_; }
    long requestTime() const { return requestTime_; }
    bool isRunning() const;

  private:
    void stopTimer();

    std::weak_ptr<platform::ProgressView> bar_;
    long mostTicks_;
    std::function<void()> tooLong_;
    std::shared_ptr<platform::Timer> timer_;
    double progress_ = 0;
    long requestTime_ = 0;
    // What the timer holds: it may outlive this object by a tick that is already queued.
    std::shared_ptr<TovraPageProgress*> self_ = std::make_shared<TovraPageProgress*>(this);
};
