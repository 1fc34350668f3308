/*
 * Drives the circle's topic list through loading, paging, caching, praising, collecting, deleting
 * and the reports of its detail page. Many cases call the page's own callbacks without advancing
 * the main loop, so that a second tap or a category change falls between a request and its answer.
 * Leaving the page writes rows to the class database, which cached() reads back after the loop has
 * run. Category changes go through the shared ZoneMenuManager, to which the shown page reacts.
 */
#include "app/community/pages/ZoneCommonTopicViewController.h"

#include <gtest/gtest.h>

#include <functional>

#include "CommunityPageFixture.h"
#include "app/community/KibClassDataBase.h"
#include "app/community/cells/ZoneTopicCell.h"
#include "app/community/pages/ZoneTopicDetailViewControllerDelegate.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "demo/gateway/CallGate.h"
#include "platform/ui/TableView.h"

namespace community::test {
namespace {

class ZoneCommonTopicListTest : public CommunityPageFixture {
  protected:
    // Each call makes a new page in a new window, so calling it again stands for opening the list
    // anew.
    std::shared_ptr<ZoneCommonTopicViewController> list() {
        return show(platform::make<ZoneCommonTopicViewController>());
    }
    // What the cache holds for the circle now (after the write-backs have landed).
    std::vector<std::string> cached(const std::string& circleId = "c1001") {
        advance();
        auto topics = KibClassDataBase::sharedDatabase()->getCourseWithCourseId(circleId);
        Topics zone;
        // No result from the database counts as no rows. The cast is there because the database
        // hands back a more general topic type than idsOf() takes.
        if (topics)
            for (const auto& topic : *topics)
                zone.push_back(std::dynamic_pointer_cast<ZoneTopic>(topic));
        return idsOf(zone);
    }
    // Sends both callbacks of a page being left, in their usual order. Tests call it before
    // cached(), because leaving is what triggers the write-back.
    static void cover(ZoneCommonTopicViewController& page) {
        page.viewWillDisappear(false);
        page.viewDidDisappear(false);
    }
    // Calls the table's load-more callback directly instead of dragging, then waits for the
    // answer.
    static void pullUp(ZoneCommonTopicViewController& page) {
        page.pullingTableViewDidStartLoading(*page.topicTable());
        advance();
    }
};

TEST_F(ZoneCommonTopicListTest, TheCachedRowsShowAtOnceAndTheAnswerReplacesThem) {
    auto first = list();
    ASSERT_EQ(first->topics().size(), 20u);
    cover(*first);
    EXPECT_EQ(cached().size(), 20u);

    // Offline, a new list shows the cached rows behind the network-error view.
    demo().stop();
    auto offline = list();
    // The demo no longer answers, so these 20 rows can only come from the cache that the first
    // page wrote.
    EXPECT_EQ(offline->topics().size(), 20u);
    ASSERT_NE(offline->networkErrorView(), nullptr);
    EXPECT_FALSE(offline->networkErrorView()->isHidden());
}

TEST_F(ZoneCommonTopicListTest, PagesAppendUntilAShortAnswerAndTheWriteBackTakesTheFirstPage) {
    auto page = list();
    EXPECT_EQ(idsOf(page->topics()).front(), "zt5001");
    EXPECT_FALSE(page->topicTable()->reachedTheEnd());
    pullUp(*page);
    EXPECT_EQ(page->topics().size(), 40u);
    pullUp(*page);
    // The circle has 45 topics in pages of 20. The third answer brings only 5, and being shorter
    // than a page it ends the list.
    EXPECT_EQ(page->topics().size(), 45u);
    EXPECT_TRUE(page->topicTable()->reachedTheEnd());
    const auto pages = sent("kib.v2.topic.topiclist");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[2][7]["current_page"], 3);
    // The paging record is taken from the payload itself, so this line checks the other seven
    // items only.
    EXPECT_EQ(pages[0], json({"10001", "c1001", "", false, false, "2", "", pages[0][7]}));

    cover(*page);
    const auto kept = cached();
    ASSERT_EQ(kept.size(), 20u);
    // With 45 rows loaded, only the first 20 are kept, so the last one kept is zt5020.
    EXPECT_EQ(kept.back(), "zt5020");
    // The rows must outlast a restart, not just the page that wrote them.
    restart();
    EXPECT_EQ(cached().size(), 20u);
}

TEST_F(ZoneCommonTopicListTest, AFullPageLeavesTheListOpenAndAnEmptyOneEndsItUnchanged) {
    auto page = list();
    ASSERT_EQ(page->topics().size(), 20u);
    EXPECT_FALSE(page->topicTable()->reachedTheEnd());
    // Set after the first page has loaded, so only the pull-up below receives the empty answer.
    gateway().answers().set(
        "kib.v2.topic.topiclist",
        demo::ServiceAnswer::withPayload(
            {{"page", {{"current_page", 2}, {"page_size", 20}}}, {"items", json::array()}}));
    pullUp(*page);
    EXPECT_EQ(page->topics().size(), 20u);
    EXPECT_TRUE(page->topicTable()->reachedTheEnd());
}

TEST_F(ZoneCommonTopicListTest, ShortListsWriteBackWhatTheyHold) {
    // Seven topics in a category of a circle with seven, none in an empty circle.
    for (const auto& [circle, expected] : {std::pair{"c2001", 7u}, std::pair{"c9999", 0u}}) {
        openCircle(circle);
        auto page = list();
        EXPECT_EQ(page->topics().size(), expected) << circle;
        cover(*page);
        EXPECT_EQ(cached(circle).size(), expected) << circle;
    }
}

TEST_F(ZoneCommonTopicListTest, ACategorySwitchEmptiesAtOnceAndCachesTheNewCategory) {
    auto page = list();
    ZoneMenuManager::shared()->setCategoryId("cat02");
    // There is no advance() before this check: the rows go during the setter call itself, and the
    // loading text is up before the new answer arrives.
    EXPECT_TRUE(page->topics().empty());
    EXPECT_EQ(overlays().back(), ZoneCommonTopicViewController::kLoadingText);
    advance();
    ASSERT_EQ(page->topics().size(), 15u);
    for (const auto& topic : page->topics()) EXPECT_EQ(topic->categoryId(), "cat02");
    cover(*page);
    // The cache is read by circle, not by category. After the switch its first row is therefore
    // the first topic of cat02.
    EXPECT_EQ(cached().front(), "zt5002");
}

TEST_F(ZoneCommonTopicListTest, TwoQuickPraisesAndTwoQuickCollectsCountOnce) {
    auto page = list();
    const auto path = platform::IndexPath::indexPathForRow(0, 0);
    const auto votes = platform::Json::integer(page->topics()[0]->voteCount()).value_or(0);
    const auto collects = platform::Json::integer(page->topics()[0]->collectCount()).value_or(0);
    // Each second tap comes before the first one was answered. It must be dropped, so one request
    // goes out and the count rises by 1, not 2.
    page->topicCellPraiseTopicAtIndexPath(path);
    page->topicCellPraiseTopicAtIndexPath(path);
    page->topicCellCollectTopicAtIndexPah(path);
    page->topicCellCollectTopicAtIndexPah(path);
    advance();
    EXPECT_EQ(sent("kib.v2.topic.vote_on_date").size(), 1u);
    EXPECT_EQ(sent("kib.v2.topic.collect_on_date").size(), 1u);
    EXPECT_EQ(page->topics()[0]->voteCount(), votes + 1);
    EXPECT_EQ(page->topics()[0]->collectCount(), collects + 1);
    EXPECT_EQ(page->topics()[0]->voted(), true);
    EXPECT_NE(std::find(overlays().begin(), overlays().end(), "点赞成功 1s"), overlays().end());

    // A withdrawal brings it back, and the next list shows what the server kept.
    page->topicCellPraiseTopicAtIndexPath(path);
    advance();
    EXPECT_EQ(page->topics()[0]->voteCount(), votes);
    // The newly opened list gets its numbers from the server, so the collect is still counted
    // there.
    EXPECT_EQ(list()->topics()[0]->collectCount(), collects + 1);
}

// With ended session keys the praise and the collect still land, each once, and their "one at a
// time" marks are free again for the next tap.
TEST_F(ZoneCommonTopicListTest, PraiseAndCollectWorkAfterTheSessionsExpire) {
    auto page = list();
    const auto path = platform::IndexPath::indexPathForRow(0, 0);
    // One action to run after the sessions end: the service it calls, the tap that triggers it and
    // the count it changes.
    struct Case {
        const char* service;
        std::function<void()> tap;
        std::function<nlohmann::json()> count;
    };
    // The lambdas capture page and path by reference, which works because the cases do not outlive
    // this test.
    const std::vector<Case> cases = {
        {"kib.v2.topic.vote_on_date", [&] { page->topicCellPraiseTopicAtIndexPath(path); },
         [&] { return page->topics()[0]->voteCount(); }},
        {"kib.v2.topic.collect_on_date", [&] { page->topicCellCollectTopicAtIndexPah(path); },
         [&] { return page->topics()[0]->collectCount(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        const auto before = platform::Json::integer(c.count()).value_or(0);
        // Repeated for each case, because the first case leaves a working session behind.
        demo().command("sessions expire");
        c.tap();
        advance();
        EXPECT_EQ(platform::Json::integer(c.count()).value_or(0), before + 1);
        const auto calls = gateway().recorder().callsOf(c.service);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.back().messageCode, 10000);
        // The next tap is heard: the mark was released.
        c.tap();
        advance();
        // The second tap withdraws the first, so the count returns to where it began. A mark still
        // held would have left it one higher.
        EXPECT_EQ(platform::Json::integer(c.count()).value_or(0), before);
    }
}

TEST_F(ZoneCommonTopicListTest, APraiseAnsweredAfterARefreshChangesItsOwnTopic) {
    auto page = list();
    // The test keeps the topic itself, since the category change drops it from the rows.
    auto praised = page->topics()[0];
    const auto votes = praised->voteCount();
    page->topicCellPraiseTopicAtIndexPath(platform::IndexPath::indexPathForRow(0, 0));
    // Before the answer the category changes: row 0 is another category's topic from now on.
    ZoneMenuManager::shared()->setCategoryId("cat02");
    advance();
    ASSERT_EQ(idsOf(page->topics())[0], "zt5002");
    EXPECT_EQ(page->topics()[0]->voted(), false);
    // The answer is applied to the topic that was tapped and not to whatever stands in row 0 by
    // then.
    EXPECT_EQ(praised->voted(), true);
    EXPECT_EQ(praised->voteCount(), votes.get<long long>() + 1);
}

TEST_F(ZoneCommonTopicListTest, ADeleteSlidesTheRowAwayWhereItStandsAndAStaleOneRemovesNothing) {
    auto page = list();
    // zt5002 is the demo user's own topic, in row 1.
    ASSERT_EQ(page->topics()[1]->canDelete(), true);
    page->topicCellDeleteButtonClickedAtIndexPath(platform::IndexPath::indexPathForRow(1, 0));
    // Gives the confirmation time to appear before it is answered.
    advance(0.4);
    ASSERT_TRUE(driver.answerAlert("删除"));
    advance();
    // zt5003 has moved up from row 2 into the place of the deleted topic.
    EXPECT_EQ(idsOf(page->topics())[1], "zt5003");
    EXPECT_NE(std::find(overlays().begin(), overlays().end(), "请稍后...."), overlays().end());
    EXPECT_NE(std::find(overlays().begin(), overlays().end(), "删除成功 1.5s"), overlays().end());

    // zt5005 is deleted after a category change has dropped it from the rows.
    auto own = page->topics()[3];
    // With zt5002 gone the rows run zt5001, zt5003, zt5004, zt5005, so index 3 is zt5005.
    ASSERT_EQ(idsOf({own})[0], "zt5005");
    ZoneMenuManager::shared()->setCategoryId("cat01");
    advance();
    const auto rows = idsOf(page->topics());
    // The topic is passed itself, without a row. As it is no longer listed, no other row may go in
    // its place.
    page->deleteTopic(own);
    advance();
    EXPECT_EQ(idsOf(page->topics()), rows);
}

TEST_F(ZoneCommonTopicListTest, TheDetailPageGetsTheTopicAndReportsThroughItsListener) {
    auto page = list();
    ASSERT_TRUE(driver.selectRow(page->topicTable(), platform::IndexPath::indexPathForRow(2, 0)));
    advance();
    const auto& record = KibPageRegistry::shared().madePages().back();
    EXPECT_EQ(record.className, "ZoneCommonTopicDetailModifiedViewController");
    EXPECT_EQ(record.arguments.at("topic")["topicId"], "zt5003");
    EXPECT_EQ(record.arguments.at("index"), json({{"section", 0}, {"row", 2}}));
    auto listener = record.links.listenerAs<ZoneTopicDetailViewControllerDelegate>();
    ASSERT_NE(listener, nullptr);

    // The detail page's topic is rebuilt from the arguments and shares nothing with the list's
    // row. Changes reach the list only through the listener.
    auto changed = makeModel<ZoneTopic>(record.arguments.at("topic"));
    changed->setVoteCount(99);
    changed->setTopicCategory("别的");
    listener->ZoneTopicDetailViewControllerUpdateSocialView(
        changed, platform::IndexPath::indexPathForRow(2, 0));
    EXPECT_EQ(page->topics()[2]->voteCount(), 99);
    // The report carried a changed category too, but the row takes over the vote count and keeps
    // its own category.
    EXPECT_EQ(page->topics()[2]->topicCategory(), "答疑");
    // A report for a row that is gone changes nothing.
    listener->ZoneTopicDetailViewControllerUpdateSocialView(
        changed, platform::IndexPath::indexPathForRow(400, 0));
    // Unlike the button in the row, a delete reported by the detail page goes out without a
    // confirmation to answer.
    listener->ZoneTopicDetailViewControllerDeleteTopic(page->topics()[1],
                                                       platform::IndexPath::indexPathForRow(1, 0));
    advance();
    EXPECT_EQ(sent("kib.v2.topic.deltopic").size(), 1u);
}

}  // namespace
}  // namespace community::test
