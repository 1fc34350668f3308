/*
 * Drives presentations, navigation pushes and pops, and the back swipe on the virtual clock,
 * checking who animates them and in which order the pages hear of it. A delegate hands out one
 * slide animator, which keeps the context it was given and ends the transition from its
 * animation's completion. Pages write their appearance calls to a shared log, which the tests
 * empty stage by stage. Show the root page first: that also clears its own appearance calls from
 * the log.
 */
#include <gtest/gtest.h>

#include "PageLog.h"
#include "UiTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TransitionContext.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// Moves the coming view in from the right over its own duration and notes what it was given.
class SlideAnimator : public ViewControllerAnimatedTransitioning {
  public:
    // Longer than the platform's usual transition, so a test can tell whose time counts.
    double duration = 0.5;
    // Keeps the latest context alive after its transition has ended, so tests can still read it;
    // the next transition replaces it.
    std::shared_ptr<TransitionContext> seen;
    std::vector<bool> ended;

    double transitionDuration(const TransitionContext*) override { return duration; }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override {
        seen = context;
        auto to = context->viewControllerForKey(TransitionContextKey::To);
        const Rect final = context->finalFrameForViewController(to);
        auto view = context->viewForKey(TransitionContextKey::To);
        // The start frame has to be set before the animation block moves the view to its final
        // frame. With a width of 375 the view starts at x = 375, just past the right edge.
        view->setFrame(final.offsetBy(final.width(), 0));
        context->containerView().addSubview(view);
        // The completion holds the context until the slide is over and then reports the outcome.
        // Without that call the transition would stay open and the pages would not get their "did"
        // calls.
        View::animateWithDuration(
            duration, [view, final] { view->setFrame(final); },
            [context](bool) { context->completeTransition(!context->transitionWasCancelled()); });
    }
    void animationEnded(bool completed) override { ended.push_back(completed); }
};

// Serves both as a page's transitioning delegate and as a navigation delegate. Both roles return
// the same animator, and the list of questions shows which role was asked and how often.
class Animators : public ViewControllerTransitioningDelegate, public NavigationControllerDelegate {
  public:
    std::shared_ptr<SlideAnimator> slide = std::make_shared<SlideAnimator>();
    Log asked;
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForPresentedController(
        ViewController&, ViewController&, ViewController&) override {
        asked.push_back("present");
        return slide;
    }
    std::shared_ptr<ViewControllerAnimatedTransitioning> animationControllerForDismissedController(
        ViewController&) override {
        asked.push_back("dismiss");
        return slide;
    }
    std::shared_ptr<ViewControllerAnimatedTransitioning>
    navigationController_animationControllerForOperation(NavigationController&,
                                                         NavigationControllerOperation op,
                                                         ViewController&,
                                                         ViewController&) override {
        asked.push_back(op == NavigationControllerOperation::Push ? "push" : "pop");
        return slide;
    }
};

class TransitionsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
    }
    std::shared_ptr<LogPage> page(const std::string& name) { return make<LogPage>(name, log); }
    // Empties the log as it reads it, so each comparison covers just what happened since the one
    // before.
    Log take() {
        Log taken = *log;
        log->clear();
        return taken;
    }
    // Runs the root's appearance to its end and drops those entries, so a test begins with an
    // empty log.
    void show(const std::shared_ptr<ViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
        take();
    }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Window> window;
    std::shared_ptr<Animators> animators = std::make_shared<Animators>();
};

TEST_F(TransitionsTest, APresentationAndItsDismissalRunOnTheAnimatorsTime) {
    auto below = page("A");
    show(below);
    auto top = page("B");
    top->setTransitioningDelegate(animators);
    bool presented = false;
    below->presentViewController(top, true, [&] { presented = true; });
    ASSERT_TRUE(animators->slide->seen);
    // Belongs to the presentation only. The dismissal puts a new context into the animator, so the
    // checks after it read the animator's pointer again.
    const auto& context = *animators->slide->seen;
    EXPECT_EQ(context.viewControllerForKey(TransitionContextKey::From), below.get());
    EXPECT_EQ(context.viewControllerForKey(TransitionContextKey::To), top.get());
    EXPECT_EQ(&context.containerView(), window.get());
    EXPECT_EQ(context.finalFrameForViewController(top.get()), window->bounds());
    // The page that is leaving has no final place, so its frame is empty.
    EXPECT_EQ(context.finalFrameForViewController(below.get()), Rect());
    EXPECT_EQ(take(), (Log{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"}));

    // Longer than the platform's own 0.3 s: only the animator's completion ends it.
    loop().runFor(0.4);
    EXPECT_FALSE(presented);
    EXPECT_TRUE(top->isBeingPresented());
    // 0.4 + 0.1 reaches the animator's 0.5, so its completion runs within this step.
    loop().runFor(0.1);
    EXPECT_TRUE(presented);
    EXPECT_EQ(take(), (Log{"A.viewDidDisappear", "B.viewDidAppear"}));
    EXPECT_EQ(top->view()->frame(), window->bounds());
    // The covered page's view is taken out of the window once the presentation is complete.
    EXPECT_EQ(below->view()->superviewPointer(), nullptr);

    top->dismissViewControllerAnimated(true, nullptr);
    EXPECT_EQ(animators->slide->seen->viewControllerForKey(TransitionContextKey::From), top.get());
    // For a dismissal the page below is the coming one, so the animator itself adds its view to
    // the window, at once and before any time has passed.
    EXPECT_EQ(below->view()->superviewPointer(), window.get()) << "the animator put it back";
    loop().runFor(0.5);
    EXPECT_EQ(take(), (Log{"B.viewWillDisappear", "A.viewWillAppear", "B.viewDidDisappear",
                           "A.viewDidAppear"}));
    EXPECT_EQ(top->view()->superviewPointer(), nullptr);
    EXPECT_EQ(below->presentedViewController(), nullptr);
    EXPECT_EQ(animators->asked, (Log{"present", "dismiss"}));
    EXPECT_EQ(animators->slide->ended, (std::vector<bool>{true, true}));
}

// The delegate is set just as before; only the animated flag differs, and the page below must
// still end up back in the window.
TEST_F(TransitionsTest, WithoutAnimationTheDelegateIsNotAsked) {
    auto below = page("A");
    show(below);
    auto top = page("B");
    top->setTransitioningDelegate(animators);
    below->presentViewController(top, false, nullptr);
    loop().runUntilIdle();
    top->dismissViewControllerAnimated(false, nullptr);
    loop().runUntilIdle();
    EXPECT_TRUE(animators->asked.empty());
    EXPECT_EQ(below->view()->window(), window.get());
}

TEST_F(TransitionsTest, ANavigationDelegatesAnimatorPushesAndPops) {
    auto a = page("A");
    auto nav = make<NavigationController>(a);
    nav->setDelegate(animators);
    show(nav);
    auto b = page("B");
    nav->pushViewController(b, true);
    // A push happens inside the controller's own view, unlike a presentation, which uses the
    // window.
    EXPECT_EQ(&animators->slide->seen->containerView(), nav->view().get());
    EXPECT_EQ(animators->slide->seen->finalFrameForViewController(b.get()), nav->contentFrame());
    loop().runFor(0.5);
    EXPECT_EQ(take(), (Log{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear",
                           "B.didMoveToParent", "A.viewDidDisappear", "B.viewDidAppear"}));
    const auto& subs = nav->view()->subviews();
    // The first page's view is gone after the push, which leaves the new page and the bar. The
    // animator adds the page on top of the container, yet it has to end up below the bar.
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_EQ(subs[0], b->view()) << "under the bar";

    nav->popViewControllerAnimated(true);
    loop().runFor(0.5);
    // The page leaves its parent before its last call, so it already finds no navigation
    // controller in viewDidDisappear.
    EXPECT_EQ(take(),
              (Log{"B.viewWillDisappear (popped)", "A.viewWillAppear", "B.didMoveToNoParent",
                   "B.viewDidDisappear (no nav)", "A.viewDidAppear"}));
    EXPECT_EQ(animators->asked, (Log{"push", "pop"}));
    // Not animated: the plain change.
    nav->pushViewController(page("C"), false);
    EXPECT_EQ(animators->asked.size(), 2u);
}

// Answers the back swipe's should-begin as a page that took over its delegate.
class SwipeAnswers : public GestureRecognizerDelegate {
  public:
    bool begin = true;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begin; }
};

TEST_F(TransitionsTest, TheBackSwipe) {
    struct Case {
        const char* name;
        int pages;
        int delegate;  // 0 the controller's own, 1 one that refuses, 2 one that allows
        // With 0 the driver's own default distance applies, which is enough to pop. 150 is less
        // than half of 375 (187.5), so the page slides back.
        double distance;
        bool enabled;
        // Tells whether the swipe began, not whether it popped: the short swipe begins and still
        // leaves both pages in place.
        bool swiped;
        std::size_t pagesAfter;
    } cases[] = {
        {"over a pushed page", 2, 0, 0, true, true, 1},
        {"short of half the width", 2, 0, 150, true, true, 2},
        {"over the root", 1, 0, 0, true, false, 1},
        {"switched off", 2, 0, 0, false, false, 2},
        {"a delegate refuses", 2, 1, 0, true, false, 2},
        {"a delegate allows it over the root", 1, 2, 0, true, true, 1},
    };
    for (const auto& c : cases) {
        // SetUp runs once per test, not per case, so each case resets the shared state and
        // installs the clock again by hand.
        SharedInstances::resetAll();
        RunLoop::main().setClock(clock);
        window = std::make_shared<Window>();
        auto nav = make<NavigationController>(page("A"));
        for (int i = 1; i < c.pages; ++i) nav->pushViewController(page("P"), false);
        show(nav);
        auto swipe = nav->interactivePopGestureRecognizer();
        ASSERT_EQ(swipe->view(), nav->view().get());
        auto answers = std::make_shared<SwipeAnswers>();
        answers->begin = c.delegate == 2;
        // For 0 the controller's own delegate stays in place, and that one refuses the swipe over
        // the root.
        if (c.delegate) swipe->setDelegate(answers);
        swipe->setEnabled(c.enabled);
        int extra = 0;
        swipe->addTarget(answers.get(), [&](GestureRecognizer& g) {
            if (g.state() == GestureRecognizerState::Began) ++extra;
        });
        EXPECT_EQ(static_cast<bool>(Driver().swipeBack(c.distance)), c.swiped) << c.name;
        // Lets the pop or the slide back finish before the pages are counted. Even when a delegate
        // allows the swipe over the root, the root stays.
        loop().runFor(ViewController::kTransitionDuration);
        EXPECT_EQ(nav->viewControllers().size(), c.pagesAfter) << c.name;
        EXPECT_EQ(extra, c.swiped ? 1 : 0) << c.name;
    }
}

}  // namespace
}  // namespace platform
