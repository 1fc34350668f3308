/*
 * Puts one 375 by 200 scroll view into a visible window and moves it with a Driver that plays the
 * finger. A listener turns the delegate calls into strings, so a test can compare a whole gesture
 * in order: drag, lift, deceleration, rest. The run loop is watched alongside: a drag switches it
 * to tracking mode, and default mode has to return when the content rests, when a lift needs no
 * deceleration, or when the view is destroyed. Tests run the loop for a set time between checks to
 * see the stages of one gesture.
 */
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Driver.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// The cast drops the fraction toward zero, so 37.9 is written as 37 and -0.5 as 0. Two offsets
// less than a point apart can therefore give the same event.
std::string pointText(Point p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
}

class ScrollViewListener : public ScrollViewDelegate {
  public:
    std::vector<std::string> events;
    std::shared_ptr<View> zoomed;
    // The offset is read during the call, so an entry holds the position at that step and not
    // where the content ended up.
    void scrollViewDidScroll(ScrollView& v) override {
        events.push_back("scroll " + pointText(v.contentOffset()));
    }
    void scrollViewWillBeginDragging(ScrollView&) override { events.push_back("begin drag"); }
    // The target could be changed through its reference. It is only recorded here, so the view
    // keeps the resting place it worked out itself.
    void scrollViewWillEndDragging(ScrollView&, Point velocity, Point& target) override {
        events.push_back("will end " + pointText(velocity) + " to " + pointText(target));
    }
    // The state is asked during the call, so a plain "end drag" in an expected list also proves
    // that the view stopped counting as dragged before it told its listener.
    void scrollViewDidEndDragging(ScrollView& v, bool decelerate) override {
        events.push_back(std::string("end drag") + (decelerate ? " decelerating" : "") +
                         (v.isDragging() ? " still dragging" : ""));
    }
    void scrollViewWillBeginDecelerating(ScrollView&) override { events.push_back("decelerate"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { events.push_back("rest"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override {
        events.push_back("animation end");
    }
    // Null until a test assigns a view, which leaves the scroll view with nothing to zoom.
    std::shared_ptr<View> viewForZoomingInScrollView(ScrollView&) override { return zoomed; }
    void scrollViewDidZoom(ScrollView& v) override {
        events.push_back("zoom " + std::to_string(v.zoomScale()));
    }
};

class ScrollViewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<ViewController>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        listener = std::make_shared<ScrollViewListener>();
        scroll = std::make_shared<ScrollView>(Rect(0, 0, 375, 200));
        scroll->setDelegate(listener);
        page->view()->addSubview(scroll);
    }

    std::shared_ptr<Window> window;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<ScrollViewListener> listener;
    std::shared_ptr<ScrollView> scroll;
    Driver driver;
};

TEST_F(ScrollViewTest, ADragHoldsDefaultModeWorkUntilTheContentRests) {
    scroll->setContentSize({375, 1000});
    int posted = 0;
    int common = 0;
    int plain = 0;
    // The last argument lets this timer fire in tracking mode too: over the same three seconds of
    // dragging it counts 3 while the plain timer stays at 0.
    auto commonTimer = loop().scheduleTimer(
        1, true, [&](Timer&) { ++common; }, true);
    auto plainTimer = loop().scheduleTimer(1, true, [&](Timer&) { ++plain; });
    // The finger stays down after this call. The driver moves in four equal steps, so 100 points
    // arrive as offsets 25, 50, 75 and 100.
    ASSERT_TRUE(driver.drag(scroll, {0, 100}));
    EXPECT_EQ(loop().mode(), RunLoopMode::Tracking);
    EXPECT_TRUE(scroll->isDragging());
    // Due after half a second but still held after three, because the drag keeps the loop out of
    // default mode. It runs once when that mode returns.
    loop().postAfterInDefaultMode(0.5, [&] { ++posted; });
    loop().runFor(3);
    EXPECT_EQ(posted, 0);
    EXPECT_EQ(plain, 0);
    EXPECT_EQ(common, 3);

    // Lifted with speed: the content rests where it is, and the end of its deceleration gives
    // the default mode back.
    ASSERT_TRUE(driver.endDrag(scroll, {0, 300}));
    EXPECT_EQ(loop().mode(), RunLoopMode::Tracking);
    EXPECT_FALSE(scroll->isDragging());
    EXPECT_TRUE(scroll->isDecelerating());
    loop().runFor(ScrollView::kDecelerationDuration);
    EXPECT_EQ(loop().mode(), RunLoopMode::Default);
    EXPECT_EQ(posted, 1);
    // The target equals the current offset: without paging, the velocity of 300 starts a
    // deceleration but carries the content no further than 0,100.
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"begin drag", "scroll 0,25", "scroll 0,50", "scroll 0,75",
                                        "scroll 0,100", "will end 0,300 to 0,100",
                                        "end drag decelerating", "decelerate", "rest"}));

    // Lifted still inside the content: nothing decelerates, the mode returns at once.
    listener->events.clear();
    // Starts from offset 100 and ends at 120, well inside the range of 0 to 800, so there is no
    // edge to return to and no speed to lose.
    ASSERT_TRUE(driver.swipe(scroll, {0, 20}));
    EXPECT_EQ(loop().mode(), RunLoopMode::Default);
    EXPECT_EQ(listener->events.back(), "end drag");
    // Both timers repeat and their callbacks hold references to local counters, so they must be
    // stopped before the test returns.
    commonTimer->invalidate();
    plainTimer->invalidate();
}

TEST_F(ScrollViewTest, ReleasedContentRestsInsideItsEdgesOrOnAPage) {
    // A case separates the offset under the finger from the one after the lift, since bouncing may
    // pass an edge that the resting place may not.
    struct Case {
        const char* name;
        bool paging;
        bool bounces;
        Size content;
        EdgeInsets inset;
        Point start;
        Point drag;
        Point velocity;
        Point whileDragged;
        Point rest;
    };
    // The resting range runs from minus the top inset to content minus viewport: 1000 - 200 gives
    // 800, and an inset of 54 lowers the start to -54. A page is 375 wide, so 200 rounds up to
    // page 1 and 525 (1.4 pages) back down to it. With speed the direction decides: 415 would
    // round to 375 but goes on to 750. Offset 1050 would round to page 3, but the last page starts
    // at 1125 - 375 = 750.
    const Case cases[] = {
        {"pulled down past the top",
         false,
         true,
         {375, 1000},
         {},
         {0, 0},
         {0, -80},
         {},
         {0, -80},
         {0, 0}},
        {"pulled past the top into an inset",
         false,
         true,
         {375, 1000},
         {54, 0, 0, 0},
         {0, 0},
         {0, -80},
         {},
         {0, -80},
         {0, -54}},
        {"pushed past the end",
         false,
         true,
         {375, 1000},
         {},
         {0, 700},
         {0, 200},
         {},
         {0, 900},
         {0, 800}},
        {"no bouncing stops at the edge",
         false,
         false,
         {375, 1000},
         {},
         {0, 0},
         {0, -80},
         {},
         {0, 0},
         {0, 0}},
        {"short content does not move",
         false,
         true,
         {375, 100},
         {},
         {0, 0},
         {0, 50},
         {},
         {0, 0},
         {0, 0}},
        {"paging rounds to the nearer page",
         true,
         true,
         {1125, 200},
         {},
         {0, 0},
         {200, 0},
         {},
         {200, 0},
         {375, 0}},
        {"paging stays short of half a page",
         true,
         true,
         {1125, 200},
         {},
         {375, 0},
         {150, 0},
         {},
         {525, 0},
         {375, 0}},
        {"a flick takes the next page",
         true,
         true,
         {1125, 200},
         {},
         {375, 0},
         {40, 0},
         {500, 0},
         {415, 0},
         {750, 0}},
        {"a flick back takes the page before",
         true,
         true,
         {1125, 200},
         {},
         {375, 0},
         {-40, 0},
         {-500, 0},
         {335, 0},
         {0, 0}},
        {"no page past the last",
         true,
         true,
         {1125, 200},
         {},
         {750, 0},
         {300, 0},
         {},
         {1050, 0},
         {750, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same scroll view serves every case, so each property a case depends on is set again
        // and nothing carries over from the one before.
        scroll->setPagingEnabled(c.paging);
        scroll->setBounces(c.bounces);
        scroll->setContentSize(c.content);
        scroll->setContentInset(c.inset);
        scroll->setContentOffset(c.start);
        ASSERT_TRUE(driver.drag(scroll, c.drag));
        EXPECT_EQ(scroll->contentOffset(), c.whileDragged);
        ASSERT_TRUE(driver.endDrag(scroll, c.velocity));
        // The offset is already the final one right after the lift; running the loop afterwards
        // only finishes the deceleration and frees the mode for the next case.
        EXPECT_EQ(scroll->contentOffset(), c.rest);
        loop().runFor(1);
        EXPECT_EQ(loop().mode(), RunLoopMode::Default);
    }
}

TEST_F(ScrollViewTest, ScrollToPageAndAnimatedOffsetsTellTheListener) {
    scroll->setPagingEnabled(true);
    scroll->setContentSize({375 * 3, 200});
    ASSERT_TRUE(driver.scrollToPage(scroll, 2));
    EXPECT_EQ(scroll->contentOffset(), Point(750, 0));
    // Three pages are numbered 0 to 2, so page 3 is refused.
    EXPECT_FALSE(driver.scrollToPage(scroll, 3));
    loop().runFor(1);

    listener->events.clear();
    scroll->setContentOffset({375, 0}, true);
    // An animated change reports its final offset at once with a single scroll event; only the end
    // of the animation waits for the loop.
    EXPECT_EQ(scroll->contentOffset(), Point(375, 0));
    EXPECT_EQ(listener->events, std::vector<std::string>{"scroll 375,0"});
    loop().runFor(ScrollView::kScrollAnimationDuration);
    EXPECT_EQ(listener->events.back(), "animation end");

    // The same offset again scrolls nothing, but observers of the offset hear of it.
    int observed = 0;
    scroll->contentOffsetObservable().observe(
        scroll, [&](const Point&, const std::optional<Point>&) { ++observed; });
    listener->events.clear();
    scroll->setContentOffset({375, 0});
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(observed, 1);
}

TEST_F(ScrollViewTest, ContentSizeIsObservedAndZoomScalesTheZoomingView) {
    std::vector<double> heights;
    // The trailing true asks for a call with the current value on registration, which is where the
    // leading 0 in the heights comes from.
    scroll->contentSizeObservable().observe(
        scroll,
        [&](const Size& size, const std::optional<Size>&) { heights.push_back(size.height); },
        true);
    scroll->setContentSize({375, 500});
    EXPECT_EQ(heights, (std::vector<double>{0, 500}));

    // No zooming view: nothing happens.
    scroll->setMaximumZoomScale(3);
    scroll->setZoomScale(2);
    EXPECT_EQ(scroll->zoomScale(), 1);
    listener->zoomed = std::make_shared<View>(Rect(0, 0, 375, 200));
    scroll->addSubview(listener->zoomed);
    // Clamped to the maximum of 3. The content size then follows the zoomed view, 375 x 3 by 200 x
    // 3, and replaces the 375 by 500 set earlier.
    scroll->setZoomScale(5);
    EXPECT_EQ(scroll->zoomScale(), 3);
    EXPECT_EQ(scroll->contentSize(), Size(1125, 600));
    EXPECT_EQ(listener->zoomed->frame(), Rect(0, 0, 1125, 600));
    EXPECT_EQ(listener->events.back(), "zoom 3.000000");
}

TEST_F(ScrollViewTest, AHiddenOrLockedScrollViewIsNotDragged) {
    scroll->setContentSize({375, 1000});
    scroll->setScrollEnabled(false);
    EXPECT_FALSE(driver.drag(scroll, {0, 50}));
    EXPECT_EQ(loop().mode(), RunLoopMode::Default);
    // Scrolling is enabled again first, so that the second refusal can come only from the view
    // being hidden.
    scroll->setScrollEnabled(true);
    scroll->setHidden(true);
    EXPECT_FALSE(driver.drag(scroll, {0, 50}));
    EXPECT_EQ(scroll->contentOffset(), Point(0, 0));
    EXPECT_FALSE(driver.endDrag(scroll));
}

TEST_F(ScrollViewTest, AScrollViewReleasedMidDragGivesTheDefaultModeBack) {
    scroll->setContentSize({375, 1000});
    ASSERT_TRUE(driver.drag(scroll, {0, 50}));
    // The superview and the fixture both let go of the view while the finger is still down, so no
    // lift will ever end this drag.
    scroll->removeFromSuperview();
    scroll.reset();
    EXPECT_EQ(loop().mode(), RunLoopMode::Default);
}

}  // namespace
}  // namespace platform
