// The filter menu in a circle screen's right drawer and the filtered lists it opens, driven as
// a person does against the demo's topics.
#include "app/community/filter/ZoneFilterTopicViewController.h"

#include <gtest/gtest.h>

#include "../CircleDrawerPages.h"
#include "../pages/CommunityPageFixture.h"
#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/cells/ZoneGreatTopicCell.h"
#include "app/community/filter/ZoneMenuCell.h"
#include "app/community/filter/ZoneMenusViewController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "demo/gateway/CallGate.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"

namespace community::test {
namespace {

// Twenty days after the newest demo topic: the demo's 45 topics of c1001 are all older than a
// week and younger than a month.
constexpr double kTwentyDaysOn = 1765933200 + 20 * 86400;

// The segment alone decides sortType and the row alone decides filterTime. Segment 1 with row 2
// gives "4" and "3". The last row breaks the count: it gives an empty string, not "4", and stands
// for no time limit.
TEST(ZoneMenusFilterTest, EachOrderAndRangeSendsItsSortTypeAndFilterTime) {
    struct Row {
        long segment;
        long row;
        const char* sortType;
        const char* filterTime;
    };
    const Row rows[] = {{0, 0, "3", "1"}, {0, 1, "3", "2"}, {0, 2, "3", "3"}, {0, 3, "3", ""},
                        {1, 0, "4", "1"}, {1, 1, "4", "2"}, {1, 2, "4", "3"}, {1, 3, "4", ""}};
    for (const auto& row : rows) {
        const auto filter = ZoneMenusViewController::filterFor(row.segment, row.row);
        // Both checks print segment:row because they carry on after a mismatch; without it a
        // failure would not tell which of the eight pairs broke.
        EXPECT_EQ(filter.sortType, row.sortType) << row.segment << ":" << row.row;
        EXPECT_EQ(filter.filterTime, row.filterTime) << row.segment << ":" << row.row;
    }
}

// What counts for the height is whether a text is present, not whether it has characters: null
// adds nothing, while an empty string adds its 10 points, so 267.5 becomes 277.5 for either field.
TEST(ZoneMenusFilterTest, AFeaturedRowWithoutTextsIs267AndAHalfHighLikeTheSearchs) {
    struct Row {
        nlohmann::json title;
        nlohmann::json content;
        double height;
    };
    // 10 + 25 + 177.5 + 10 + 45, and 10 more for each text present, the empty one included.
    const Row rows[] = {{nullptr, nullptr, 267.5}, {"", nullptr, 277.5}, {nullptr, "", 277.5}};
    for (const auto& row : rows) {
        // The topic is built from JSON so that null and "" reach the model as two different
        // values, which is the very difference the height depends on.
        auto topic = makeModel<ZoneTopic>(
            json{{"topicId", "t"}, {"topicTitle", row.title}, {"content", row.content}});
        EXPECT_DOUBLE_EQ(
            ZoneGreatTopicCell::heightForTopic(*topic, ZoneGreatTopicCell::HeightForm::Search),
            row.height)
            << row.title << " " << row.content;
    }
}

// The cell is driven without a table, so the index path handed to setTitle is its one source for
// the row, and setSelected its one source for the mark.
TEST(ZoneMenuCellTest, TheMarkShowsWhileSelectedAndTheLineOverEveryRowButTheFirst) {
    ZoneMenuCell cell(platform::TableViewCellStyle::Default, ZoneMenuCell::kReuseIdentifier);
    cell.setTitle("全部", platform::IndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(cell.line()->isHidden());
    // The same cell is titled a second time, as happens when a table reuses it. The line hidden
    // for row 0 has to come back for row 1, so setTitle must set the line both ways.
    cell.setTitle("近7天内", platform::IndexPath::indexPathForRow(1, 0));
    EXPECT_FALSE(cell.line()->isHidden());
    EXPECT_TRUE(cell.selectedImgView()->isHidden());
    // Selecting changes two things together, the mark and the title's colour. Both are checked
    // again after deselecting, since a cell that resets just one of them would look half selected.
    cell.setSelected(true, false);
    EXPECT_FALSE(cell.selectedImgView()->isHidden());
    EXPECT_EQ(cell.titleLabel()->textColor(), ZoneMenuCell::highlightColor());
    cell.setSelected(false, false);
    EXPECT_TRUE(cell.selectedImgView()->isHidden());
    EXPECT_EQ(cell.titleLabel()->textColor(), platform::Color::whiteColor());
    // The mark keeps 30 points from the right edge as the cell widens.
    cell.setFrame({0, 0, 280, 35});
    // The mark's frame follows the new width once layout has run, so layout is forced before
    // reading it. At a width of 280 its right edge must lie at 250.
    cell.layoutIfNeeded();
    EXPECT_DOUBLE_EQ(280 - cell.selectedImgView()->frame().maxX(), 30);
}

// Builds the stack the tests act on: a tab bar controller holds the navigation controller, which
// holds a root page and, above it, the drawer with the menu on its right side. A test body starts
// with the menu already open, so it can go straight to choose().
class ZoneFilterMenuTest : public CommunityPageFixture {
  protected:
    void SetUp() override {
        // The time is set before the base fixture sets up, so whatever that step makes already
        // sees it. The range tests depend on it: "近7天内" finds nothing and "近30天内" reaches the
        // demo's topics.
        clock()->set(kTwentyDaysOn);
        CommunityPageFixture::SetUp();
        auto root = platform::make<CircleTextPage>("首页");
        nav = platform::make<JixNavigationController>(root);
        // The tab bar controller is needed around the navigation controller so that hiding and
        // showing the bar over a pushed list can be observed.
        tabs = platform::make<platform::TabBarController>();
        tabs->setViewControllers({nav}, false);
        window = std::make_shared<platform::Window>();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        drawer = platform::make<WyxCircleHomeDrawerController>();
        drawer->setCenterViewController(platform::make<CircleTextPage>("话题"));
        // The menu comes from the registry by its class name rather than from its constructor, so
        // its registration is exercised as well.
        drawer->setRightDrawerViewController(
            KibPageRegistry::shared().pageWithClassName(ZoneMenusViewController::kClassName));
        menu =
            std::dynamic_pointer_cast<ZoneMenusViewController>(drawer->rightDrawerViewController());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the menu
        // without checking it again.
        ASSERT_NE(menu, nullptr);
        nav->pushViewController(drawer, false);
        // The push has to finish before the filter button is tapped, and the second advance lets
        // the drawer open before a test picks a row in it.
        advance();
        ASSERT_TRUE(driver.tapView(drawer->filterButton()));
        advance();
    }
    // The order, then the range, as a person taps them; the list pushed over the drawer.
    std::shared_ptr<ZoneFilterTopicViewController> choose(const std::string& order,
                                                          const std::string& range) {
        // An empty order leaves the segment as it stands: the first one on a fresh menu, or
        // whichever an earlier pick left. These are EXPECT checks because ASSERT needs a function
        // that returns void.
        if (!order.empty()) EXPECT_TRUE(driver.pickSegment(order)) << order;
        EXPECT_TRUE(driver.selectRow(range)) << range;
        advance();
        // The cast yields null when something other than a filtered list is on top, for instance
        // when the tap opened nothing, so callers check the result before using it.
        return std::dynamic_pointer_cast<ZoneFilterTopicViewController>(
            platform::sharedFrom(nav->topViewController()));
    }
    std::shared_ptr<platform::TabBarController> tabs;
    std::shared_ptr<WyxCircleHomeDrawerController> drawer;
    std::shared_ptr<ZoneMenusViewController> menu;
};

// Follows one choice from the two taps through the request to paging: the 45 topics arrive as 20,
// 20 and 5.
TEST_F(ZoneFilterMenuTest, TheRangeUnderTheOrderAsksForBothAndListsThatOrder) {
    auto list = choose(ZoneMenusViewController::kByCollections, "近3个月内");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "筛选话题");
    auto asked = sent("kib.v2.topic.topiclist");
    ASSERT_EQ(asked.size(), 1u);
    // The eighth argument is compared with itself, which takes the paging object out of this
    // comparison; the next line checks the one field of it that matters. Positions 5 and 6 carry
    // the sort type and the filter time.
    EXPECT_EQ(asked[0], json({"10001", "c1001", "", false, false, "4", "3", asked[0][7]}));
    EXPECT_EQ(asked[0][7]["current_page"], 1);
    // Most collected first: 3 collections for topic 3, 7, 11, ...
    ASSERT_EQ(list->topics().size(), 20u);
    EXPECT_EQ(idsOf(list->topics())[0], "zt5003");
    // A full page of 20 leaves open whether more follows, so the table must still allow loading.
    EXPECT_FALSE(list->topicTable()->reachedTheEnd());
    // The pull is made by calling the table's delegate method directly, so no scrolling is needed.
    // The new page is added to the list: 20 topics become 40.
    list->pullingTableViewDidStartLoading(*list->topicTable());
    advance();
    EXPECT_EQ(list->topics().size(), 40u);
    list->pullingTableViewDidStartLoading(*list->topicTable());
    advance();
    // A short answer ends the list.
    EXPECT_EQ(list->topics().size(), 45u);
    EXPECT_TRUE(list->topicTable()->reachedTheEnd());
}

// With no order picked the menu's first segment applies, hence sort type "3" for both lists.
TEST_F(ZoneFilterMenuTest, AllUnderPraiseSendsTheEmptyTimeAndAWeekFindsNothing) {
    auto all = choose("", "全部");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->sortType(), "3");
    EXPECT_EQ(all->filterTime(), "");
    // Most praised first: 18 praises for topic 8.
    EXPECT_EQ(idsOf(all->topics())[0], "zt5008");
    // Back on the drawer, still open on the menu.
    ASSERT_TRUE(driver.back());
    advance();
    // Because the drawer is still open on the menu, the next range can be chosen without tapping
    // the filter button again.
    EXPECT_EQ(drawer->openSide(), platform::DrawerSide::Right);
    auto week = choose("", "近7天内");
    ASSERT_NE(week, nullptr);
    // A new choice makes a new page. The first list is still held by this test, so its address
    // cannot have been reused and the comparison means something.
    EXPECT_NE(week, all);
    EXPECT_TRUE(week->topics().empty());
    ASSERT_NE(week->emptyView(), nullptr);
    EXPECT_FALSE(week->emptyView()->isHidden());
    EXPECT_TRUE(driver.screen().find("没有找到相关话题") != std::string::npos);
    const auto asked = sent("kib.v2.topic.topiclist");
    ASSERT_EQ(asked.size(), 2u);
    // The unlimited range sends its empty string in place rather than dropping the argument, which
    // keeps the positions of those after it.
    EXPECT_EQ(asked[0][6], "");
    EXPECT_EQ(asked[1][5], "3");
    EXPECT_EQ(asked[1][6], "1");
}

// The first choice is there to leave a marked row behind; without it there would be nothing for
// the segment switch to clear.
TEST_F(ZoneFilterMenuTest, ASegmentSwitchClearsTheMarkAndOpensNothing) {
    ASSERT_NE(choose("", "近7天内"), nullptr);
    // Back on the drawer, still open on the menu.
    ASSERT_TRUE(driver.back());
    advance();
    EXPECT_EQ(drawer->openSide(), platform::DrawerSide::Right);
    auto table = menu->filterTable();
    // The cell is taken before the switch and held, so its mark can be read afterwards on the same
    // object.
    auto cell = std::dynamic_pointer_cast<ZoneMenuCell>(
        table->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    // Both counts are taken after the first choice, which already pushed a page and sent a call.
    // What must hold is that the switch adds nothing to them.
    const auto pages = nav->viewControllers().size();
    const auto calls = sent("kib.v2.topic.topiclist").size();
    ASSERT_TRUE(driver.pickSegment(ZoneMenusViewController::kByCollections));
    advance();
    EXPECT_TRUE(cell->selectedImgView()->isHidden());
    // The table's own selection has to go along with the mark, or the two would disagree about
    // which row is chosen.
    EXPECT_FALSE(table->indexPathForSelectedRow());
    EXPECT_EQ(nav->viewControllers().size(), pages);
    EXPECT_EQ(sent("kib.v2.topic.topiclist").size(), calls);
    // The next range uses the new order.
    auto list = choose("", "近30天内");
    ASSERT_NE(list, nullptr);
    // The order comes from the switch made above, as choose() was given none, and the range from
    // row 1: "4" and "2".
    EXPECT_EQ(list->sortType(), "4");
    EXPECT_EQ(list->filterTime(), "2");
}

TEST_F(ZoneFilterMenuTest, TheTabBarHidesOverTheListAndShowsAgainOnBack) {
    EXPECT_TRUE(tabs->isTabBarShown());
    auto list = choose("", "近30天内");
    ASSERT_NE(list, nullptr);
    advance();
    EXPECT_FALSE(tabs->isTabBarShown());
    // The flag sits on the drawer, the page under the list, while the list is open. It has to be
    // cleared on return, which is checked below together with the bar itself.
    EXPECT_TRUE(drawer->hidesBottomBarWhenPushed());
    ASSERT_TRUE(driver.back());
    advance();
    EXPECT_EQ(nav->topViewController(), drawer.get());
    EXPECT_FALSE(drawer->hidesBottomBarWhenPushed());
    EXPECT_TRUE(tabs->isTabBarShown());
}

TEST_F(ZoneFilterMenuTest, AnyFailureShowsTheNetworkErrorWhoseReloadStartsAtPageOne) {
    // The steps are two good pages, a failed third and a reload. They tell apart what a failure
    // keeps, the 40 topics, from what a reload replaces.
    auto list = choose("", "近30天内");
    ASSERT_NE(list, nullptr);
    list->pullingTableViewDidStartLoading(*list->topicTable());
    advance();
    ASSERT_EQ(list->topics().size(), 40u);
    demo::ServiceAnswers& answers = gateway().answers();
    answers.set("kib.v2.topic.topiclist", demo::ServiceAnswer::failure(96001, "系统繁忙"));
    list->pullingTableViewDidStartLoading(*list->topicTable());
    advance();
    ASSERT_NE(list->networkErrorView(), nullptr);
    EXPECT_FALSE(list->networkErrorView()->isHidden());
    EXPECT_EQ(list->topics().size(), 40u);
    // The demo's normal answer has to be back before the reload, which would otherwise meet the
    // same failure.
    answers.remove("kib.v2.topic.topiclist");
    list->loadDataAgain();
    advance();
    EXPECT_TRUE(list->networkErrorView()->isHidden());
    // Twenty and not sixty: the reload replaces the list instead of adding to it, and its request
    // goes back to page 1.
    EXPECT_EQ(list->topics().size(), 20u);
    EXPECT_EQ(sent("kib.v2.topic.topiclist").back()[7]["current_page"], 1);
}

TEST_F(ZoneFilterMenuTest, TheForumTagOpensAnotherForumOnly) {
    auto list = choose("", "全部");
    ASSERT_NE(list, nullptr);
    // Topic 8 (the first row) is in cat02.
    ASSERT_EQ(platform::Json::text(list->topics()[0]->forumId()), "cat02");
    struct Case {
        std::optional<std::string> category;
        bool opens;
    };
    // The topic's forum is compared with the category in the shared menu manager: the same one
    // opens nothing, while none or a different one opens the forum. The last case leaves "cat01"
    // set for the check after the loop.
    for (const auto& c : {Case{"cat02", false}, Case{std::nullopt, true}, Case{"cat01", true}}) {
        ZoneMenuManager::shared()->setCategoryId(c.category);
        // The registry keeps its records from round to round, so they are cleared to count just
        // the pages this tap makes.
        KibPageRegistry::shared().clearMadePages();
        list->openForum(platform::IndexPath::indexPathForRow(0, 0));
        advance();
        // The circle screens opened (a screen makes pages of its own by name too).
        std::vector<KibPageRegistry::Record> made;
        for (const auto& record : KibPageRegistry::shared().madePages())
            if (record.className == "WyxCircleHomeTabBarController") made.push_back(record);
        ASSERT_EQ(made.size(), c.opens ? 1u : 0u) << c.category.value_or("none");
        if (!c.opens) continue;
        EXPECT_EQ(made[0].arguments.at("categoryId"), "cat02");
        EXPECT_EQ(made[0].arguments.at("circleId"), "c1001");
        // The opened circle screen is dismissed so that the next round starts from the list again.
        list->dismissViewControllerAnimated(false, nullptr);
        advance();
    }
    // A topic without a forum opens nothing.
    list->topics()[0]->setForumId("");
    KibPageRegistry::shared().clearMadePages();
    // The category is still "cat01" here, which differs from the empty forum id. A bare test for
    // inequality would open a screen, so the empty id must be ruled out on its own.
    list->openForum(platform::IndexPath::indexPathForRow(0, 0));
    EXPECT_TRUE(KibPageRegistry::shared().madePages().empty());
}

}  // namespace
}  // namespace community::test
