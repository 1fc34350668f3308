// The count-down label on the virtual clock: what it shows second by second, the counting
// flag, the reset after finishing and the owner told once.
#include "platform/ui/TimerLabel.h"

#include <gtest/gtest.h>

#include "UiTest.h"

namespace platform {
namespace {

constexpr const char* kFormat = "重新发送(mm:ss)";

// The flag is read inside the callback, so it shows whether the label had already stopped counting
// when it told its owner. It starts true, so a callback that never came would fail the later check
// for false.
class FinishCounter : public TimerLabelDelegate {
  public:
    void timerLabel_finshedCountDownTimerWithTime(TimerLabel& label, double countTime) override {
        ++finished;
        counted = countTime;
        countingWhenTold = label.counting();
    }
    int finished = 0;
    double counted = 0;
    bool countingWhenTold = true;
};

class TimerLabelTest : public UiTest {
  protected:
    // The label gets its delegate as a WeakRef, so the fixture's owner member has to keep the
    // counter alive for the whole test.
    std::shared_ptr<TimerLabel> label() {
        auto timer = std::make_shared<TimerLabel>(Rect{0, 0, 100, 30});
        timer->setTimeFormat(kFormat);
        timer->setDelegate(WeakRef<TimerLabelDelegate>(owner));
        return timer;
    }
    std::shared_ptr<FinishCounter> owner = std::make_shared<FinishCounter>();
};

TEST(TimerLabelFormat, MinutesAndSecondsInTwoDigits) {
    // 65 is one minute and five seconds, hence 01:05. Negative seconds show as zero, and 6000
    // gives 100 minutes: the minutes grow a third digit instead of rolling over into hours.
    const std::pair<long long, const char*> cases[] = {
        {120, "重新发送(02:00)"}, {65, "重新发送(01:05)"}, {9, "重新发送(00:09)"},
        {0, "重新发送(00:00)"},   {-3, "重新发送(00:00)"}, {6000, "重新发送(100:00)"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(TimerLabel::formatted(kFormat, seconds), text) << seconds;
    }
}

TEST_F(TimerLabelTest, CountsDownEachSecondThenResetsAndTellsItsOwnerOnce) {
    auto timer = label();
    timer->setResetTimerAfterFinish(true);
    timer->setCountDownTime(3);
    EXPECT_EQ(timer->text(), "重新发送(00:03)");
    // Setting the time already changes the text, but counting waits for start().
    EXPECT_FALSE(timer->counting());
    timer->start();
    EXPECT_TRUE(timer->counting());
    loop().runFor(1.0);
    EXPECT_EQ(timer->text(), "重新发送(00:02)");
    loop().runFor(1.0);
    EXPECT_EQ(timer->text(), "重新发送(00:01)");
    EXPECT_EQ(owner->finished, 0);
    loop().runFor(1.0);
    EXPECT_FALSE(timer->counting());
    EXPECT_EQ(owner->finished, 1);
    EXPECT_EQ(owner->counted, 3);
    EXPECT_FALSE(owner->countingWhenTold);
    EXPECT_EQ(timer->text(), "重新发送(00:03)");
    loop().runFor(5.0);
    EXPECT_EQ(owner->finished, 1);
}

TEST_F(TimerLabelTest, WithoutResetItStaysAtZeroAndAPauseKeepsTheRest) {
    auto timer = label();
    timer->setCountDownTime(50);
    timer->start();
    // A second start on a running timer must not double its pace: after 10 seconds 50 has become
    // 40, not 30.
    timer->start();
    loop().runFor(10.0);
    EXPECT_EQ(timer->secondsLeft(), 40);
    timer->pause();
    loop().runFor(10.0);
    EXPECT_EQ(timer->text(), "重新发送(00:40)");
    timer->start();
    loop().runFor(40.0);
    EXPECT_EQ(timer->text(), "重新发送(00:00)");
    EXPECT_EQ(owner->finished, 1);
    // Nothing is left to count, so this start has no effect.
    timer->start();
    EXPECT_FALSE(timer->counting());
}

TEST_F(TimerLabelTest, ALabelReleasedWhileCountingStopsItsTimer) {
    auto timer = label();
    timer->setCountDownTime(5);
    timer->start();
    // This drops the last strong reference. The owner lives on, so a late callback would still
    // show in its count.
    timer.reset();
    loop().runFor(10.0);
    EXPECT_EQ(owner->finished, 0);
}

}  // namespace
}  // namespace platform
