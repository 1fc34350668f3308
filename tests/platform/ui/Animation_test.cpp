/*
 * Checks how animated view changes are applied, timed and recorded. An animation block runs inside
 * the call and sets the final values at once, while the completion waits in the animator until the
 * run loop reaches the end time. The tests therefore look at model values straight after the call,
 * then step the loop to just before and exactly onto the end.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class AnimationTest : public UiTest {
  protected:
    Animator& animator() { return Application::sharedApplication().animator(); }
};

TEST_F(AnimationTest, FinalValuesAtOnceCompletionAfterTheDuration) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<double> completions;
    View::animateWithDuration(
        0.3, [&] { view->setAlpha(0); },
        [&](bool finished) {
            EXPECT_TRUE(finished);
            // Stores the time since the start of the test, so the vector shows both how often the
            // completion ran and when.
            completions.push_back(loop().now() - kStart);
        });
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(animator().pendingCount(), 1u);
    loop().runFor(0.29);
    EXPECT_TRUE(completions.empty());
    loop().runFor(0.01);
    ASSERT_EQ(completions.size(), 1u);
    // Compared with a tolerance because the elapsed time comes from floating-point sums and a
    // subtraction.
    EXPECT_NEAR(completions[0], 0.3, 1e-9);
    EXPECT_EQ(animator().pendingCount(), 0u);
    // A finished animation leaves the pending count but keeps its record, now marked completed.
    ASSERT_EQ(animator().records().size(), 1u);
    EXPECT_TRUE(animator().records()[0].completed);
}

// A view fading out stays in sight, at the alpha it fades from, until the fade ends; a fade in
// and a plain change show at once, and a later plain change ends the fade on the screen.
TEST_F(AnimationTest, AFadeOutShowsItsStartingAlphaUntilItEnds) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    view->setAlpha(0.8);
    View::animateWithDuration(1, [&] { view->setAlpha(0); });
    EXPECT_EQ(view->alpha(), 0);
    EXPECT_EQ(view->presentationAlpha(), 0.8);
    loop().runFor(0.99);
    EXPECT_EQ(view->presentationAlpha(), 0.8);
    loop().runFor(0.01);
    EXPECT_EQ(view->presentationAlpha(), 0);

    View::animateWithDuration(1, [&] { view->setAlpha(1); });
    EXPECT_EQ(view->presentationAlpha(), 1);
    // The fade in has not been run forward, yet this fade out starts from the alpha of 1 that it
    // set.
    View::animateWithDuration(1, [&] { view->setAlpha(0.2); });
    EXPECT_EQ(view->presentationAlpha(), 1);
    view->setAlpha(0.5);
    EXPECT_EQ(view->presentationAlpha(), 0.5);

    // On a window, the fading view is in sight for the screen, and no longer shown for touches.
    auto window = std::make_shared<Window>();
    window->makeKeyAndVisible();
    window->addSubview(view);
    View::animateWithDuration(1, [&] { view->setAlpha(0); });
    EXPECT_TRUE(Driver::isInSight(*view));
    EXPECT_FALSE(Driver::isShown(*view));
    loop().runFor(1);
    EXPECT_FALSE(Driver::isInSight(*view));
}

TEST_F(AnimationTest, DelaysOptionsSpringsAndTransitionsAreRecorded) {
    auto view = std::make_shared<View>(Rect(0, 0, 10, 10));
    std::vector<std::string> order;
    // Ends at 0.5 delay + 0.25 duration = 0.75 seconds, after the spring started below, which ends
    // at 0.5. Completions follow end times and not the order of the calls.
    View::animateWithDuration(
        0.25, 0.5, animation_options::CurveMask & (7 << 16),
        [&] {
            view->setFrame({0, 100, 10, 10});
        },
        [&](bool) { order.push_back("delayed"); });
    View::animateWithDuration(
        0.5, 0, 0.6, 0.5, 0,
        [&] {
            view->setCenter({5, 5});
        },
        [&](bool) { order.push_back("spring"); });
    View::transitionWithView(
        view, 0.5, animation_options::TransitionCrossDissolve,
        [&] { view->setHidden(!view->isHidden()); }, nullptr);
    View::animateWithDuration(
        0, [&] { order.push_back("zero ran its block"); }, [&](bool) { order.push_back("zero"); });
    EXPECT_TRUE(view->isHidden());
    EXPECT_EQ(order, std::vector<std::string>{"zero ran its block"});
    // Even with a duration of zero the completion does not run inside the call; it needs a turn of
    // the loop, though no time has to pass.
    loop().runFor(0);
    EXPECT_EQ(order, (std::vector<std::string>{"zero ran its block", "zero"}));
    loop().runFor(0.5);
    EXPECT_EQ(order, (std::vector<std::string>{"zero ran its block", "zero", "spring"}));
    loop().runFor(0.25);
    EXPECT_EQ(order.back(), "delayed");

    // Records stand in the order of the calls, whatever order the animations ended in: delayed,
    // spring, transition, zero.
    const auto& records = animator().records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].delay, 0.5);
    EXPECT_EQ(records[0].options, 7u << 16);
    EXPECT_EQ(records[1].kind, AnimationRecord::Kind::Spring);
    EXPECT_EQ(records[1].damping, 0.6);
    EXPECT_EQ(records[2].kind, AnimationRecord::Kind::Transition);
    EXPECT_TRUE(records[2].view.refersTo(view.get()));
    EXPECT_EQ(records[2].options, animation_options::TransitionCrossDissolve);
}

TEST_F(AnimationTest, CompletionsOfADroppedApplicationNeverRun) {
    bool ran = false;
    View::animateWithDuration(
        1, [] {}, [&](bool) { ran = true; });
    SharedInstances::resetAll();
    // The loop gets the test's clock again after the reset, and is then run for 2 seconds, past
    // the animation's end at 1.
    RunLoop::main().setClock(clock);
    loop().runFor(2);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace platform
