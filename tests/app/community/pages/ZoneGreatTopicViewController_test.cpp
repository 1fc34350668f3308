/*
 * Checks the list of featured topics, both alone and as one segment of the circle's topic screen.
 * Circle and category are held by the shared ZoneMenuManager, and the order in which a test sets
 * them, makes a page and pushes it decides what gets loaded. A category picked in the screen's
 * category segment is written to that manager, after which the plain and the featured list both
 * reload.
 */
#include "app/community/pages/ZoneGreatTopicViewController.h"

#include <gtest/gtest.h>

#include "CommunityPageFixture.h"
#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/model/ZoneCategory.h"
#include "app/community/pages/ZoneCommonTopicViewController.h"
#include "app/community/pages/ZoneGreatDetailViewControllerDelegate.h"
#include "app/community/pages/ZoneTopicCategoryViewController.h"
#include "app/community/pages/ZoneTopicViewController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "demo/gateway/CallGate.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"

namespace community::test {
namespace {

class ZoneGreatTopicTest : public CommunityPageFixture {};

TEST_F(ZoneGreatTopicTest, ItListsTheFeaturedTopicsOfTheCircleAndItsCategory) {
    auto page = show(platform::make<ZoneGreatTopicViewController>());
    EXPECT_EQ(idsOf(page->topics()),
              (std::vector<std::string>{"zt5001", "zt5007", "zt5010", "zt5020", "zt5033"}));
    EXPECT_TRUE(page->topicTable()->reachedTheEnd());
    // Item 3 of the request marks the featured list; the plain topic list sends false there.
    EXPECT_EQ(sent("kib.v2.topic.topiclist").back()[3], true);
    ZoneMenuManager::shared()->setCategoryId("cat01");
    // The reload waits for the next turn of the main loop.
    EXPECT_EQ(page->topics().size(), 5u);
    advance();
    EXPECT_EQ(idsOf(page->topics()), (std::vector<std::string>{"zt5001", "zt5007", "zt5010"}));
}

// Another category's topics show from their first one, wherever the list was scrolled to.
TEST_F(ZoneGreatTopicTest, ANewCategoryStartsAtTheTopOfTheList) {
    auto page = show(platform::make<ZoneGreatTopicViewController>());
    ASSERT_EQ(page->topics().size(), 5u);
    ASSERT_TRUE(driver.swipe(page->topicTable(), {0, 300}).ok);
    advance();
    // Makes sure that the list really was scrolled; otherwise the final check would pass without a
    // reset.
    ASSERT_GT(page->topicTable()->contentOffset().y, 0);
    ZoneMenuManager::shared()->setCategoryId("cat01");
    advance();
    ASSERT_EQ(page->topics().size(), 3u);
    // The top of the list is the negative inset and not 0, because the inset moves the resting
    // position.
    EXPECT_EQ(page->topicTable()->contentOffset().y, -page->topicTable()->contentInset().top);
}

TEST_F(ZoneGreatTopicTest, ALinkToAnotherCirclesFeaturedTopicsEndsWithThatCircles) {
    auto page = show(platform::make<ZoneGreatTopicViewController>());
    // Made while the context still names c1001, so a load at this point would fetch the wrong
    // circle's topics.
    auto made = platform::make<ZoneGreatTopicViewController>();
    // As the router does: the context set after the page was made, then the restyle.
    auto menu = ZoneMenuManager::shared();
    menu->setCircleId("c2001");
    menu->setCircleName("党建业务交流圈");
    menu->setCategoryId(std::nullopt);
    menu->setCategoryName(std::nullopt);
    made->changeStyleToAdjustEnteredFromHomePage();
    // Neither making the page nor restyling it may start a request. The first one waits until the
    // page is pushed, when the context already names c2001.
    EXPECT_EQ(made->getTopicsRequest(), nullptr);
    nav->pushViewController(made, false);
    advance();
    EXPECT_EQ(idsOf(made->topics()),
              (std::vector<std::string>{"zt6001", "zt6003", "zt6005", "zt6007"}));
    EXPECT_NE(driver.screen().find("进入圈子"), std::string::npos);

    // Entering the circle makes a drawer of its own (none was kept) with the topic screen.
    ASSERT_TRUE(driver.tap("进入圈子"));
    advance();
    // The new drawer is also kept in the shared manager, which is where the test finds it.
    auto drawer = menu->menuController();
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(nav->topViewController(), drawer.get());
    EXPECT_NE(dynamic_cast<ZoneTopicViewController*>(drawer->centerViewController().get()),
              nullptr);
    EXPECT_EQ(
        KibPageRegistry::shared().recordOf(drawer->rightDrawerViewController().get())->className,
        "ZoneMenusViewController");
    (void)page;
}

TEST_F(ZoneGreatTopicTest, TheBackButtonClearsTheContextsCategory) {
    // Gives the pushed page something to go back to.
    auto root = show(platform::make<ZoneGreatTopicViewController>());
    auto page = platform::make<ZoneGreatTopicViewController>();
    ZoneMenuManager::shared()->setCategoryId("cat01");
    ZoneMenuManager::shared()->setCategoryName("学习心得");
    page->changeStyleToAdjustEnteredFromHomePage();
    nav->pushViewController(page, false);
    advance();
    page->didBackButtonClicked();
    advance();
    EXPECT_EQ(nav->topViewController(), root.get());
    // Going back clears the category, so the pages beneath do not stay narrowed to it.
    EXPECT_EQ(ZoneMenuManager::shared()->categoryId(), std::nullopt);
    EXPECT_EQ(ZoneMenuManager::shared()->categoryName(), std::nullopt);
}

TEST_F(ZoneGreatTopicTest, TheDetailPageReportsThroughTheTypedListener) {
    auto page = show(platform::make<ZoneGreatTopicViewController>());
    ASSERT_TRUE(driver.selectRow(page->topicTable(), platform::IndexPath::indexPathForRow(1, 0)));
    advance();
    const auto& record = KibPageRegistry::shared().madePages().back();
    EXPECT_EQ(record.className, "ZoneGreatDetailModifiedViewController");
    EXPECT_EQ(record.arguments.at("zoneTopic")["topicId"], "zt5007");
    auto listener = record.links.listenerAs<ZoneGreatDetailViewControllerDelegate>();
    ASSERT_NE(listener, nullptr);
    // A separate copy built from the arguments, so the new title can reach the row only through
    // the report below.
    auto changed = makeModel<ZoneTopic>(record.arguments.at("zoneTopic"));
    changed->setTopicTitle("改过的标题");
    listener->ZoneGreatDetailViewControllerUpdateSocialView(
        changed, platform::IndexPath::indexPathForRow(1, 0));
    EXPECT_EQ(page->topics()[1]->topicTitle(), "改过的标题");
}

class ZoneTopicScreenTest : public CommunityPageFixture {};

TEST_F(ZoneTopicScreenTest, ChoosingACategoryReturnsToTheTopicsWhichReloadForIt) {
    auto screen = show(platform::make<ZoneTopicViewController>());
    // Segment 0 holds the topics, 1 the featured ones and 2 the categories.
    ASSERT_TRUE(driver.pickSegment(screen->segmentControl(), 1));
    advance();
    auto great = screen->greatTopicVC();
    ASSERT_NE(great, nullptr);
    ASSERT_TRUE(driver.pickSegment(screen->segmentControl(), 1));
    // Picking the segment again must reuse the page made the first time, with its rows and state.
    EXPECT_EQ(screen->greatTopicVC(), great);
    ASSERT_TRUE(driver.pickSegment(screen->segmentControl(), 2));
    advance();
    const auto& categories = screen->topicCategoryVC()->categories();
    ASSERT_EQ(categories.size(), 4u);
    // This entry heads the list and stands for no category at all.
    EXPECT_EQ(categories[0]->categoryName(), "全部分类");
    ASSERT_TRUE(driver.selectRow("现场教学"));
    advance();
    EXPECT_EQ(screen->segmentControl()->selectedSegmentIndex(), 0);
    EXPECT_EQ(ZoneMenuManager::shared()->categoryId(), "cat02");
    EXPECT_EQ(ZoneMenuManager::shared()->categoryName(), "现场教学");
    EXPECT_EQ(screen->commonTopicVC()->topics().size(), 15u);
    // The featured list is not the chosen segment, yet it has followed the change too: zt5020 is
    // the only featured topic of cat02.
    EXPECT_EQ(idsOf(great->topics()), std::vector<std::string>{"zt5020"});

    ASSERT_TRUE(driver.pickSegment(screen->segmentControl(), 2));
    ASSERT_TRUE(driver.selectRow("全部分类"));
    advance();
    // Choosing the entry for all categories clears both values; its own title is not stored as a
    // category name.
    EXPECT_EQ(ZoneMenuManager::shared()->categoryId(), std::nullopt);
    EXPECT_EQ(ZoneMenuManager::shared()->categoryName(), std::nullopt);
    EXPECT_EQ(screen->commonTopicVC()->topics().size(), 20u);
    EXPECT_EQ(great->topics().size(), 5u);
}

TEST_F(ZoneTopicScreenTest, ACircleWithoutCategoriesStillOffersAllOfThem) {
    openCircle("c2001");
    auto screen = show(platform::make<ZoneTopicViewController>());
    // The single entry is the one for all categories, which does not depend on the circle having
    // any.
    ASSERT_EQ(screen->topicCategoryVC()->categories().size(), 1u);
    // A search cancelled before any search was started does nothing.
    screen->searchTopic(false);
    // No search page may be created just to be cancelled.
    EXPECT_EQ(screen->searchTopicVC(), nullptr);
}

}  // namespace
}  // namespace community::test
