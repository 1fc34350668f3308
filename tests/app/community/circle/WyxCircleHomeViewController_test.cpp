// The circle home: its five sections by the detail's blocks and flags, one redraw per pair of
// replies, the subscription it announces, the empty placeholder, the network-error view, the
// refresh after a post, the rows' actions and the detail pages it opens.
#include "app/community/circle/WyxCircleHomeViewController.h"

#include <gtest/gtest.h>

#include "CircleScreenFixture.h"
#include "app/community/circle/WyxCircleMoreTopTopicsController.h"
#include "app/community/circle/views/WyxCircleSectionHeaderView.h"
#include "app/community/circle/views/WyxCircleTableHeaderView.h"
#include "app/community/circle/views/WyxCircleTopCell.h"
#include "app/community/model/WyxCircleDetail.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/framework/list/WyxRevTableEmptyView.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace community::test {
namespace {

using Home = WyxCircleHomeViewController;
// The two services whose replies the home page waits for together. The tests use the names to
// replace an answer, to hold a reply and to count what was sent.
constexpr const char* kDetail = "kib.v2.topic.train_forum_detail";
constexpr const char* kTopics = "kib.v2.topic.topiclist";

// One item for the ad, icon and subject lists. The number makes both the forum id and the title,
// so entry(9) has forum "f9" and the title "条目9", which can be looked for on the screen.
json entry(int number) {
    return {{"trainId", "c1001"},
            {"forumId", "f" + std::to_string(number)},
            {"title", "条目" + std::to_string(number)},
            {"iconUrl", ""}};
}

// Counts from 1, so entries(3) holds items 1, 2 and 3; a count of 0 gives an empty array rather
// than null.
json entries(int count) {
    json list = json::array();
    for (int i = 1; i <= count; ++i) list.push_back(entry(i));
    return list;
}

// Makes topics "zt5001", "zt5002" and so on. The first alone is marked great, and all share one
// creation time.
json pinnedTopics(int count) {
    json list = json::array();
    for (int i = 1; i <= count; ++i)
        list.push_back({{"id", "zt500" + std::to_string(i)},
                        {"topicTitle", "置顶" + std::to_string(i)},
                        {"isGreat", i == 1},
                        {"createdTime", 1765760400000}});
    return list;
}

// Replaces or holds the demo's answers before a circle screen opens, then asks the home page's
// table methods directly for what they would show. An answer has to be in place before the screen
// opens, because the page loads as it is made.
class WyxCircleHomeViewControllerTest : public CircleScreenFixture {
  protected:
    // Replaces the whole detail, so a key left out is truly absent from the reply. A later call
    // replaces this one.
    void answerDetail(const json& detail) {
        gateway().answers().set(kDetail, demo::ServiceAnswer::withPayload(detail));
    }
    // A successful reply whose first page has no items, which the page must treat differently from
    // a failed request.
    void answerNoTopics() {
        gateway().answers().set(kTopics, demo::ServiceAnswer::withPayload(
                                             {{"page", {{"current_page", 1}, {"page_size", 10}}},
                                              {"items", json::array()}}));
    }
    // Keeps the screen in the member, since tests need it for the drawer's back button and the
    // selected tab. Gives null when no screen came up, so callers check the result before using
    // it.
    std::shared_ptr<Home> openHome(const std::string& circleId = "c1001") {
        screen = open(circleId, "圈子");
        return screen ? screen->homeVC() : nullptr;
    }
    // The demo user's own topic zt5002, the second row, asked to be deleted while the demo holds
    // the answer.
    std::shared_ptr<ZoneTopic> deleteOwnTopicHeld(Home& home) {
        // Needs a loaded list of at least two rows, as it takes the second by its index.
        auto own = home.topics()[1];
        EXPECT_EQ(platform::Json::text(own->topicId()), "zt5002");
        // The hold has to be set before the delete is sent, otherwise the answer could arrive
        // before the test has arranged what should happen in between.
        gateway().gate().hold("kib.v2.topic.deltopic", json::array());
        home.deleteTopic(own);
        // Waits by condition because a held call keeps the loop from going idle. On return one
        // call is waiting at the gate and the row is still in the list.
        EXPECT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
        return own;
    }
    // What the table is told for each section, with the section number as the index. The arrays
    // must be as long as the number of sections, because `shapeOf` fills them up to `kSections`.
    struct Shape {
        long rows[5];
        double headers[5];
        double footers[5];
    };
    // Asks the page's own table methods instead of reading the drawn table, so sections outside
    // the visible part count too. A height method that gives no value is recorded as -1.
    static Shape shapeOf(Home& home) {
        Shape shape{};
        auto& table = *home.tableView();
        for (long s = 0; s < Home::kSections; ++s) {
            shape.rows[s] = home.tableView_numberOfRowsInSection(table, s);
            shape.headers[s] = home.tableView_heightForHeaderInSection(table, s).value_or(-1);
            shape.footers[s] = home.tableView_heightForFooterInSection(table, s).value_or(-1);
        }
        return shape;
    }
    // Null when the section has no header view or has one of another class, so callers check it
    // first.
    std::shared_ptr<WyxCircleSectionHeaderView> header(Home& home, long section) {
        return std::dynamic_pointer_cast<WyxCircleSectionHeaderView>(
            home.tableView_viewForHeaderInSection(*home.tableView(), section));
    }

    // The screen opened last by `openHome`, or the one a test has put here itself.
    std::shared_ptr<WyxCircleHomeTabBarController> screen;
};

// Opens the circle once for each detail and compares the rows, header heights and footer heights
// of all five sections.
TEST_F(WyxCircleHomeViewControllerTest, TheSectionsFollowTheDetailsBlocksAndFlags) {
    const double none = Home::kNoHeight;
    struct Case {
        const char* name;
        json detail;
        Shape shape;
    };
    // With all blocks the rows are 1, 1, 2, 4 and 10: the three ads share a row, the nine icons
    // share a row, two subjects have one each, six pinned topics are cut to four, and the first
    // page brings ten topics. The topics reply is not replaced here, so the last section has ten
    // rows in each case. Values of the wrong kind must give the same shape as missing ones.
    const Case cases[] = {
        {"all blocks",
         {{"trainingAd", true},
          {"adList", entries(3)},
          {"popularizeList", entries(9)},
          {"trainingSpecial", true},
          {"specialList", entries(2)},
          {"topTopicList", pinnedTopics(6)}},
         {{1, 1, 2, 4, 10}, {9, none, 40, 40, 40}, {9, 9, 9, 9, none}}},
        {"three pinned",
         {{"topTopicList", pinnedTopics(3)}},
         {{0, 0, 0, 3, 10}, {none, none, none, 40, 40}, {none, none, none, 9, none}}},
        {"subjects without their flag keep the gap",
         {{"specialList", entries(2)}},
         {{0, 0, 0, 0, 10}, {none, none, none, none, 40}, {none, none, 9, none, none}}},
        {"no lists, counts or creator",
         {{"trainingId", "c1001"}},
         {{0, 0, 0, 0, 10}, {none, none, none, none, 40}, {none, none, none, none, none}}},
        {"lists of the wrong kind",
         {{"adList", "x"},
          {"popularizeList", json::object()},
          {"topTopicList", 5},
          {"specialList", nullptr},
          {"trainingSpecial", "yes"},
          {"topicTotal", "many"},
          {"userTotal", json::array()}},
         {{0, 0, 0, 0, 10}, {none, none, none, none, 40}, {none, none, none, none, none}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the opening, since the new screen asks for its detail during set-up.
        answerDetail(c.detail);
        auto home = openHome();
        ASSERT_NE(home, nullptr);
        const auto shape = shapeOf(*home);
        for (long s = 0; s < Home::kSections; ++s) {
            EXPECT_EQ(shape.rows[s], c.shape.rows[s]) << "section " << s;
            EXPECT_EQ(shape.headers[s], c.shape.headers[s]) << "section " << s;
            EXPECT_EQ(shape.footers[s], c.shape.footers[s]) << "section " << s;
        }
        // Every row and header draws.
        driver.screen();
        // Closes the screen so that the next case opens a new one from the root page and no
        // earlier detail is left in it.
        ASSERT_TRUE(driver.tapView(screen->drawerVC()->backButton()));
        advance();
    }
}

// Checks the full layout in detail: row heights, the lines between pinned rows, the header titles
// and where the two more buttons lead.
TEST_F(WyxCircleHomeViewControllerTest, NineIconsSixPinnedTopicsAndTheirHeaders) {
    answerDetail({{"popularizeList", entries(9)},
                  {"trainingSpecial", true},
                  {"specialList", entries(2)},
                  {"topTopicList", pinnedTopics(6)}});
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    auto& table = *home->tableView();
    using platform::IndexPath;
    // All nine icons are in this single row, so its height has to cover the whole block.
    EXPECT_EQ(home->tableView_heightForRowAtIndexPath(table, IndexPath::indexPathForRow(0, 1)),
              282);
    EXPECT_EQ(home->tableView_heightForRowAtIndexPath(table, IndexPath::indexPathForRow(0, 3)), 40);
    EXPECT_EQ(home->tableView_heightForRowAtIndexPath(table, IndexPath::indexPathForRow(0, 2)), 70);
    // Four of six pinned rows; the fourth has no line under it, the others have.
    for (long row = 0; row < 4; ++row) {
        auto cell = std::dynamic_pointer_cast<WyxCircleTopCell>(
            home->tableView_cellForRowAtIndexPath(table, IndexPath::indexPathForRow(row, 3)));
        ASSERT_NE(cell, nullptr);
        // The line is a separator, so the last row shown goes without it. That is row 3 here,
        // although two more pinned topics exist in the detail.
        EXPECT_EQ(cell->line()->isHidden(), row == 3) << row;
    }
    auto pinnedHeader = header(*home, Home::kTopSection);
    ASSERT_NE(pinnedHeader, nullptr);
    EXPECT_EQ(pinnedHeader->titleLabel()->text(), "置顶话题");
    // Six pinned topics against four rows leave two unseen, which is why the header offers more.
    EXPECT_TRUE(pinnedHeader->showMoreBtn());
    auto subjectsHeader = header(*home, Home::kSubjectSection);
    ASSERT_NE(subjectsHeader, nullptr);
    EXPECT_EQ(subjectsHeader->titleLabel()->text(), "推荐专题");
    auto topicsHeader = header(*home, Home::kTopicSection);
    ASSERT_NE(topicsHeader, nullptr);
    EXPECT_EQ(topicsHeader->titleLabel()->text(), "论坛");
    EXPECT_FALSE(topicsHeader->showMoreBtn());
    EXPECT_TRUE(shows("\"条目9\"")) << driver.screen();

    // The more buttons: the pinned topics page, and the subjects tab.
    pinnedHeader->moreBtnClicked();
    advance();
    // The pinned topics page is pushed on the home page's own navigation controller, so it is
    // looked for at the top of that stack.
    auto* navigation = home->navigationController();
    ASSERT_NE(navigation, nullptr);
    auto* more = dynamic_cast<WyxCircleMoreTopTopicsController*>(navigation->topViewController());
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->hidesBottomBarWhenPushed());
    // Takes the pushed page off again, so that the next button is used with the home page in
    // front.
    navigation->popViewControllerAnimated(false);
    advance();
    subjectsHeader->moreBtnClicked();
    advance();
    // The subjects have a tab of their own, so their more button selects that tab and pushes
    // nothing.
    EXPECT_EQ(screen->selectedIndex(), WyxCircleHomeTabBarController::kSubjectsTab);
}

// The counterpart of the six-topic case: all three fit, so there is nothing more to offer. The
// last row shown is now row 2, and the missing line moves with it.
TEST_F(WyxCircleHomeViewControllerTest, ThreePinnedTopicsHaveNoMoreButtonAndTheThirdNoLine) {
    answerDetail({{"topTopicList", pinnedTopics(3)}});
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    auto pinnedHeader = header(*home, Home::kTopSection);
    ASSERT_NE(pinnedHeader, nullptr);
    EXPECT_FALSE(pinnedHeader->showMoreBtn());
    // The flag and the button are checked separately, because the flag has to reach the view for
    // the button to disappear.
    EXPECT_TRUE(pinnedHeader->moreBtn()->isHidden());
    auto cell = std::dynamic_pointer_cast<WyxCircleTopCell>(home->tableView_cellForRowAtIndexPath(
        *home->tableView(), platform::IndexPath::indexPathForRow(2, Home::kTopSection)));
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->line()->isHidden());
}

// Holds back one of the two replies in each pass, so that either one gets to be the late one.
TEST_F(WyxCircleHomeViewControllerTest, RepliesInEitherOrderGiveOneRedraw) {
    for (const char* held : {kDetail, kTopics}) {
        SCOPED_TRACE(held);
        // Set before the opening, as both requests go out during the screen's set-up.
        gateway().gate().hold(held, json::array());
        // `open` is not used because it advances the loop, which cannot go idle while the gate
        // holds a call.
        root->gotoSubCircleWithCircleId("c1001", "新任干部培训班", "", "");
        // Once the held request waits at the gate, the deferred set-up has run, so the home page
        // exists and can be fetched.
        ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
        screen = topScreen();
        ASSERT_NE(screen, nullptr);
        auto home = screen->homeVC();
        ASSERT_NE(home, nullptr);
        // The table may have reloaded during set-up, so the checks below compare against this
        // count and not against zero.
        const auto reloads = home->tableView()->reloadCount();
        // One reply is in: nothing is drawn yet.
        ASSERT_TRUE(runUntil([&] { return home->detailReqSuccess() || home->topicsReqSuccess(); }));
        EXPECT_EQ(home->tableView()->reloadCount(), reloads);
        // In the second pass the detail is already in and names the circle, yet the title stays
        // empty: the header waits for both replies just as the rows do.
        EXPECT_EQ(home->tableHeaderView()->titleLabel()->text(), "");
        gateway().gate().release(held);
        advance();
        // Exactly one more reload for the pair; a redraw for each reply would give two.
        EXPECT_EQ(home->tableView()->reloadCount(), reloads + 1);
        EXPECT_EQ(home->tableHeaderView()->titleLabel()->text(), "新任干部培训班");
        // Both marks are cleared by the redraw, so the next load waits for a new pair and does not
        // count an old reply.
        EXPECT_FALSE(home->detailReqSuccess());
        EXPECT_FALSE(home->topicsReqSuccess());
        ASSERT_TRUE(driver.tapView(screen->drawerVC()->backButton()));
        advance();
    }
}

TEST_F(WyxCircleHomeViewControllerTest, EachDetailAnnouncesTheCirclesSubscription) {
    std::vector<json> heard;
    // The observer writes into the local list through a reference, so it has to be removed before
    // the list goes away.
    auto token = platform::NotificationCenter::defaultCenter().addObserver(
        nullptr, Home::kSubscribeNotification, nullptr,
        [&](const platform::Notification& notification) {
            // The announcement travels in the notification's object as a pointer to JSON, with the
            // user info left empty. The value is copied here, so later checks do not depend on the
            // pointer.
            const auto* object = static_cast<const json*>(notification.object);
            heard.push_back(object ? *object : json());
            EXPECT_TRUE(notification.userInfo.empty());
        });
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    // One detail reply gives one announcement; opening a page with several requests must not
    // repeat it.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], (json{{"subId", "s3001"}, {"subName", "培训中心公众号"}}));
    // A circle without a subscription says so with empty texts.
    open("c3002", "课题研究圈", "", home.get());
    // The second circle adds one entry. The first screen, still open beneath it, announces nothing
    // again.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1], (json{{"subId", ""}, {"subName", ""}}));
    platform::NotificationCenter::defaultCenter().removeObserver(token);
}

// Opens the same circle twice, first with the demo's own answers and then with a pinned flag and
// an empty topics page.
TEST_F(WyxCircleHomeViewControllerTest, ACircleWithoutBlocksOrTopicsShowsThePlaceholder) {
    auto home = openHome("c3002");
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(shows("\"暂时还没有数据\"")) << driver.screen();
    // The placeholder fills in for the rows, while the header above still shows the circle's
    // counts and the default picture.
    EXPECT_TRUE(shows("\"话题0 关注8\"")) << driver.screen();
    EXPECT_TRUE(shows("image rev_default_circle")) << driver.screen();
    ASSERT_TRUE(driver.tapView(screen->drawerVC()->backButton()));
    advance();
    // The same circle with its pinned flag set shows no placeholder, even without topics.
    answerDetail({{"trainingId", "c3002"}, {"trainingName", "课题研究圈"}, {"trainingTop", true}});
    // Empties the topics explicitly, so the missing placeholder comes from the flag and not from
    // rows that happened to load.
    answerNoTopics();
    home = openHome("c3002");
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(shows("\"暂时还没有数据\"")) << driver.screen();
}

TEST_F(WyxCircleHomeViewControllerTest,
       AFailedDetailOrAStoppedGatewayShowsTheNetworkErrorAndReloadRecovers) {
    // Loads once successfully, so the failures that follow hit a page that already has rows and a
    // title.
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    gateway().answers().set(kDetail, demo::ServiceAnswer::httpStatus(500));
    home->loadDataAgain();
    advance();
    EXPECT_TRUE(shows("网络不给力哦，请稍后再试！")) << driver.screen();
    // A failed reply has to end the refresh as well, or the table would go on showing it as
    // running.
    EXPECT_FALSE(home->tableView()->isRefreshing());
    // Takes the replaced answer away before the button is tapped, so the reload gets the demo's
    // own detail again.
    gateway().answers().remove(kDetail);
    ASSERT_TRUE(driver.tap("重新加载"));
    advance();
    EXPECT_FALSE(shows("网络不给力哦，请稍后再试！")) << driver.screen();
    EXPECT_EQ(home->tableHeaderView()->titleLabel()->text(), "新任干部培训班");
    // The reload starts over at page 1; it does not go on from the page that was loaded last.
    EXPECT_EQ(sent(kTopics).back()[7]["current_page"], 1);

    // With the gateway gone the refresh fails too, and the rows stay behind the error view.
    demo().stop();
    home->loadDataAgain();
    advance();
    EXPECT_TRUE(shows("网络不给力哦，请稍后再试！")) << driver.screen();
    EXPECT_EQ(home->topics().size(), 10u);
}

// Follows the list from the first page of ten to its end at 45 topics.
TEST_F(WyxCircleHomeViewControllerTest, TopicsPageByTenAndTheNextPageIsTheServersPlusOne) {
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->topics().size(), 10u);
    EXPECT_EQ(sent(kTopics).back()[7]["page_size"], 10);
    // Calls the method the table calls on its delegate when a load-more starts, so no pull has to
    // be acted out.
    home->pullingTableViewDidStartLoading(*home->tableView());
    advance();
    EXPECT_EQ(home->topics().size(), 20u);
    // The first reply said page 1, so the next request is for 1 + 1 = 2.
    EXPECT_EQ(sent(kTopics).back()[7]["current_page"], 2);
    // A load-more asks for the topics only.
    EXPECT_EQ(sent(kDetail).size(), 1u);
    EXPECT_FALSE(home->tableView()->reachedTheEnd());
    // Three more pages take the list from 20 to 30, 40 and 45. The last brings five topics, and
    // the table then knows there are no more.
    for (int i = 0; i < 3; ++i) {
        home->pullingTableViewDidStartLoading(*home->tableView());
        advance();
    }
    EXPECT_EQ(home->topics().size(), 45u);
    EXPECT_TRUE(home->tableView()->reachedTheEnd());
}

// Two circle screens are open and both hear the notification; the category in it decides which of
// them loads again.
TEST_F(WyxCircleHomeViewControllerTest, APostRefreshesOnlyTheScreenOfItsForum) {
    auto first = openHome();
    ASSERT_NE(first, nullptr);
    auto firstScreen = screen;
    auto forum = open("c1001", "课程讨论", "f110", first.get());
    ASSERT_NE(forum, nullptr);
    // Opening the two screens has already asked for details, so the checks count from here.
    const auto before = sent(kDetail).size();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post(Home::kCreatedNotification, nullptr, {{"categoryId", "f110"}});
    advance();
    // One more request and not two, with "f110" as its forum, shows that the screen of the whole
    // circle stayed quiet.
    ASSERT_EQ(sent(kDetail).size(), before + 1);
    EXPECT_EQ(sent(kDetail).back()[1], "f110");
    // The whole circle's screen beneath refreshes for a post to the whole circle only.
    center.post(Home::kCreatedNotification);
    advance();
    ASSERT_EQ(sent(kDetail).size(), before + 2);
    EXPECT_EQ(sent(kDetail).back()[1], "");
    // This forum belongs to neither open screen, so the count must stay where it was.
    center.post(Home::kCreatedNotification, nullptr, {{"categoryId", "f999"}});
    advance();
    EXPECT_EQ(sent(kDetail).size(), before + 2);
}

// Praises the same row twice before any reply can arrive.
TEST_F(WyxCircleHomeViewControllerTest, TwoQuickPraisesCountOnceOnTheTopicRow) {
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    const auto path = platform::IndexPath::indexPathForRow(2, Home::kTopicSection);
    const auto topic = home->topics()[2];
    const auto votes = platform::Json::integer(topic->voteCount()).value_or(0);
    // The row must start without the user's vote, otherwise the expected step from `votes` to
    // `votes + 1` would have no meaning.
    ASSERT_FALSE(platform::Json::boolean(topic->voted()).value_or(false));
    home->topicCellPraiseTopicAtIndexPath(path);
    // The loop has not run since the first call, so that request is still unanswered and the
    // second praise has to be dropped.
    home->topicCellPraiseTopicAtIndexPath(path);
    advance();
    EXPECT_EQ(sent("kib.v2.topic.vote_on_date").size(), 1u);
    // Read again through the list, so the check concerns the row as it is now, whatever object it
    // holds by then.
    EXPECT_EQ(platform::Json::integer(home->topics()[2]->voteCount()), votes + 1);
    EXPECT_TRUE(platform::Json::boolean(home->topics()[2]->voted()).value_or(false));
    // The rows outside the topics section answer nothing.
    home->topicCellPraiseTopicAtIndexPath(
        platform::IndexPath::indexPathForRow(2, Home::kTopSection));
    advance();
    EXPECT_EQ(sent("kib.v2.topic.vote_on_date").size(), 1u);
}

// The only row has an id and a text but no creation time, and neither action may send its request
// without one.
TEST_F(WyxCircleHomeViewControllerTest, ATopicWithoutItsCreationTimeIsNeitherPraisedNorCollected) {
    gateway().answers().set(
        kTopics, demo::ServiceAnswer::withPayload(
                     {{"page", {{"current_page", 1}, {"page_size", 10}}},
                      {"items", json::array({{{"topicId", "zt5001"}, {"content", "无时间"}}})}}));
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    ASSERT_EQ(home->topics().size(), 1u);
    const auto path = platform::IndexPath::indexPathForRow(0, Home::kTopicSection);
    home->topicCellPraiseTopicAtIndexPath(path);
    home->topicCellCollectTopicAtIndexPah(path);
    advance();
    EXPECT_TRUE(sent("kib.v2.topic.vote_on_date").empty());
    EXPECT_TRUE(sent("kib.v2.topic.collect_on_date").empty());
    // The row must not be marked as voted either, since no request went out that could confirm it.
    EXPECT_FALSE(platform::Json::boolean(home->topics()[0]->voted()).value_or(false));
}

// Refreshes the list while a delete is still unanswered, so the row to remove is no longer the
// object the delete began with.
TEST_F(WyxCircleHomeViewControllerTest, ADeletedTopicGoesByItsIdAndNoOtherRowAfterARefresh) {
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    const auto own = deleteOwnTopicHeld(*home);
    // The helper's own expectations do not stop a test, so this check ends it here if the delete
    // never reached the gate.
    ASSERT_FALSE(HasFailure());
    // A refresh brings new objects meanwhile; the row found by the id goes, no other.
    home->loadDataAgain();
    // Waits for the refresh by its state, as the held delete still keeps the loop from going idle.
    ASSERT_TRUE(runUntil([&] { return !home->tableView()->isRefreshing(); }));
    gateway().gate().release("kib.v2.topic.deltopic");
    advance();
    // Ten less one. "zt5001" stays first and "zt5003" moves up into the place of "zt5002", which
    // shows that the right row went.
    ASSERT_EQ(home->topics().size(), 9u);
    EXPECT_EQ(platform::Json::text(home->topics()[0]->topicId()), "zt5001");
    EXPECT_EQ(platform::Json::text(home->topics()[1]->topicId()), "zt5003");
    // Deleting it again (gone from the list) removes nothing.
    home->deleteTopic(own);
    advance();
    EXPECT_EQ(home->topics().size(), 9u);
}

// Lets the delete land when new topics have arrived but are not shown yet, so the shown rows and
// the waiting rows both matter.
TEST_F(WyxCircleHomeViewControllerTest,
       ADeleteLandingBetweenTheTopicsAndTheDetailTakesTheShownRow) {
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    const auto own = deleteOwnTopicHeld(*home);
    ASSERT_FALSE(HasFailure());
    // A refresh whose topics are in while its detail is still away, and then the delete lands.
    gateway().gate().hold(kDetail, json::array());
    home->loadDataAgain();
    // From here the new topics wait for the detail, and the table still shows the old ones.
    ASSERT_TRUE(runUntil([&] { return home->topicsReqSuccess(); }));
    gateway().gate().release("kib.v2.topic.deltopic");
    // The row leaves the shown list while the detail is held, so the delete does not wait for the
    // refresh to finish.
    ASSERT_TRUE(runUntil([&] { return home->topics().size() == 9u; }));
    // And the table's reload half a second later.
    ASSERT_TRUE(runUntil([&, reloads = home->tableView()->reloadCount()] {
        return home->tableView()->reloadCount() > reloads;
    }));
    auto& table = *home->tableView();
    // The count the table holds must agree with the list behind it. A swap to the waiting topics
    // at this moment would leave the two apart.
    EXPECT_EQ(table.numberOfRowsInSection(Home::kTopicSection), 9);
    EXPECT_EQ(home->topics().size(), 9u);
    EXPECT_TRUE(platform::Application::sharedApplication().warnings().empty());
    // The refresh's rows come with its detail, without the deleted topic.
    gateway().gate().release(kDetail);
    advance();
    // Nine again and not ten: the delete also counts for the topics that were waiting when it
    // landed.
    ASSERT_EQ(home->topics().size(), 9u);
    EXPECT_EQ(table.numberOfRowsInSection(Home::kTopicSection), 9);
    EXPECT_EQ(platform::Json::text(home->topics()[1]->topicId()), "zt5003");
    EXPECT_TRUE(platform::Application::sharedApplication().warnings().empty());
}

// Opens a page from each kind of row and checks what it is handed, then sends back reports such as
// a detail page makes.
TEST_F(WyxCircleHomeViewControllerTest, RowsOpenTheirPagesAndOnlyTopicRowReportsCount) {
    auto home = openHome();
    ASSERT_NE(home, nullptr);
    auto& table = *home->tableView();
    using platform::IndexPath;
    // `key` is the argument name under which the page receives its topic, and `listener` tells
    // whether the home page is linked to it for reports.
    struct Case {
        IndexPath path;
        const char* page;
        const char* key;
        const char* topicId;
        bool listener;
    };
    // The great page gets its topic as "zoneTopic" and has no listener; the ordinary detail page
    // gets "topic" and has one, from a pinned row as well as from a topic row.
    const Case cases[] = {
        {IndexPath::indexPathForRow(0, Home::kTopSection), Home::kGreatDetailPage, "zoneTopic",
         "zt5001", false},
        {IndexPath::indexPathForRow(1, Home::kTopSection), Home::kDetailPage, "topic", "zt5002",
         true},
        {IndexPath::indexPathForRow(2, Home::kTopicSection), Home::kDetailPage, "topic", "zt5003",
         true},
    };
    for (const auto& c : cases) {
        home->tableView_didSelectRowAtIndexPath(table, c.path);
        advance();
        const auto* made = lastMade(c.page);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->arguments.at(c.key)["topicId"], c.topicId);
        // The pages name the position differently, "index" or "indexPath", so whichever is present
        // is read. If both were missing, `at` would throw and the test would fail.
        const auto index = made->arguments.count("index") ? made->arguments.at("index")
                                                          : made->arguments.at("indexPath");
        EXPECT_EQ(index, (json{{"section", c.path.section}, {"row", c.path.row}}));
        // The link is held weakly. Without a listener it locks to null, which differs from the
        // home page and so gives false.
        EXPECT_EQ(made->links.listener.lock() == home, c.listener);
        // A topic row hands over the topic itself, with all it knows (its forum among it).
        if (c.path.section == Home::kTopicSection)
            EXPECT_EQ(made->links.model, home->topics()[static_cast<std::size_t>(c.path.row)]);
        auto page = made->page.lock();
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->hidesBottomBarWhenPushed());
        // Returns to the home page, so that the next row is selected from there and not from
        // beneath a pushed page.
        home->navigationController()->popViewControllerAnimated(false);
        advance();
    }
    // A subject opens its forum as a circle screen of its own.
    home->tableView_didSelectRowAtIndexPath(table,
                                            IndexPath::indexPathForRow(0, Home::kSubjectSection));
    advance();
    const auto* subject = lastMade(WyxCircleHomeTabBarController::kClassName);
    EXPECT_EQ(subject->arguments.at("categoryId"), "f110");
    EXPECT_EQ(subject->arguments.at("circleName"), "课程讨论");
    // Closes the forum's screen again; the reports below are sent to the first home page.
    topScreen()->drawerVC()->didBackButtonClicked();
    advance();

    // A detail page's report for a pinned row changes nothing; one for a topic row replaces it
    // and keeps the row's category.
    auto replacement = makeModel<ZoneTopic>(json{{"topicId", "zt5003"}, {"voteCount", 99}});
    // Uses row 2 just as the accepted report below does, so the section alone decides whether the
    // topic is replaced.
    home->ZoneTopicDetailViewControllerUpdateSocialView(
        replacement, IndexPath::indexPathForRow(2, Home::kTopSection));
    EXPECT_NE(home->topics()[2], replacement);
    home->ZoneTopicDetailViewControllerUpdateSocialView(
        replacement, IndexPath::indexPathForRow(2, Home::kTopicSection));
    EXPECT_EQ(home->topics()[2], replacement);
    // The replaced row's category was carried over to the new object, which would otherwise have
    // lost it.
    EXPECT_EQ(replacement->topicCategory(), "答疑");
}

}  // namespace
}  // namespace community::test
