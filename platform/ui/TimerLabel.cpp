/*
 * Counts down by the run loop's clock, not by counting ticks: the time left is countDownTime_ less
 * elapsed(), which adds the stretch since startedAt_ to what earlier stretches left in
 * elapsedBefore_. The one-second timer only redraws the text and notices the end, so a late tick
 * adds no drift. A non-null timer_ is what marks the label as counting.
 */
#include "platform/ui/TimerLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace platform {

namespace {

std::string twoDigits(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

// Goes on searching after the inserted value, so the value is not scanned again. The mark must not
// be empty.
void replaceAll(std::string& text, const std::string& mark, const std::string& value) {
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at)) {
        text.replace(at, mark.size(), value);
        at += value.size();
    }
}

}  // namespace

TimerLabel::TimerLabel(const Rect& frame) : Label(frame) {
    showTime();
}

TimerLabel::~TimerLabel() {
    stopTimer();
}

std::string TimerLabel::formatted(const std::string& format, long long seconds) {
    seconds = std::max(0LL, seconds);
    std::string text = format;
    // Minutes do not roll over into hours: 3725 seconds fill "mm:ss" as "62:05".
    replaceAll(text, "mm", twoDigits(seconds / 60));
    replaceAll(text, "ss", twoDigits(seconds % 60));
    return text;
}

void TimerLabel::setCountDownTime(double seconds) {
    countDownTime_ = std::max(0.0, seconds);
    elapsedBefore_ = 0;
    startedAt_ = RunLoop::main().now();
    showTime();
}

void TimerLabel::setTimeFormat(std::string format) {
    timeFormat_ = std::move(format);
    showTime();
}

double TimerLabel::elapsed() const {
    return elapsedBefore_ + (counting() ? RunLoop::main().now() - startedAt_ : 0.0);
}

long long TimerLabel::secondsLeft() const {
    // A hair of slack, so that a tick landing on a whole second reads as that second.
    const double left = countDownTime_ - elapsed();
    // 4.2 seconds left read as 5, while 3.0000004 read as 3 and not 4.
    return left <= 1e-6 ? 0 : static_cast<long long>(std::ceil(left - 1e-6));
}

void TimerLabel::start() {
    if (counting() || secondsLeft() == 0) return;
    startedAt_ = RunLoop::main().now();
    WeakRef<TimerLabel> weakSelf(this);
    timer_ = RunLoop::main().scheduleTimer(1.0, true, [weakSelf](Timer& timer) {
        if (auto self = weakSelf.lock()) {
            self->tick();
        } else {
            timer.invalidate();
        }
    });
    showTime();
}

void TimerLabel::pause() {
    if (!counting()) return;
    // Must come before stopTimer(): once timer_ is null, elapsed() no longer counts the running
    // stretch.
    elapsedBefore_ = elapsed();
    stopTimer();
}

void TimerLabel::reset() {
    elapsedBefore_ = 0;
    startedAt_ = RunLoop::main().now();
    showTime();
}

void TimerLabel::tick() {
    showTime();
    if (secondsLeft() > 0) return;
    stopTimer();
    // Pins the time left at zero, so start() does nothing until a reset or a new time.
    elapsedBefore_ = countDownTime_;
    if (resetAfterFinish_) reset();
    if (auto delegate = delegate_.lock()) {
        delegate->timerLabel_finshedCountDownTimerWithTime(*this, countDownTime_);
    }
}

void TimerLabel::showTime() {
    setText(formatted(timeFormat_, secondsLeft()));
}

void TimerLabel::stopTimer() {
    if (timer_) timer_->invalidate();
    timer_.reset();
}

}  // namespace platform
