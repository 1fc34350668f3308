/*
 * Drives ZoneMenuManager with a drawer on screen and checks that it holds the circle and category
 * context and passes menu, search and pop requests on to that drawer. SetUp registers the drawer;
 * a test then acts through the shared manager, runs settle() to let motions end, and inspects the
 * drawer, the navigation stack or the screen text. The manager does not keep the drawer alive, and
 * its requests do nothing once the drawer is gone.
 */
#include "app/community/ZoneMenuManager.h"

#include <gtest/gtest.h>

#include "CircleDrawerPages.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"

namespace {

using platform::DrawerSide;
using MenuManagerText = ZoneMenuManager::Text;

class ZoneMenuManagerTest : public CircleDrawerTest {
  protected:
    void SetUp() override {
        CircleDrawerTest::SetUp();
        // The drawer belongs to the base fixture, so the base setup has to run before it is handed
        // over.
        ZoneMenuManager::shared()->setMenuController(drawer);
    }
    // Opens the drawer's menu and lets the motion end.
    void openMenu() {
        drawer->openDrawerSide(DrawerSide::Right, false, nullptr);
        settle();
        // A failed ASSERT leaves just this helper, and the calling test goes on.
        ASSERT_EQ(drawer->openSide(), DrawerSide::Right);
    }
};

TEST_F(ZoneMenuManagerTest, TheContextKeepsItsFieldsUntilReset) {
    auto context = ZoneMenuManager::shared();
    // The second member is an optional of an optional: a present but empty inner value means that
    // the category was unset before the change.
    std::vector<std::pair<MenuManagerText, std::optional<MenuManagerText>>> seen;
    auto token = context->categoryIdObservable().observe(
        [&](const MenuManagerText& now, const std::optional<MenuManagerText>& before) {
            seen.emplace_back(now, before);
        });
    context->setCircleId(std::string("c-17"));
    context->setCircleName(std::string("青年干部班"));
    context->setCategoryId(std::string("cat-2"));
    context->setCategoryName(std::string("学习心得"));
    context->setCategoryId(std::nullopt);
    EXPECT_EQ(ZoneMenuManager::shared(), context);
    EXPECT_EQ(context->circleId(), "c-17");
    EXPECT_EQ(context->circleName(), "青年干部班");
    EXPECT_EQ(context->categoryName(), "学习心得");
    EXPECT_EQ(context->categoryId(), std::nullopt);
    // Two of the five setter calls change the category id, and just those two are reported.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], (std::pair<MenuManagerText, std::optional<MenuManagerText>>{
                           "cat-2", MenuManagerText()}));
    EXPECT_EQ(seen[1], (std::pair<MenuManagerText, std::optional<MenuManagerText>>{
                           MenuManagerText(), MenuManagerText("cat-2")}));
    // Removed while this instance is still the shared one; the reset below replaces it.
    context->categoryIdObservable().removeObserver(token);

    platform::SharedInstances::resetAll();
    auto fresh = ZoneMenuManager::shared();
    EXPECT_NE(fresh, context);
    EXPECT_EQ(fresh->circleId(), std::nullopt);
    EXPECT_EQ(fresh->categoryId(), std::nullopt);
    EXPECT_EQ(fresh->menuController(), nullptr);
}

TEST_F(ZoneMenuManagerTest, ShowRightMenuOpensTheDrawersMenuAnimated) {
    auto& animator = platform::Application::sharedApplication().animator();
    // Clears earlier motions, so the last record belongs to the menu.
    animator.clearRecords();
    ZoneMenuManager::shared()->showRightMenu();
    ASSERT_FALSE(animator.records().empty());
    // The duration follows the drawer's velocity constant: 200 divided by it, in seconds.
    EXPECT_NEAR(animator.records().back().duration, 200 / drawer->kAnimationVelocity, 1e-9);
    settle();
    EXPECT_EQ(drawer->openSide(), DrawerSide::Right);
    EXPECT_NE(platform::Driver().screen().find("筛选菜单"), std::string::npos);
}

TEST_F(ZoneMenuManagerTest, CancelSearchReturnsTheSearchButtonWithoutTellingTheCentre) {
    platform::Driver driver;
    ASSERT_TRUE(driver.tapView(drawer->searchButton()));
    ZoneMenuManager::shared()->cancelSearch();
    EXPECT_FALSE(drawer->isSearchSelected());
    EXPECT_FALSE(driver.findText("取消"));
    // The single true comes from the tap; cancelSearch must not add a false.
    EXPECT_EQ(center->asked, std::vector<bool>{true});
}

TEST_F(ZoneMenuManagerTest, PopClosesTheMenuAtOnceThenPopsTheTopPage) {
    openMenu();
    nav->pushViewController(platform::make<CircleTextPage>("话题详情"), false);
    settle();
    ZoneMenuManager::shared()->popViewControllerAnimated(false);
    // Closed without a motion: the centre is back in place before the run loop turns.
    EXPECT_EQ(drawer->centerContainerView()->frame().minX(), 0);
    settle();
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);
    ASSERT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(nav->topViewController(), drawer.get());
    EXPECT_NE(platform::Driver().screen().find("圈子首页"), std::string::npos);
}

// With the drawer as the stack's sole page there is nothing to pop, so the presented navigation
// controller is dismissed instead.
TEST_F(ZoneMenuManagerTest, PopOnTheStacksOnlyPageDismissesTheCircleScreen) {
    auto opener = platform::make<CircleTextPage>("首页");
    window->setRootViewController(opener);
    settle();
    opener->presentViewController(nav, false, nullptr);
    settle();
    openMenu();
    ZoneMenuManager::shared()->popViewControllerAnimated(true);
    settle();
    EXPECT_EQ(opener->presentedViewController(), nullptr);
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);
    const std::string screen = platform::Driver().screen();
    EXPECT_NE(screen.find("首页"), std::string::npos) << screen;
    // Needed beside the check above, because "圈子首页" contains "首页" and would satisfy that search by
    // itself.
    EXPECT_EQ(screen.find("圈子首页"), std::string::npos) << screen;
}

TEST_F(ZoneMenuManagerTest, AReleasedDrawerIsNotKeptAndNothingActsOnIt) {
    auto context = ZoneMenuManager::shared();
    // Takes the old pages out of the window first; the two resets below then drop the fixture's
    // own references.
    window->setRootViewController(platform::make<CircleTextPage>("首页"));
    settle();
    nav.reset();
    drawer.reset();
    EXPECT_EQ(context->menuController(), nullptr);
    // These three calls run without a drawer and must leave the new root page showing.
    context->showRightMenu();
    context->cancelSearch();
    context->popViewControllerAnimated(true);
    settle();
    EXPECT_NE(platform::Driver().screen().find("首页"), std::string::npos);
}

}  // namespace
