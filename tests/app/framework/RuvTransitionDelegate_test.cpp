/*
 * Runs the shared transition delegate through real presentations and dismissals. Tapping a button
 * on the opener page presents a circle page with the delegate set, and the tests step the run loop
 * to check frames, opacity and view hierarchy before, at and after the end of the animation. The
 * views log their frames, which makes an animation's starting position visible. The last test
 * skips the delegate and hands the dismiss animator a context built by hand.
 */
#include "app/framework/transition/RuvTransitionDelegate.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Layer.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using platform::Rect;
using platform::View;
using platform::ViewController;

// A view that remembers every frame it was given.
class FrameLogView : public View {
  public:
    using View::View;
    // Right after the tap the frame already reads as the end position, so the starting position
    // can only be found in this log.
    std::vector<Rect> frames;
    void setFrame(const Rect& frame) override {
        frames.push_back(frame);
        View::setFrame(frame);
    }
};

class CirclePage : public ViewController {
  public:
    void loadView() override { setView(std::make_shared<FrameLogView>(Rect(0, 0, 375, 667))); }
    // The cast holds only because loadView installs a FrameLogView; a subclass that loads another
    // view must not use this.
    FrameLogView& frameLog() { return static_cast<FrameLogView&>(*view()); }
    bool appeared = false;
    void viewDidAppear(bool) override { appeared = true; }
};

// The page that opens circles, through a button as a person does.
class OpenerPage : public CirclePage {
  public:
    std::shared_ptr<platform::Button> open =
        std::make_shared<platform::Button>(Rect(20, 100, 200, 44));
    std::shared_ptr<CirclePage> opened;
    void viewDidLoad() override {
        open->setTitle("摄影圈", platform::control_state::Normal);
        open->addTarget(this, &OpenerPage::gotoSubCircle, platform::control_events::TouchUpInside);
        view()->addSubview(open);
    }
    void gotoSubCircle() {
        opened = platform::make<CirclePage>();
        // The delegate has to be set before presenting, since the presentation takes its animator
        // from there. The page is kept in opened so that a test can reach it.
        opened->setTransitioningDelegate(RuvTransitionDelegate::shareInstance());
        presentViewController(opened, true, nullptr);
    }
};

class RuvTransitionDelegateTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<platform::Window>();
        opener = platform::make<OpenerPage>();
        window->setRootViewController(opener);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<OpenerPage> opener;
    platform::Driver driver;
};

TEST_F(RuvTransitionDelegateTest, TheCircleSlidesInFromTheRightOverPointThreeSeconds) {
    const Rect screen = window->bounds();
    opener->frameLog().frames.clear();
    ASSERT_TRUE(driver.tap("摄影圈"));
    auto circle = opener->opened;
    ASSERT_TRUE(circle);
    const auto& frames = circle->frameLog().frames;
    ASSERT_GE(frames.size(), 2u);
    // The last two entries are the start and the end of the slide: x = 375, one full screen width
    // to the right, then the window's bounds. The page underneath is meanwhile dimmed to 0.8 and
    // moved 50 to the left.
    EXPECT_EQ(frames[frames.size() - 2], Rect(375, 0, 375, 667)) << "starts beyond the right edge";
    EXPECT_EQ(frames.back(), screen);
    EXPECT_TRUE(circle->view()->clipsToBounds());
    EXPECT_EQ(circle->view()->backgroundColor(), platform::Color::whiteColor());
    EXPECT_EQ(opener->view()->alpha(), 0.8);
    EXPECT_EQ(opener->view()->frame(), screen.offsetBy(-50, 0));

    // The duration is the single-precision 0.3, a hair over the double one.
    loop().runFor(0.3);
    EXPECT_FALSE(circle->appeared);
    // 0.3f is about 0.300000012, so 0.3 seconds of loop time stops some 12 nanoseconds short of
    // the end. One more microsecond passes it.
    loop().runFor(0.000001);
    EXPECT_TRUE(circle->appeared);
    EXPECT_EQ(driver.visiblePage(), circle.get());
    EXPECT_EQ(opener->view()->superviewPointer(), nullptr);
    // Left dimmed and shifted while covered.
    EXPECT_EQ(opener->view()->alpha(), 0.8);
    EXPECT_EQ(opener->view()->frame().minX(), -50);

    // The next three checks come before the loop runs again: the shadow, the end frame one screen
    // width to the right and the opener's return to the window are all in place as soon as the
    // dismissal starts.
    circle->dismissViewControllerAnimated(true, nullptr);
    EXPECT_EQ(circle->view()->layer().shadowOpacity(), 1);
    EXPECT_EQ(circle->view()->frame(), screen.offsetBy(375, 0));
    EXPECT_EQ(window->subviews().front(), opener->view()) << "behind the leaving page";
    loop().runFor(RuvDismissAnimator::kDuration);
    EXPECT_EQ(driver.visiblePage(), opener.get());
    // The dismissal has to undo the shift and the dimming that the presentation left on the
    // opener.
    EXPECT_EQ(opener->view()->frame(), screen);
    EXPECT_EQ(opener->view()->alpha(), 1);
    EXPECT_EQ(circle->view()->superviewPointer(), nullptr);
}

TEST_F(RuvTransitionDelegateTest, EveryPresentationSharesTheDelegateAndItsAnimators) {
    auto shared = RuvTransitionDelegate::shareInstance();
    EXPECT_EQ(shared->presentAnimator(), nullptr) << "made on first use";
    std::vector<std::shared_ptr<platform::ViewControllerAnimatedTransitioning>> presenters,
        dismissers;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(driver.tap("摄影圈"));
        // 0.31 seconds is just past the single-precision 0.3, so each animation has ended before
        // the next step. Two rounds show that the second one reuses the first one's animators.
        loop().runFor(0.31);
        EXPECT_EQ(opener->opened->transitioningDelegate(), shared);
        presenters.push_back(shared->presentAnimator());
        EXPECT_EQ(driver.visiblePage(), opener->opened.get());
        opener->opened->dismissViewControllerAnimated(true, nullptr);
        loop().runFor(0.31);
        dismissers.push_back(shared->dismissAnimator());
        // If the opener stayed at x = -50, the second round would start from a shifted page.
        EXPECT_EQ(opener->view()->frame(), window->bounds());
    }
    EXPECT_EQ(RuvTransitionDelegate::shareInstance(), shared);
    ASSERT_TRUE(presenters[0]);
    EXPECT_EQ(presenters[0], presenters[1]);
    EXPECT_EQ(dismissers[0], dismissers[1]);
    EXPECT_NE(static_cast<void*>(presenters[0].get()), static_cast<void*>(dismissers[0].get()));
    // The duration does not depend on the context, so null will do here.
    EXPECT_EQ(shared->presentAnimator()->transitionDuration(nullptr), static_cast<double>(0.3f));
}

TEST_F(RuvTransitionDelegateTest, ACancelledDismissalIsNotReportedAsCompleted) {
    auto from = platform::make<CirclePage>();
    auto to = platform::make<CirclePage>();
    auto container = std::make_shared<View>(window->bounds());
    int completed = 0;
    // The callback ignores its flag and counts each call, so a report of a cancelled transition
    // would be counted as well.
    auto context = std::make_shared<platform::TransitionContext>(
        platform::TransitionContextParts{from, to, container, {}, window->bounds()},
        [&](bool) { ++completed; });
    // The animator is a temporary and is gone before the loop runs, so the animation it starts
    // must not depend on it.
    RuvDismissAnimator().animateTransition(context);
    context->cancelInteractiveTransition();
    // One second is well past the animation's end. The count must still be 0, while the returning
    // page's view stays in the container it was put into.
    loop().runFor(1);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(to->view()->superviewPointer(), container.get());
}

}  // namespace
