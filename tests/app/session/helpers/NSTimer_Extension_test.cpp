/*
 * Exercises a repeating or one-shot timer that holds its target only weakly. A fire goes from the
 * run loop to a proxy, which queues the actual call for a later turn, and the call is dropped if
 * the target has gone by then. When the proxy finds the target gone at a fire, it invalidates the
 * timer and queues nothing. All tests drive the main run loop by a virtual clock, so time moves
 * only when a test runs the loop.
 */
#include "app/session/helpers/NSTimer_Extension.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace {

using platform::RunLoop;
using platform::RunLoopMode;
using platform::Timer;

// Keeps one entry per call in each list: the loop's time when the call ran, the user info and the
// timer passed in.
struct Banner {
    std::vector<double> pages;
    std::vector<std::string> userInfos;
    std::vector<Timer*> timers;
};

class NSTimerExtensionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SharedInstances::resetAll();
        // Starting at 1000 makes the 3-second fires fall at 1003, 1006 and so on.
        loop().setClock(std::make_shared<platform::VirtualClock>(1000.0));
    }
    void TearDown() override { platform::SharedInstances::resetAll(); }

    static RunLoop& loop() { return RunLoop::main(); }

    std::shared_ptr<Timer> schedule(const std::shared_ptr<Banner>& banner, bool repeats = true) {
        return NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
            3.0, banner,
            [](Banner& target, Timer& timer) {
                target.pages.push_back(RunLoop::main().now());
                // any_cast throws unless the stored type matches exactly, so schedule() must pass
                // a std::string and not a bare literal.
                target.userInfos.push_back(std::any_cast<std::string>(timer.userInfo()));
                target.timers.push_back(&timer);
            },
            std::string("banner"), repeats);
    }
};

TEST_F(NSTimerExtensionTest, EachFireReachesTheTargetOnALaterTurnWithTheTimer) {
    auto banner = std::make_shared<Banner>();
    auto timer = schedule(banner);
    EXPECT_TRUE(timer->inCommonModes());
    EXPECT_TRUE(timer->repeats());

    timer->fire();
    EXPECT_TRUE(banner->pages.empty()) << "the call waits for a later turn";
    EXPECT_TRUE(loop().runUntilIdle());
    ASSERT_EQ(banner->pages.size(), 1u);

    // The fire by hand did not move the schedule, so the next calls still come at 1003 and 1006.
    loop().runFor(6.0);
    EXPECT_EQ(banner->pages, (std::vector<double>{1000.0, 1003.0, 1006.0}));
    EXPECT_EQ(banner->userInfos, (std::vector<std::string>(3, "banner")));
    EXPECT_EQ(banner->timers, (std::vector<Timer*>(3, timer.get())));
}

TEST_F(NSTimerExtensionTest, TimerDoesNotKeepItsTargetAlive) {
    auto banner = std::make_shared<Banner>();
    std::weak_ptr<Banner> watch = banner;
    auto timer = schedule(banner);
    banner.reset();
    EXPECT_TRUE(watch.expired());
    // The timer does not notice the loss at once; it stays valid until its next fire.
    EXPECT_TRUE(timer->isValid());
}

TEST_F(NSTimerExtensionTest, TimerWhoseTargetIsGoneIsInvalidatedAtItsNextFireAndCallsNothing) {
    int calls = 0;
    auto banner = std::make_shared<Banner>();
    // Only a weak pointer is kept, which leaves the timer to the loop's side. Its expiry below
    // then proves that nothing there holds on to it.
    std::weak_ptr<Timer> timer = NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
        3.0, banner, [&](Banner&, Timer&) { ++calls; }, {}, true);
    banner.reset();

    loop().runFor(2.9);
    ASSERT_FALSE(timer.expired());
    EXPECT_TRUE(timer.lock()->isValid());

    loop().runFor(0.1);
    EXPECT_TRUE(timer.expired()) << "invalidated and dropped by the loop, proxy and all";
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
    EXPECT_EQ(loop().pendingTaskCount(), 0u);
    loop().runFor(30.0);
    EXPECT_EQ(calls, 0);
}

TEST_F(NSTimerExtensionTest, ProxyClearsItsTimerWhenTheTargetIsGone) {
    auto proxy = std::make_shared<WyxTimerTarget>();
    int calls = 0;
    proxy->setSelector([&](const std::shared_ptr<void>&, Timer&) { ++calls; });
    auto timer =
        loop().scheduleTimer(1.0, true, [proxy](Timer& t) { proxy->wyxTimerTargetAction(t); });
    // The timer's block needs the proxy and the proxy needs the timer, so the timer is handed over
    // after scheduling and before the first fire.
    proxy->setTimer(timer);
    {
        // This is the only strong reference, so the target is gone at the closing brace, ahead of
        // the fire at one second.
        auto target = std::make_shared<int>(0);
        proxy->setTarget(target);
    }
    loop().runFor(1.0);
    EXPECT_FALSE(timer->isValid());
    // The local variable still keeps the timer alive, so an expired pointer here means that the
    // proxy cleared it, not that the timer was destroyed.
    EXPECT_TRUE(proxy->timer().expired());
    EXPECT_EQ(calls, 0);
}

TEST_F(NSTimerExtensionTest, CallWaitsWhileTrackingAlthoughTheTimerFires) {
    auto banner = std::make_shared<Banner>();
    auto timer = schedule(banner);
    loop().setMode(RunLoopMode::Tracking);
    // Seven seconds cover the fires at 1003 and 1006, which leaves 1009 as the next one.
    loop().runFor(7.0);
    EXPECT_TRUE(banner->pages.empty());
    EXPECT_EQ(loop().pendingTaskCount(), 2u) << "both fires happened in the common modes";
    EXPECT_DOUBLE_EQ(timer->fireDate(), 1009.0);

    loop().setMode(RunLoopMode::Default);
    EXPECT_TRUE(loop().runUntilIdle());
    // Both calls show 1007 because they ran when tracking ended, not at the times of their fires.
    // Queued calls are not merged into one.
    EXPECT_EQ(banner->pages, (std::vector<double>{1007.0, 1007.0}));
}

TEST_F(NSTimerExtensionTest, TargetReleasedBeforeTheDeferredCallIsNotCalled) {
    auto banner = std::make_shared<Banner>();
    std::weak_ptr<Banner> watch = banner;
    auto timer = schedule(banner);
    loop().setMode(RunLoopMode::Tracking);
    // The fire at 1003 finds the target alive and queues a call that cannot run in tracking mode.
    loop().runFor(3.0);
    banner.reset();
    EXPECT_TRUE(watch.expired()) << "the pending call holds the target only weakly";
    loop().setMode(RunLoopMode::Default);
    EXPECT_TRUE(loop().runUntilIdle());
    // The timer outlives the dropped call; only the fire at 1006 finds the target gone and
    // invalidates it.
    loop().runFor(3.0);
    EXPECT_FALSE(timer->isValid());
}

TEST_F(NSTimerExtensionTest, OneShotTimerCallsOnceAndLetsGoOfItsProxy) {
    auto banner = std::make_shared<Banner>();
    auto timer = schedule(banner, false);
    // Ten seconds would be enough for three fires of a repeating timer.
    loop().runFor(10.0);
    EXPECT_EQ(banner->pages, std::vector<double>{1003.0});
    EXPECT_FALSE(timer->isValid());
    EXPECT_EQ(loop().pendingTimerCount(), 0u);
}

TEST_F(NSTimerExtensionTest, UntypedTargetGetsTheSharedPointerBack) {
    auto target = std::make_shared<int>(41);
    auto timer = NSTimer_Extension::wyxScheduledTimerWithTimeInterval(
        1.0, std::weak_ptr<void>(target),
        [](const std::shared_ptr<void>& alive, Timer&) { ++*std::static_pointer_cast<int>(alive); },
        {}, false);
    loop().runFor(1.0);
    EXPECT_EQ(*target, 42);
}

}  // namespace
