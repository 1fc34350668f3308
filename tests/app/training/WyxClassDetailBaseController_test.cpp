// The online pages' bases: the container takes the module's blue, the tab page base's back
// button closes the presentation at the root of its stack and pops above it, and a page pushed
// through the base hides the bottom bar.
#include "app/training/online/WyxClassDetailBaseController.h"

#include <gtest/gtest.h>

#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/TabBarController.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

class WyxClassDetailBaseTest : public training::test::TrainingPageFixture {};

TEST_F(WyxClassDetailBaseTest, BackAtTheRootDismissesAndAboveItPopsAndAPushHidesTheBottomBar) {
    auto tab = platform::make<WyxClassDetailBaseController>();
    auto container = platform::make<WyxOnlineRevNavigationController>(tab);
    EXPECT_EQ(container->navigationBar().barTintColor(), platform::Color::fromRGB255(3, 169, 244));
    auto tabs = platform::make<platform::TabBarController>();
    tabs->setViewControllers({container}, false);
    root->presentViewController(tabs, false, nullptr);
    advance();
    ASSERT_EQ(presented(), tabs);

    auto above = platform::make<WyxClassDetailBaseController>();
    tab->pushViewController(above, false);
    advance();
    EXPECT_TRUE(above->hidesBottomBarWhenPushed());
    EXPECT_EQ(container->topViewController(), above.get());
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_EQ(container->topViewController(), tab.get());
    EXPECT_EQ(presented(), tabs);

    // The root of the tab has the back button too, and it closes the whole tab bar.
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_FALSE(presented());
}

}  // namespace
