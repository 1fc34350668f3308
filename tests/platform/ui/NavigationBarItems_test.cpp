#include <gtest/gtest.h>

#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using NavigationBarItemsTest = UiTest;

bool inBar(NavigationBar& bar, const std::shared_ptr<View>& view) {
    return view->superviewPointer() == &bar;
}

TEST_F(NavigationBarItemsTest, CustomViewsSettleInTheBarAndLeaveItWhenReplaced) {
    auto page = make<ViewController>();
    auto first = std::make_shared<Button>(Rect(0, 0, 39, 39));
    auto title = std::make_shared<View>(Rect(0, 0, 100, 30));
    page->navigationItem().setLeftBarButtonItems(
        {BarButtonItem::fixedSpace(-20), BarButtonItem::withCustomView(first)});
    page->navigationItem().setTitleView(title);
    auto nav = make<NavigationController>(page);
    auto window = std::make_shared<Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // The layout pass ends: nothing is left to run once the screen has settled.
    ASSERT_TRUE(loop().runUntilIdle(5.0));
    auto& bar = nav->navigationBar();
    EXPECT_TRUE(inBar(bar, first));
    EXPECT_TRUE(inBar(bar, title));
    EXPECT_EQ(first->frame().origin.x, 8 - 20);

    auto second = std::make_shared<Button>(Rect(0, 0, 39, 39));
    page->navigationItem().setLeftBarButtonItems({BarButtonItem::withCustomView(second)});
    bar.setNeedsLayout();
    ASSERT_TRUE(loop().runUntilIdle(5.0));
    EXPECT_FALSE(inBar(bar, first));
    EXPECT_TRUE(inBar(bar, second));
    EXPECT_TRUE(inBar(bar, title));
}

}  // namespace
}  // namespace platform
