// The pinned topics page and the subjects page: twenty to a page, the end, the refresh, the
// empty texts, the failure and its reload, and the pages their rows open.
#include <gtest/gtest.h>

#include "CircleScreenFixture.h"
#include "app/community/circle/WyxCircleMoreTopTopicsController.h"
#include "app/community/circle/WyxSubjectHomeController.h"
#include "app/community/model/WyxCircleTopModel.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/ui/NavigationController.h"

namespace community::test {
namespace {

// These names select the requests that sent returns and the answers that a test replaces, so they
// must match what the pages ask for.
constexpr const char* kPinned = "kib.v2.topic.train_forum_toptopic_list";
constexpr const char* kSubjects = "kib.v2.topic.train_forum_special_list";

// The pages are made without a circle id and take the circle that is open, so both helpers call
// openCircle before the push. The advance at the end lets the first page of the list arrive before
// a test looks at it.
class CirclePagedListsTest : public CircleScreenFixture {
  protected:
    std::shared_ptr<WyxCircleMoreTopTopicsController> pinnedPage(const std::string& circleId) {
        openCircle(circleId);
        auto page = platform::make<WyxCircleMoreTopTopicsController>();
        root->navigationController()->pushViewController(page, false);
        advance();
        return page;
    }
    std::shared_ptr<WyxSubjectHomeController> subjectsPage(const std::string& circleId) {
        openCircle(circleId);
        auto page = platform::make<WyxSubjectHomeController>();
        root->navigationController()->pushViewController(page, false);
        advance();
        return page;
    }
};

TEST_F(CirclePagedListsTest, FortyFivePinnedTopicsComeAsTwentyFortyFortyFiveThenTheEnd) {
    auto page = pinnedPage("c2001");
    EXPECT_TRUE(shows("[nav] [image:btn_back_normal] | 置顶话题 |")) << driver.screen();
    // The third page brings only 5 of 20 topics, and that marks the end. Step 0 sends nothing
    // itself, because pinnedPage has already loaded the first page.
    const std::size_t expected[] = {20, 40, 45};
    for (std::size_t step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        if (step > 0) {
            // The table's callback is called directly, in place of a pull at the end of the list.
            page->pullingTableViewDidStartLoading(*page->tableView());
            advance();
        }
        EXPECT_EQ(page->topList().size(), expected[step]);
        // Request arguments are positional, and the paging object is the fourth. Page numbers
        // start at 1, so step 0 belongs to page 1.
        EXPECT_EQ(sent(kPinned).back()[3]["current_page"], static_cast<int>(step + 1));
        EXPECT_EQ(page->tableView()->reachedTheEnd(), step == 2);
    }
    const auto last = sent(kPinned).back();
    EXPECT_EQ(last[0], "c2001");
    EXPECT_EQ(last[1], "");
    EXPECT_EQ(last[2], "10001");
    EXPECT_EQ(last[3]["page_size"], 20);
    // A refresh shows the first page again.
    page->tableView()->setIsRefreshing(true);
    page->pullingTableViewDidStartRefreshing(*page->tableView());
    advance();
    EXPECT_EQ(page->topList().size(), 20u);
    EXPECT_FALSE(page->tableView()->reachedTheEnd());
}

TEST_F(CirclePagedListsTest, PinnedTopicsOpenTheFeaturedOrTheCommonDetailWithoutAListener) {
    auto page = pinnedPage("c1001");
    ASSERT_EQ(page->topList().size(), 6u);
    EXPECT_TRUE(shows("\"现场教学：第5篇\"")) << driver.screen();
    auto& table = *page->tableView();
    // Row 0 is a featured topic and row 1 a common one. The two open different page classes, and
    // the topic travels under a different argument name: zoneTopic for the first, topic for the
    // second.
    page->tableView_didSelectRowAtIndexPath(table, platform::IndexPath::indexPathForRow(0, 0));
    advance();
    const auto* great = lastMade(WyxCircleMoreTopTopicsController::kGreatDetailPage);
    ASSERT_NE(great, nullptr);
    EXPECT_EQ(great->arguments.at("zoneTopic"), (json{{"topicId", "zt5001"}}));
    EXPECT_EQ(great->arguments.at("indexPath"), (json{{"section", 0}, {"row", 0}}));
    // The record holds its page weakly, so this has to be checked while the page is still on the
    // navigation stack, before the pop below.
    EXPECT_TRUE(great->page.lock()->hidesBottomBarWhenPushed());
    root->navigationController()->popViewControllerAnimated(false);
    advance();
    page->tableView_didSelectRowAtIndexPath(table, platform::IndexPath::indexPathForRow(1, 0));
    advance();
    const auto* common = lastMade(WyxCircleMoreTopTopicsController::kDetailPage);
    ASSERT_NE(common, nullptr);
    EXPECT_EQ(common->arguments.at("topic"), (json{{"topicId", "zt5002"}}));
    EXPECT_EQ(common->links.listener.lock(), nullptr);
}

TEST_F(CirclePagedListsTest, EmptyListsSayNothingIsThereAndAFailureOffersTheReload) {
    auto pinned = pinnedPage("c3002");
    EXPECT_TRUE(shows("\"没有更多置顶话题\"")) << driver.screen();
    root->navigationController()->popViewControllerAnimated(false);
    advance();
    auto subjects = subjectsPage("c3002");
    EXPECT_TRUE(shows("\"暂时还没有数据\"")) << driver.screen();

    // A failed load-more leaves the list and offers the reload, which starts from page 1.
    openCircle("c1001");
    // The page object made for the former circle now loads the subjects of c1001, which shows that
    // the circle is read at each request and not kept from the start.
    subjects->loadDataAgain();
    advance();
    ASSERT_EQ(subjects->subjects().size(), 2u);
    // This answer stays in force for every subjects request until it is removed.
    gateway().answers().set(kSubjects, demo::ServiceAnswer::httpStatus(500));
    subjects->pullingTableViewDidStartLoading(*subjects->tableView());
    advance();
    EXPECT_TRUE(shows("网络不给力哦，请稍后再试！")) << driver.screen();
    EXPECT_EQ(subjects->subjects().size(), 2u);
    // The failure must be removed before the tap, or the reload would fail as well.
    gateway().answers().remove(kSubjects);
    ASSERT_TRUE(driver.tap("重新加载"));
    advance();
    // Starting again from page 1 replaces the list, so there are still 2 subjects and not 4.
    EXPECT_EQ(sent(kSubjects).back()[3]["current_page"], 1);
    EXPECT_EQ(subjects->subjects().size(), 2u);
    EXPECT_FALSE(shows("网络不给力哦，请稍后再试！")) << driver.screen();
}

TEST_F(CirclePagedListsTest, TheSubjectsAreAskedForWhenShownAndOpenAsCircleScreens) {
    openCircle("c1001");
    auto page = platform::make<WyxSubjectHomeController>();
    // Making the page and letting time pass sends no request. Showing it sends exactly one, and
    // only then does isFirstLoad turn false.
    EXPECT_TRUE(page->isFirstLoad());
    advance();
    EXPECT_TRUE(sent(kSubjects).empty());
    root->navigationController()->pushViewController(page, false);
    advance();
    ASSERT_EQ(sent(kSubjects).size(), 1u);
    EXPECT_FALSE(page->isFirstLoad());
    EXPECT_TRUE(shows("\"课程讨论\"")) << driver.screen();
    EXPECT_TRUE(shows("\"活动与通知\"")) << driver.screen();
    page->tableView_didSelectRowAtIndexPath(*page->tableView(),
                                            platform::IndexPath::indexPathForRow(1, 0));
    advance();
    const auto* opened = lastMade(WyxCircleHomeTabBarController::kClassName);
    ASSERT_NE(opened, nullptr);
    // A subject opens the circle screen for the same circle, narrowed by the category id of the
    // chosen row. The categoryName is passed as null and not left out; at would throw if the entry
    // were missing.
    EXPECT_EQ(opened->arguments.at("circleId"), "c1001");
    EXPECT_EQ(opened->arguments.at("circleName"), "班级生活");
    EXPECT_EQ(opened->arguments.at("categoryId"), "f120");
    EXPECT_TRUE(opened->arguments.at("categoryName").is_null());
}

}  // namespace
}  // namespace community::test
