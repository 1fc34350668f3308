/*
 * Checks on the virtual clock that a navigation controller's toolbar follows the page on top of
 * its stack, and that a layer remembers an animation by key only while it runs. The fixture
 * supplies a key window, which the toolbar test fills with a controller and the layer test leaves
 * unused. Time moves only when a test runs the loop or advances the clock.
 */
#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/BasicAnimation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Toolbar.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// The navigation toolbar and the layer animations a picker's grid uses.
class BarsAndLayersTest : public UiTest {
  protected:
    // The base set-up goes first, because it resets the shared instances and installs the clock;
    // the window is made on that fresh state.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        window->makeKeyAndVisible();
    }
    std::shared_ptr<Window> window;
};

TEST_F(BarsAndLayersTest, TheNavigationToolbarShowsTheTopPagesItems) {
    auto top = make<ViewController>();
    int pressed = 0;
    auto item = std::make_shared<BarButtonItem>();
    item->setTitle("全选");
    item->setHandler([&](BarButtonItem&) { ++pressed; });
    top->setToolbarItems({item});
    auto nav = make<NavigationController>(make<ViewController>());
    window->setRootViewController(nav);
    loop().runFor(1);
    EXPECT_TRUE(nav->isToolbarHidden());
    nav->setToolbarHidden(false, true);
    EXPECT_FALSE(nav->toolbar().isHidden());
    // The bar lies along the bottom edge of a 375 by 667 screen.
    EXPECT_EQ(nav->toolbar().frame(), (Rect{0, 667 - Toolbar::kHeight, 375, Toolbar::kHeight}));
    // The root page has no toolbar items, so the visible bar stays empty until the push brings in
    // the items of the new top page.
    EXPECT_TRUE(nav->toolbar().items().empty());
    nav->pushViewController(top, false);
    loop().runFor(1);
    ASSERT_EQ(nav->toolbar().items().size(), 1u);
    EXPECT_TRUE(nav->toolbar().items()[0]->sendAction());
    EXPECT_EQ(pressed, 1);
    nav->setToolbarHidden(true, false);
    EXPECT_TRUE(nav->toolbar().isHidden());
}

TEST_F(BarsAndLayersTest, ALayerRecordsItsAnimationsUntilTheyEnd) {
    auto view = std::make_shared<View>(Rect{10, 10, 100, 40});
    auto shake = BasicAnimation::animationWithKeyPath("position");
    shake->setDuration(0.06);
    shake->setAutoreverses(true);
    shake->setRepeatCount(4);
    // 0.06 there and 0.06 back, four times over: 0.12 * 4 = 0.48.
    EXPECT_DOUBLE_EQ(shake->totalDuration(), 0.48);
    view->layer().addAnimation(shake, "shake");
    EXPECT_EQ(view->layer().animationForKey("shake"), shake);
    // The model value stays where it was.
    EXPECT_EQ(view->layer().position(), (Point{60, 30}));
    clock->advance(0.5);
    EXPECT_EQ(view->layer().animationForKey("shake"), nullptr);
    // The list of added animations is a history: the entry stays after the lookup by key has
    // stopped finding it.
    ASSERT_EQ(view->layer().addedAnimations().size(), 1u);
    EXPECT_EQ(view->layer().addedAnimations()[0].key, "shake");
}

}  // namespace
}  // namespace platform
