// A scroll view's own pan: a finger's drag moves the content along the axes it scrolls on, a
// sideways swipe over a list that scrolls up and down still reaches the navigation controller's
// back swipe, and a sideways-paging view takes the swipe from the edge unless its pan waits for
// the back swipe to fail.
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ScrollViewPanGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class ScrollViewPanTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        nav = make<NavigationController>(make<ViewController>());
        page = make<ViewController>();
        nav->pushViewController(page, false);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
        const Rect bounds = page->view()->bounds();
        scroll = std::make_shared<ScrollView>(bounds);
        page->view()->addSubview(scroll);
    }
    // Content taller than the view (a list), or two pages wide and paging.
    void makeList() { scroll->setContentSize({scroll->bounds().width(), 3000}); }
    void makePager() {
        scroll->setPagingEnabled(true);
        scroll->setContentSize({scroll->bounds().width() * 2, scroll->bounds().height()});
    }
    std::size_t pagesAfterSwipe() {
        driver.swipeBack();
        loop().runFor(ViewController::kTransitionDuration);
        return nav->viewControllers().size();
    }

    Driver driver;
    std::shared_ptr<Window> window;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<ScrollView> scroll;
};

TEST_F(ScrollViewPanTest, EveryScrollViewHasItsOwnPanAmongItsRecognizers) {
    auto pan = scroll->panGestureRecognizer();
    ASSERT_TRUE(pan);
    EXPECT_EQ(pan->view(), scroll.get());
    ASSERT_EQ(scroll->gestureRecognizers().size(), 1u);
    EXPECT_EQ(scroll->gestureRecognizers().front(), pan);
    EXPECT_NE(ScrollView().panGestureRecognizer(), nullptr);
}

TEST_F(ScrollViewPanTest, AFingerDragsTheContentAlongTheAxesItScrollsOn) {
    makeList();
    const Point middle = scroll->convertPoint_toView(scroll->bounds().center(), nullptr);
    ASSERT_TRUE(driver.touchDownAt(middle));
    ASSERT_TRUE(driver.touchMove({middle.x, middle.y - 120}));
    EXPECT_TRUE(scroll->isDragging());
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 120}));
    ASSERT_TRUE(driver.touchMove({middle.x, middle.y - 200}));
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 200}));
    ASSERT_TRUE(driver.touchUp());
    EXPECT_FALSE(scroll->isDragging());
    loop().runFor(ScrollView::kDecelerationDuration);
    EXPECT_EQ(scroll->contentOffset(), (Point{0, 200}));
    // Sideways the list does not scroll: its pan stays out of it.
    auto* pan = dynamic_cast<ScrollViewPanGestureRecognizer*>(scroll->panGestureRecognizer().get());
    ASSERT_NE(pan, nullptr);
    EXPECT_TRUE(pan->scrollsAlong({0, -30}));
    EXPECT_FALSE(pan->scrollsAlong({-30, 5}));
    EXPECT_TRUE(pan->scrollsAlong({}));
    scroll->setScrollEnabled(false);
    EXPECT_FALSE(pan->scrollsAlong({0, -30}));
}

TEST_F(ScrollViewPanTest, APagerFollowsASwipeToItsNextPage) {
    makePager();
    ASSERT_TRUE(driver.panView(scroll, {-200, 0}));
    loop().runFor(ScrollView::kDecelerationDuration);
    EXPECT_EQ(scroll->contentOffset(), (Point{scroll->bounds().width(), 0}));
}

TEST_F(ScrollViewPanTest, TheBackSwipeOverAListGoesBackAndOverAPagerOnlyWhenItWaits) {
    struct Case {
        const char* name;
        bool pager;
        bool waits;
        std::size_t pagesAfter;
    } cases[] = {
        {"a list", false, false, 1},
        {"a pager", true, false, 2},
        {"a pager that waits for the back swipe", true, true, 1},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.pager) {
            makePager();
        } else {
            makeList();
        }
        if (c.waits)
            scroll->panGestureRecognizer()->requireGestureRecognizerToFail(
                nav->interactivePopGestureRecognizer());
        EXPECT_EQ(pagesAfterSwipe(), c.pagesAfter) << c.name;
        EXPECT_EQ(scroll->contentOffset(), (Point{})) << c.name;
        EXPECT_FALSE(scroll->isDragging()) << c.name;
    }
}

}  // namespace
}  // namespace platform
