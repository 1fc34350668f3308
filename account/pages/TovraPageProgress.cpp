/*
 * Runs a progress bar that nears 0.9 without reaching it, since the real progress is unknown.
 * start schedules a repeating timer and ticks once at once; stop, called from outside or at the
 * tick limit, resets the bar, the value and the count.
 */
#include "account/pages/TovraPageProgress.h"

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/ProgressView.h"

TovraPageProgress::TovraPageProgress(std::weak_ptr<platform::ProgressView> bar, long mostTicks,
                                     std::function<void()> tooLong)
    : bar_(std::move(bar)), mostTicks_(mostTicks), tooLong_(std::move(tooLong)) {}

TovraPageProgress::~TovraPageProgress() {
    *self_ = nullptr;
    stopTimer();
}

bool TovraPageProgress::isRunning() const {
    return timer_ && timer_->isValid();
}

void TovraPageProgress::stopTimer() {
    if (timer_ && timer_->isValid()) timer_->invalidate();
    timer_.reset();
}

void TovraPageProgress::start() {
    if (isRunning()) stop();
    std::weak_ptr<TovraPageProgress*> weak = self_;
    timer_ = platform::RunLoop::main().scheduleTimer(kTickInterval, true, [weak](platform::Timer&) {
        auto self = weak.lock();
        if (self && *self) (*self)->tick();
    });
    progress_ = 0;
    requestTime_ = 0;
    tick();
    if (auto bar = bar_.lock()) bar->setHidden(false);
}

void TovraPageProgress::tick() {
    if (auto bar = bar_.lock()) bar->setProgress(static_cast<float>(progress_), true);
    // Each tick covers two thirds of the distance left, after showing the old value: 0, 0.6, 0.8,
    // 0.867.
    progress_ += ((0.9 - progress_) * 2) / 3;
    ++requestTime_;
    if (mostTicks_ == 0 || requestTime_ < mostTicks_) return;
    // Stopping comes first, so the callback finds everything reset and may call start again.
    stop();
    if (tooLong_) tooLong_();
}

void TovraPageProgress::stop() {
    if (auto bar = bar_.lock()) {
        bar->setProgress(1, true);
        bar->setHidden(true);
        bar->setProgress(0, false);
    }
    progress_ = 0;
    requestTime_ = 0;
    stopTimer();
}
