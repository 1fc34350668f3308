/*
 * Taps through a circle screen with a filter menu and a search button, then checks both the
 * drawer's own state and the text the driver prints of the screen. The fixture builds a fresh
 * drawer per test and settles it; since the drawer slides, tests settle again after opening,
 * closing or replacing pages. The centre page records the search requests it gets, which shows
 * whether a tap reached it or only changed the button.
 */
#include "app/community/WyxCircleHomeDrawerController.h"

#include <gtest/gtest.h>

#include "CircleDrawerPages.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"

namespace {

using platform::DrawerSide;

// The line break at the end pins the search button as the last item of its line, so extra text
// after it fails the match.
constexpr const char* kIdleBar =
    "| [image:navigationbar_btn_funnel] [image:navigationbar_btn_search]\n";
constexpr const char* kSearchingBar = "| [image:navigationbar_btn_funnel] [取消] (selected)\n";

bool shows(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

using WyxCircleHomeDrawerControllerTest = CircleDrawerTest;

TEST_F(WyxCircleHomeDrawerControllerTest, FilterButtonOpensTheMenuTwoHundredPointsWideAndClosesIt) {
    platform::Driver driver;
    EXPECT_TRUE(shows(driver.screen(), kIdleBar)) << driver.screen();
    EXPECT_FALSE(shows(driver.screen(), "筛选菜单"));

    ASSERT_TRUE(driver.tapView(drawer->filterButton()));
    settle();
    EXPECT_EQ(drawer->openSide(), DrawerSide::Right);
    const platform::Rect menuFrame = menu->view()->frame();
    // On a screen 375 wide the menu covers 175 to 375 and the centre moves left by the same 200,
    // from 0 to -200.
    EXPECT_EQ(menuFrame.width(), 200);
    EXPECT_EQ(menuFrame.maxX(), 375);
    EXPECT_EQ(drawer->centerContainerView()->frame().minX(), -200);
    EXPECT_TRUE(shows(driver.screen(), "筛选菜单")) << driver.screen();
    EXPECT_TRUE(shows(driver.screen(), "[drawer right]"));

    // The same button closes the open menu.
    ASSERT_TRUE(driver.tapView(drawer->filterButton()));
    settle();
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);
    EXPECT_EQ(drawer->centerContainerView()->frame().minX(), 0);
    EXPECT_FALSE(shows(driver.screen(), "筛选菜单"));
    EXPECT_TRUE(center->asked.empty());
}

TEST_F(WyxCircleHomeDrawerControllerTest, SearchButtonTogglesTheCentresSearchAndItsOwnLook) {
    platform::Driver driver;
    ASSERT_TRUE(driver.tapView(drawer->searchButton()));
    EXPECT_EQ(center->asked, std::vector<bool>{true});
    EXPECT_TRUE(drawer->isSearchSelected());
    EXPECT_EQ(drawer->searchButton()->currentImage(), nullptr);
    EXPECT_TRUE(shows(driver.screen(), kSearchingBar)) << driver.screen();

    // Searching, the button reads "取消": a person taps it by that text.
    ASSERT_TRUE(driver.tap("取消"));
    EXPECT_EQ(center->asked, (std::vector<bool>{true, false}));
    EXPECT_FALSE(drawer->isSearchSelected());
    EXPECT_TRUE(shows(driver.screen(), kIdleBar)) << driver.screen();
    EXPECT_FALSE(driver.findText("取消"));

    // Cancelling from outside restores the look and leaves the centre page alone.
    ASSERT_TRUE(driver.tapView(drawer->searchButton()));
    drawer->cancelSearch();
    // The third entry came from the tap just above; no false follows it, because cancelSearch only
    // resets the button.
    EXPECT_EQ(center->asked, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(drawer->isSearchSelected());
    EXPECT_TRUE(shows(driver.screen(), kIdleBar)) << driver.screen();
    // With no search under way a second cancel must change nothing.
    drawer->cancelSearch();
    EXPECT_TRUE(shows(driver.screen(), kIdleBar));
}

TEST_F(WyxCircleHomeDrawerControllerTest, ReplacedPagesTakeOverTheCentreAndTheMenu) {
    platform::Driver driver;
    auto forum = platform::make<CircleSearchPage>("分类论坛");
    auto otherMenu = platform::make<CircleTextPage>("论坛菜单");
    drawer->setCenterViewController(forum);
    drawer->setRightDrawerViewController(otherMenu);
    settle();
    EXPECT_TRUE(shows(driver.screen(), "分类论坛")) << driver.screen();
    EXPECT_FALSE(shows(driver.screen(), "圈子首页"));

    ASSERT_TRUE(driver.tapView(drawer->searchButton()));
    // The drawer must ask the page now in the centre, not one it remembered from set-up.
    EXPECT_EQ(forum->asked, std::vector<bool>{true});
    EXPECT_TRUE(center->asked.empty());

    ASSERT_TRUE(driver.tapView(drawer->filterButton()));
    settle();
    EXPECT_TRUE(shows(driver.screen(), "论坛菜单")) << driver.screen();
    EXPECT_FALSE(shows(driver.screen(), "筛选菜单"));
}

TEST_F(WyxCircleHomeDrawerControllerTest, ACentreWithoutSearchOnlyChangesTheButton) {
    platform::Driver driver;
    // A CircleTextPage does not implement WyxCircleSearchHost, so there is no one to ask; the
    // button switches its look all the same.
    drawer->setCenterViewController(platform::make<CircleTextPage>("精华"));
    settle();
    ASSERT_TRUE(driver.tapView(drawer->searchButton()));
    EXPECT_TRUE(shows(driver.screen(), kSearchingBar)) << driver.screen();
    ASSERT_TRUE(driver.tap("取消"));
    EXPECT_TRUE(shows(driver.screen(), kIdleBar));
    EXPECT_TRUE(center->asked.empty());
}

}  // namespace
