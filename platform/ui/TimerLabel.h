#pragma once

#include <memory>
#include <string>

#include "platform/ui/Label.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class Timer;
class TimerLabel;

// What a count-down label tells its owner. Optional.
class TimerLabelDelegate {
  public:
    virtual ~TimerLabelDelegate() = default;
    // The count-down reached zero; `countTime` is the time it counted down from.
    virtual void timerLabel_finshedCountDownTimerWithTime(TimerLabel& label, double countTime) {}
};

// A label that counts down whole seconds on the main run loop's clock and shows the time left
// through its format, whose "mm" and "ss" become the minutes and seconds, two digits each
// ("重新发送(mm:ss)" shows "重新发送(01:05)"). It shows the full time until it starts; at zero it
// stops counting, goes back to the full time when asked to reset after finishing, and tells its
// delegate. Main thread only.
class TimerLabel : public Label {
  public:
    static constexpr const char* kDefaultFormat = "mm:ss";

    explicit TimerLabel(const Rect& frame);
    ~TimerLabel() override;

    // Seconds to count down from; a running count-down starts over from it.
    void setCountDownTime(double seconds);
    double countDownTime() const { return countDownTime_; }
    const std::string& timeFormat() const { return timeFormat_; }
    void setTimeFormat(std::string format);
    bool resetTimerAfterFinish() const { return resetAfterFinish_; }
    void setResetTimerAfterFinish(bool reset) { resetAfterFinish_ = reset; }
    void setDelegate(WeakRef<TimerLabelDelegate> delegate) { delegate_ = std::move(delegate); }

    // Starts or goes on counting; nothing while already counting or with nothing left.
    void start();
    // Stops counting and keeps the time left.
    void pause();
    // The full time again; a running count-down goes on from it.
    void reset();
    bool counting() const { return timer_ != nullptr; }
    // Whole seconds left, rounded up.
    long long secondsLeft() const;

    // The format filled with a number of seconds.
    static std::string formatted(const std::string& format, long long seconds);

  private:
    double elapsed() const;
    void tick();
    void showTime();
    void stopTimer();

    double countDownTime_ = 0;
    double elapsedBefore_ = 0;
    double startedAt_ = 0;
    std::string timeFormat_ = kDefaultFormat;
    bool resetAfterFinish_ = false;
    WeakRef<TimerLabelDelegate> delegate_;
    std::shared_ptr<Timer> timer_;
};

}  // namespace platform
