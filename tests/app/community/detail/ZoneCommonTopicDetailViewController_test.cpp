// The community topic's detail page driven as a person does, against the demo: opened from the
// circle topic list, its reviews in pages, replies of every length, praise and collect, review
// deletion, and what the list hears back.
#include "app/community/detail/ZoneCommonTopicDetailViewController.h"

#include <gtest/gtest.h>

#include "../pages/CommunityPageFixture.h"
#include "app/community/cells/ZoneReviewCell.h"
#include "app/community/detail/ZoneTopicAddresses.h"
#include "app/community/detail/ZoneTopicReplies.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/pages/ZoneCommonTopicViewController.h"
#include "app/community/views/ZoneDeleteLabel.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "demo/gateway/CallGate.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Settings.h"
#include "platform/net/Reachability.h"
#include "platform/services/MessengerClient.h"
#include "platform/ui/ImageCache.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"

namespace community::test {
namespace {

using Page = ZoneCommonTopicDetailViewController;

// Drives the detail page from the circle's topic list, so the tests start on the path a tap takes.
// They then tap through the driver or call the page's own handlers, let advance() carry the work
// through, and read the requests in sent(), the overlays and the page's state. The list stays in a
// member because several tests pop the page and check that the list's own topics took over its
// counts.
class ZoneTopicDetailTest : public CommunityPageFixture {
  protected:
    // The circle's topic list, and the detail of its row as a tap opens it.
    std::shared_ptr<Page> openFromList(long row) {
        // Kept in the member and not in a local, since tests read the list's topics again after
        // the detail has been popped.
        list = show(platform::make<ZoneCommonTopicViewController>());
        EXPECT_TRUE(
            driver.selectRow(list->topicTable(), platform::IndexPath::indexPathForRow(row, 0)));
        advance();
        auto page = std::dynamic_pointer_cast<Page>(nav->viewControllers().back());
        // Callers repeat this check with ASSERT_NE: a fatal gtest assertion can't stand in a
        // function that returns a value, so this one records the failure and still hands back
        // null.
        EXPECT_NE(page, nullptr);
        return page;
    }
    // An id that is not text becomes an empty string instead of being skipped, so the result keeps
    // one entry for each review and a comparison shows the right position.
    static std::vector<std::string> postIds(const Page& page) {
        std::vector<std::string> ids;
        for (const auto& review : page.reviews())
            ids.push_back(platform::Json::text(review->postId()).value_or(""));
        return ids;
    }
    // The answer is taken before advance(), so it tells whether the page accepted the text for
    // sending, not how the server replied.
    bool reply(Page& page, const std::string& text) {
        const bool taken = page.inputViewInputText(text);
        advance();
        return taken;
    }
    // Null in the tests that show the detail directly, without a list beneath it.
    std::shared_ptr<ZoneCommonTopicViewController> list;
};

// The demo has 23 reviews for zt5001: the first page brings 20 and leaves the end open, the second
// brings the remaining 3 and closes it.
TEST_F(ZoneTopicDetailTest, FromTheListItLoadsTheDetailAndTheReviewsInPagesOfTwenty) {
    auto page = openFromList(0);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(KibPageRegistry::shared().madePages().back().className,
              "ZoneCommonTopicDetailModifiedViewController");
    // The list's own service for the detail, the topic's circle for the reviews.
    EXPECT_EQ(sent("kib.v2.topic.particulars_topic").back(), json({"10001", "zt5001"}));
    // The plain service belongs to pages opened by id alone. A call here would mean that the page
    // ignored the service of the list it came from.
    EXPECT_TRUE(sent("kib.v2.topic.particulars").empty());
    // Of the arguments, index 1 is the topic, index 2 its circle and index 3 the object with the
    // paging.
    const auto reviewCall = sent("kib.v2.topic.reviewlist_addtid").back();
    EXPECT_EQ(reviewCall[1], "zt5001");
    EXPECT_EQ(reviewCall[2], "c1001");
    EXPECT_EQ(reviewCall[3]["current_page"], 1);
    EXPECT_EQ(page->reviews().size(), 20u);
    EXPECT_FALSE(page->detailTable()->reachedTheEnd());
    // Section 0 holds the topic and section 1 the reviews. The second exists only while there are
    // reviews, which the tests of a bare topic and of the last deletion rely on.
    EXPECT_EQ(page->detailTable()->numberOfSections(), 2);
    EXPECT_EQ(page->tableView_heightForHeaderInSection(*page->detailTable(), 1), 44);
    EXPECT_EQ(page->navigationItem().title(), "详情");
    EXPECT_NE(driver.screen().find("1楼"), std::string::npos) << driver.screen();
    // The detail's text carries the share page's link; its review count is the demo's.
    EXPECT_EQ(page->topic()->reviewCount(), 23);

    // Loading more is asked of the page directly, as the table would ask it when pulled up.
    page->pullingTableViewDidStartLoading(*page->detailTable());
    advance();
    EXPECT_EQ(page->reviews().size(), 23u);
    // The second page is appended behind the first, so the last id is that of the 23rd review.
    EXPECT_EQ(postIds(*page).back(), "zt5001-r23");
    EXPECT_TRUE(page->detailTable()->reachedTheEnd());
}

// The detail is merged into the topic the list handed over. Replacing that topic outright would
// lose every field the server leaves out, here the forum.
TEST_F(ZoneTopicDetailTest, ADetailWithoutAForumKeepsTheForumOfTheListsOwnTopic) {
    // The server's detail of the row's topic names no forum.
    gateway().answers().set(
        "kib.v2.topic.particulars_topic",
        demo::ServiceAnswer::withPayload(
            {{"topicId", "zt5001"}, {"topicTitle", "案例教学体会"}, {"reviewCount", 4}}));
    list = show(platform::make<ZoneCommonTopicViewController>());
    ASSERT_FALSE(list->topics().empty());
    // Holds the list's own topic, so the page is compared with what was listed and not with a
    // value written into the test.
    const auto listed = list->topics()[0];
    ASSERT_EQ(listed->topicId(), "zt5001");
    ASSERT_EQ(listed->forumId(), "cat01");
    ASSERT_TRUE(driver.selectRow(list->topicTable(), platform::IndexPath::indexPathForRow(0, 0)));
    advance();
    auto page = std::dynamic_pointer_cast<Page>(nav->viewControllers().back());
    ASSERT_NE(page, nullptr);
    // The count of 4 comes from the answer set above, which proves that the detail has been
    // applied. Without this check the forum could match merely because nothing had been merged
    // yet.
    ASSERT_EQ(page->topic()->reviewCount(), 4);
    EXPECT_EQ(page->topic()->forumId(), "cat01");
    EXPECT_EQ(page->topic()->forumName(), listed->forumName());
    // Two empty names would also be equal, so the comparison above means something only if the
    // listed name has text.
    EXPECT_FALSE(platform::Json::text(listed->forumName()).value_or("").empty());
}

TEST_F(ZoneTopicDetailTest, OpenedByIdOnlyItAsksWithoutACircleAndFillsInFromTheDetail) {
    auto page = show(std::dynamic_pointer_cast<Page>(KibPageRegistry::shared().pageWithClassName(
        "ZoneCommonTopicDetailViewController", {{"topicId", "zt5003"}})));
    ASSERT_NE(page, nullptr);
    // With no list to name a service, the page falls back to the plain one.
    EXPECT_EQ(sent("kib.v2.topic.particulars").back(), json({"10001", "zt5003"}));
    // front() picks the first review request, which goes out with an empty circle because an id
    // alone does not tell the circle.
    EXPECT_EQ(sent("kib.v2.topic.reviewlist_addtid").front()[2], "");
    // The page was given no title, so this one can only have come with the detail.
    EXPECT_EQ(page->topic()->topicTitle(), "答疑：第3篇");
    EXPECT_EQ(page->reviews().size(), 3u);
}

TEST_F(ZoneTopicDetailTest, ABareTopicShowsEmptyTextsAndNoReviewSection) {
    auto page = show(std::dynamic_pointer_cast<Page>(KibPageRegistry::shared().pageWithClassName(
        "ZoneCommonTopicDetailViewController", {{"topicId", "zt0000"}})));
    ASSERT_NE(page, nullptr);
    // Only the topic's section is left: an empty review list takes its section and header away.
    EXPECT_EQ(page->detailTable()->numberOfSections(), 1);
    EXPECT_EQ(page->reviews().size(), 0u);
    // Praise without a creation time sends nothing.
    page->topicCellPraiseTopicAtIndexPath(platform::IndexPath::indexPathForRow(0, 0));
    // Collect follows the same rule as praise, so neither service may see a call.
    page->topicCellCollectTopicAtIndexPah(platform::IndexPath::indexPathForRow(0, 0));
    advance();
    EXPECT_TRUE(sent("kib.v2.topic.vote_on_date").empty());
    EXPECT_TRUE(sent("kib.v2.topic.collect_on_date").empty());
}

// Length is counted in UTF-16 units, not in bytes or characters, and both limits belong to the
// allowed range.
TEST_F(ZoneTopicDetailTest, RepliesOfFiveTo10000Utf16UnitsGoOutAndOthersAreRefused) {
    auto page = openFromList(4);  // zt5005, without reviews
    ASSERT_NE(page, nullptr);
    // The server takes the replies without keeping them, so no row has to lay out 10000 units.
    gateway().answers().set("kib.v2.topic.review_addtid", demo::ServiceAnswer::withPayload("r1"));
    const std::string emoji = "\xF0\x9F\x98\x80";  // two units
    struct Case {
        std::string text;
        bool sent;
        const char* overlay;
    };
    // The emoji is one character but two units, so the cases sit right at the limits: 2 + 2 = 4 is
    // too short, 2 + 2 + 1 = 5 goes out, 9998 + 2 = 10000 goes out and 9999 + 2 = 10001 is too
    // long.
    const std::vector<Case> cases = {
        {emoji + emoji, false, ZoneTopicReplies::kTooShortText},
        {emoji + emoji + "a", true, ZoneTopicReplies::kSentText},
        {std::string(9998, 'a') + emoji, true, ZoneTopicReplies::kSentText},
        {std::string(9999, 'a') + emoji, false, ZoneTopicReplies::kTooLongText},
    };
    // Counts the replies accepted so far. A refused text must leave the number of requests where
    // it was.
    std::size_t replies = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(reply(*page, c.text), c.sent) << c.overlay;
        if (c.sent) ++replies;
        ASSERT_EQ(sent("kib.v2.topic.review_addtid").size(), replies);
        // rfind with position 0 only matches at the start. The recorded overlay has its duration
        // behind the text, so the whole string would not be equal.
        EXPECT_EQ(overlays().back().rfind(c.overlay, 0), 0u) << overlays().back();
        // Checked for sent replies only, since after a refusal back() would still be the reply
        // before it.
        if (c.sent) EXPECT_EQ(sent("kib.v2.topic.review_addtid").back()[3]["content"], c.text);
    }
}

TEST_F(ZoneTopicDetailTest, ASentReplyRefreshesFromPageOneAndTheListHearsTheCount) {
    auto page = openFromList(4);  // zt5005, without reviews
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->reviews().size(), 0u);
    EXPECT_TRUE(page->inputViewInputText("第一条评论内容"));
    // settle() instead of advance(), because the overlay must still be on screen for the checks
    // that follow.
    settle();
    // The reply's success shows its second, also after the reviews have come again.
    ASSERT_NE(platform::StatusOverlay::current(), nullptr);
    EXPECT_TRUE(platform::StatusOverlay::current()->isShowing());
    EXPECT_EQ(platform::StatusOverlay::current()->last()->text, "回复成功");
    EXPECT_EQ(postIds(*page), std::vector<std::string>{"zt5005-p1"});
    EXPECT_TRUE(reply(*page, "第二条评论内容"));
    const auto last = sent("kib.v2.topic.review_addtid").back();
    EXPECT_EQ(last[1], "zt5005");
    EXPECT_EQ(last[2], "c1001");
    EXPECT_EQ(last[3]["hasAttachment"], false);
    EXPECT_EQ(last[3]["creator"]["userId"], "10001");
    // Page 1 again: a sent reply reloads the reviews from the start and does not ask for the page
    // after the last one loaded.
    EXPECT_EQ(sent("kib.v2.topic.reviewlist_addtid").back()[3]["current_page"], 1);
    // The extra parentheses keep the macro from taking the comma between the ids as the end of its
    // argument.
    EXPECT_EQ(postIds(*page), (std::vector<std::string>{"zt5005-p1", "zt5005-p2"}));
    // The topic began without reviews, so two replies make 2. The count belongs to the topic and
    // is checked apart from the loaded rows.
    EXPECT_EQ(page->topic()->reviewCount(), 2);
    EXPECT_NE(driver.screen().find("2楼"), std::string::npos) << driver.screen();

    // The list's row shows the new count once the page is left.
    nav->popViewControllerAnimated(false);
    advance();
    // Index 4 is the row the page was opened from.
    EXPECT_EQ(list->topics()[4]->reviewCount(), 2);
}

TEST_F(ZoneTopicDetailTest, AReplyPrefixNamesTheAuthorOnceAndCounts) {
    auto page = openFromList(2);  // zt5003: reviews by 王芳, 陈晓, 李明
    ASSERT_NE(page, nullptr);
    // Reviews are in section 1; section 0 is the topic itself.
    const auto row = [](long r) { return platform::IndexPath::indexPathForRow(r, 1); };
    ASSERT_TRUE(driver.selectRow(page->detailTable(), row(0)));
    EXPECT_EQ(page->inputView()->inputTextView()->text(), "[回复@王芳]");
    // The same author a second time must leave the text as it is and not put another prefix before
    // it.
    ASSERT_TRUE(driver.selectRow(page->detailTable(), row(0)));
    EXPECT_EQ(page->inputView()->inputTextView()->text(), "[回复@王芳]");
    // Another author replaces the prefix, so the bar never addresses two people at once here.
    page->tableView_didSelectRowAtIndexPath(*page->detailTable(), row(2));
    EXPECT_EQ(page->inputView()->inputTextView()->text(), "[回复@李明]");
    EXPECT_EQ(page->replies().currentReplyName(), "李明");
    // The prefix is part of the reply and of its length.
    EXPECT_TRUE(reply(*page, "[回复@李明]好"));
    // The prefix has 7 units and the text 1, together 8. Counted without the prefix, the single
    // character would fall below the minimum of 5 and be refused.
    EXPECT_EQ(sent("kib.v2.topic.review_addtid").back()[3]["content"], "[回复@李明]好");
    // The name is forgotten once the reply is out, so the next reply does not inherit its
    // addressee.
    EXPECT_EQ(page->replies().currentReplyName(), std::nullopt);
}

// Praise is a toggle, so a second tap before the answer could withdraw the first or count twice.
// While a request is under way further taps have to be dropped, separately for praise and collect.
TEST_F(ZoneTopicDetailTest, TwoQuickPraisesAndTwoQuickCollectsCountOnce) {
    auto page = openFromList(1);  // zt5002: 14 praises, 2 collects
    ASSERT_NE(page, nullptr);
    const auto topicRow = platform::IndexPath::indexPathForRow(0, 0);
    // Both pairs of calls run before advance(), so each second call finds the first one still
    // unanswered.
    page->topicCellPraiseTopicAtIndexPath(topicRow);
    page->topicCellPraiseTopicAtIndexPath(topicRow);
    page->topicCellCollectTopicAtIndexPah(topicRow);
    page->topicCellCollectTopicAtIndexPah(topicRow);
    advance();
    EXPECT_EQ(sent("kib.v2.topic.vote_on_date").size(), 1u);
    EXPECT_EQ(sent("kib.v2.topic.collect_on_date").size(), 1u);
    EXPECT_EQ(sent("kib.v2.topic.vote_on_date").back(), json({"10001", "zt5002", 1765926000000}));
    // 14 + 1 = 15 praises and, below, 2 + 1 = 3 collects: each pair of taps counts as one.
    EXPECT_EQ(page->topic()->voteCount(), 15);
    EXPECT_EQ(page->topic()->voted(), true);
    EXPECT_EQ(page->topic()->collectCount(), 3);
    // Withdrawn, and then the list hears of it as the page goes.
    page->topicCellPraiseTopicAtIndexPath(topicRow);
    advance();
    // With no request running, the same handler now takes the other direction: the topic is
    // already praised, so devote_on_date is called and 15 goes back to 14.
    EXPECT_EQ(sent("kib.v2.topic.devote_on_date").size(), 1u);
    EXPECT_EQ(page->topic()->voteCount(), 14);
    nav->popViewControllerAnimated(false);
    advance();
    // The list receives the final state: the praise is withdrawn again, while the collect made
    // earlier still stands.
    EXPECT_EQ(list->topics()[1]->voteCount(), 14);
    EXPECT_EQ(list->topics()[1]->collected(), true);
}

TEST_F(ZoneTopicDetailTest, DeletingTheOnlyReviewRemovesItsSection) {
    auto page = openFromList(4);
    ASSERT_NE(page, nullptr);
    // zt5005 starts without reviews, so this reply, stored as zt5005-p1, is the only one.
    ASSERT_TRUE(reply(*page, "我的第一条评论"));
    ASSERT_EQ(page->detailTable()->numberOfSections(), 2);
    // The handler only raises the question. The request goes out after the alert has been
    // answered.
    page->reviewCellDeleteButtonClickedAtIndexPath(platform::IndexPath::indexPathForRow(0, 1));
    ASSERT_TRUE(driver.answerAlert("删除"));
    advance();
    // The topic's id comes first, then the review's.
    EXPECT_EQ(sent("kib.v2.topic.delreply").back(), json({"zt5005", "zt5005-p1"}));
    EXPECT_TRUE(page->reviews().empty());
    // A table left with an empty second section would still show its header, so the section has to
    // go together with its last row.
    EXPECT_EQ(page->detailTable()->numberOfSections(), 1);
    EXPECT_EQ(page->topic()->reviewCount(), 0);
    EXPECT_EQ(overlays().back(), "删除成功 1.5s");
}

TEST_F(ZoneTopicDetailTest, TappingDeleteOnOnesOwnReviewOnlyAsksToDelete) {
    auto page = openFromList(4);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(reply(*page, "我的第一条评论"));
    auto cell = std::dynamic_pointer_cast<ZoneReviewCell>(
        page->detailTable()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 1)));
    ASSERT_NE(cell, nullptr);
    // The label lies in a row whose selection writes a reply prefix into the bar. The tap must end
    // at the label and not select the row as well.
    ASSERT_TRUE(driver.tapView(cell->delLabel()).ok);
    advance();
    // One tap, one action: the question, and no reply addressed to oneself.
    EXPECT_EQ(page->inputView()->inputTextView()->text(), "");
    // That this alert can be answered shows the question was asked; cancelling it leaves the
    // review in place.
    ASSERT_TRUE(driver.answerAlert("取消"));
    advance();
    EXPECT_EQ(page->reviews().size(), 1u);
}

// The bar is emptied by the server's success, not by the act of sending, so neither a missing
// connection nor a slow answer costs the user the text.
TEST_F(ZoneTopicDetailTest, TheReplyBarKeepsItsTextUntilTheServerTookItAndSendsOneAtATime) {
    auto page = openFromList(4);
    ASSERT_NE(page, nullptr);
    const auto& bar = page->inputView();
    ASSERT_TRUE(bar);
    // The tap puts the focus into the bar, which the typing below depends on.
    ASSERT_TRUE(driver.tapView(bar->inputTextView()));
    ASSERT_TRUE(driver.type("火车上写的回复"));
    platform::net::Reachability::shared()->setStatus(platform::net::NetworkStatus::NotReachable);
    // The line break is the keyboard's send key here and does not become part of the text.
    ASSERT_TRUE(driver.type("\n"));
    advance();
    // Offline the words stay in the bar, with the reason shown.
    EXPECT_EQ(bar->inputTextView()->text(), "火车上写的回复");
    EXPECT_EQ(overlays().back(), "网络连接不可用，请稍后重试 1.5s");
    EXPECT_TRUE(sent("kib.v2.topic.review_addtid").empty());

    platform::net::Reachability::shared()->setStatus(
        platform::net::NetworkStatus::ReachableViaWiFi);
    // Holding the call keeps the first send unanswered, which opens the window in which a second
    // one can be tried.
    gateway().gate().hold("kib.v2.topic.review_addtid", json::array());
    EXPECT_TRUE(page->inputViewInputText(bar->inputTextView()->text()));
    // A second send while the first runs sends nothing more and keeps the text.
    EXPECT_FALSE(page->inputViewInputText(bar->inputTextView()->text()));
    // Runs the loop for about two seconds while the call is held, long enough to show that waiting
    // alone does not clear the bar.
    for (int i = 0; i < 20; ++i) {
        platform::RunLoop::main().runFor(0.1);
        platform::RunLoop::main().runUntilIdle(0.05);
    }
    EXPECT_EQ(bar->inputTextView()->text(), "火车上写的回复");
    gateway().gate().release("kib.v2.topic.review_addtid");
    advance();
    // Still one request after the release: the second send was dropped, not queued until the first
    // had finished.
    ASSERT_EQ(sent("kib.v2.topic.review_addtid").size(), 1u);
    EXPECT_EQ(sent("kib.v2.topic.review_addtid").back()[3]["content"], "火车上写的回复");
    EXPECT_EQ(bar->inputTextView()->text(), "");
}

// A reply refused even with the renewed key stays in the bar with the reason, not without a word.
TEST_F(ZoneTopicDetailTest, AReplyRefusedEvenWithTheRenewedKeyStaysInTheBarWithTheReason) {
    auto page = openFromList(4);
    ASSERT_NE(page, nullptr);
    const auto& bar = page->inputView();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(driver.tapView(bar->inputTextView()));
    ASSERT_TRUE(driver.type("会话过期时写的回复"));
    // The answer stays set for every following call, so the repeat with the renewed key is refused
    // like the first attempt.
    gateway().answers().set("kib.v2.topic.review_addtid", demo::ServiceAnswer::httpStatus(401));
    ASSERT_TRUE(driver.type("\n"));
    advance();
    EXPECT_EQ(bar->inputTextView()->text(), "会话过期时写的回复");
    ASSERT_FALSE(overlays().empty());
    EXPECT_EQ(overlays().back(), "网络连接不可用，请稍后重试 1.5s");
    EXPECT_EQ(sent("kib.v2.topic.review_addtid").size(), 2u);  // once more with the renewed key

    // Gives the service back to the demo. The next send is then the third request in all, after
    // the two refused ones, and it succeeds.
    gateway().answers().remove("kib.v2.topic.review_addtid");
    EXPECT_TRUE(page->inputViewInputText(bar->inputTextView()->text()));
    advance();
    EXPECT_EQ(sent("kib.v2.topic.review_addtid").size(), 3u);
    EXPECT_EQ(bar->inputTextView()->text(), "");
    EXPECT_EQ(page->reviews().size(), 1u);
}

// Between the question and the server's answer the rows can change, so a deletion has to find its
// review by id when the answer comes and not by the row it was started from.
TEST_F(ZoneTopicDetailTest, AReviewDeletedAfterARefreshDroppedItRemovesNoOtherRow) {
    auto page = openFromList(4);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(reply(*page, "第一条评论内容"));
    ASSERT_TRUE(reply(*page, "第二条评论内容"));
    ASSERT_EQ(postIds(*page), (std::vector<std::string>{"zt5005-p1", "zt5005-p2"}));
    // Held before the deletion starts, so its answer can't arrive ahead of the refresh.
    gateway().gate().hold("kib.v2.topic.delreply", json::array());
    page->reviewCellDeleteButtonClickedAtIndexPath(platform::IndexPath::indexPathForRow(0, 1));
    ASSERT_TRUE(driver.answerAlert("删除"));
    // Meanwhile a refresh brings a list without that review.
    gateway().answers().set(
        "kib.v2.topic.reviewlist_addtid",
        demo::ServiceAnswer::withPayload(
            {{"page", {{"current_page", 1}, {"page_size", 20}}},
             {"items", json::array({{{"postId", "zt5005-p2"}, {"content", "第二条评论内容"}}})}}));
    // The reload leaves zt5005-p2 alone in the list, now at row 0, where zt5005-p1 stood when its
    // deletion began.
    page->updateClassList();
    // No settling while the demo holds a call: the loop runs until the list is in.
    for (int i = 0; i < 400 && page->reviews().size() != 1; ++i) {
        platform::RunLoop::main().runFor(0.1);
        platform::RunLoop::main().runUntilIdle(0.05);
    }
    ASSERT_EQ(postIds(*page), std::vector<std::string>{"zt5005-p2"});
    gateway().gate().release("kib.v2.topic.delreply");
    advance();
    // Removing row 0 as remembered from the tap would have taken zt5005-p2. The id zt5005-p1 is no
    // longer found, so nothing is removed.
    EXPECT_EQ(postIds(*page), std::vector<std::string>{"zt5005-p2"});
    // The table is asked too, since its row count has to agree with the reviews behind it.
    EXPECT_EQ(page->detailTable()->numberOfRowsInSection(1), 1);
}

TEST_F(ZoneTopicDetailTest, PresentedItHasDoneAndNoShareAndTheBackgroundClosesIt) {
    // An empty screen that serves only to present the page from.
    auto root = show(platform::make<platform::ViewController>());
    auto made = KibPageRegistry::shared().pageWithClassName(
        "ZoneCommonTopicDetailViewController",
        {{"topic", {{"topicId", "zt5002"}}}, {"isPresent", true}});
    auto page = std::dynamic_pointer_cast<Page>(made);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->navigationItem().rightBarButtonItems().empty());
    root->presentViewController(platform::make<JixNavigationController>(made), false, nullptr);
    advance();
    // The page listens for this notification. Posting it stands in for the app's move to the
    // background.
    platform::NotificationCenter::defaultCenter().post(Page::kDismissNotification);
    advance();
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace community::test

namespace community::test {
namespace {

// A desc is width_height, and the box scales the longer side to 300: 320_240 gives 300 by 240 *
// 300 / 320 = 225. The first key is the file id with the box appended, so f1 and 300x225 read
// f1300x225; the second is the bare id. Parts that are zero, negative, not numeric or not exactly
// two give no keys.
TEST(ZoneTopicRepliesCache, APictureIsCachedUnderItsThumbnailBoxOnlyForTwoPositiveParts) {
    struct Case {
        // Json and not a string, so that a null desc can be among the cases.
        nlohmann::json desc;
        std::vector<std::string> keys;
    };
    // The 2x screen: a 640 x 480 picture's desc reads 320_240.
    const std::vector<Case> cases = {
        {"320_240", {"f1300x225", "f1"}},
        {"240_240", {"f1300x300", "f1"}},
        {"240_320", {"f1225x300", "f1"}},
        {"0_240", {}},
        {"320_0", {}},
        {"-320_240", {}},
        {"a_240", {}},
        {"320", {}},
        {"1_2_3", {}},
        {"", {}},
        {nullptr, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZoneTopicReplies::pictureCacheKeys("f1", c.desc), c.keys) << c.desc;
    // Halved for the 2x screen, 641 x 481 is 320.5 x 240.5, and the fractions do not reach the
    // desc.
    EXPECT_EQ(ZoneTopicReplies::pictureDesc(641, 481), "320_240");
}

TEST_F(ZoneTopicDetailTest, APictureReplyIsUploadedCachedAndSent) {
    auto page = openFromList(4);
    ASSERT_NE(page, nullptr);
    page->pickedImageWithImagePath(platform::ProgramTree::path("/demo/data/photos/IMG_0001.png"));
    advance();
    ASSERT_EQ(sent("kib.v2.topic.review_addtid").size(), 1u);
    const auto attachment = sent("kib.v2.topic.review_addtid").back()[3]["attachment"];
    EXPECT_EQ(attachment["attachmentType"], "image");
    EXPECT_EQ(attachment["desc"], "80_60");
    // Fatal, because get<std::string>() below throws when the value is no string.
    ASSERT_TRUE(attachment["resourceId"].is_string());
    const auto fileId = attachment["resourceId"].get<std::string>();
    EXPECT_FALSE(attachment["attachmentUrl"].get<std::string>().empty());
    auto& cache = platform::ImageCache::sharedImageCache();
    // The desc 80_60 is scaled up to the same box: 80 becomes 300 and 60 becomes 60 * 300 / 80 =
    // 225. Thumbnail and full picture must both be found, in memory and on disk.
    for (const auto& key : {fileId + "300x225", fileId}) {
        EXPECT_NE(cache.imageFromMemoryCacheForKey(key), nullptr) << key;
        EXPECT_TRUE(cache.diskImageExistsWithKey(key)) << key;
    }
    EXPECT_EQ(overlays().back(), "回复成功 1s");
    EXPECT_EQ(page->reviews().size(), 1u);
}

TEST_F(ZoneTopicDetailTest, AVoiceReplyIsUploadedAndSentWithItsLength) {
    auto page = openFromList(4);
    ASSERT_NE(page, nullptr);
    // The length is handed over as text and has to arrive unchanged as the attachment's desc.
    page->inputViewEndRecordingWithPath(platform::ProgramTree::path("/demo/data/files/voice.mp3"),
                                        "3000");
    advance();
    ASSERT_EQ(sent("kib.v2.topic.review_addtid").size(), 1u);
    const auto review = sent("kib.v2.topic.review_addtid").back()[3];
    EXPECT_EQ(review["hasAttachment"], true);
    EXPECT_EQ(review["attachment"]["attachmentType"], "audio");
    EXPECT_EQ(review["attachment"]["desc"], "3000");
    // A voice reply has no text, so the content is null and the minimum length of a written reply
    // does not apply.
    EXPECT_TRUE(review["content"].is_null());
}

}  // namespace
}  // namespace community::test

namespace community::test {
namespace {

TEST_F(ZoneTopicDetailTest, SharingCutsALongTextAndNamesTheTopicAsOnePathSegment) {
    auto page = show(platform::make<Page>());
    auto topic = std::make_shared<ZoneTopic>();
    // The slashes and the space would break the share address into other segments if the id were
    // put in as it is.
    topic->setTopicId("a/../b c");
    // 29 + 2 = 31 units. The shared text keeps the first 28, which leaves the emoji out whole and
    // not cut between its two halves.
    topic->setContent(std::string(29, 'x') + "\xF0\x9F\x98\x80");  // 31 units
    topic->setHasAttachment(true);
    page->setTopic(topic);
    advance();
    auto& wechat = platform::MessengerClient::wechat();
    // Registered and installed first, since a messenger that is not installed leads to the
    // question at the end of this test instead of a request.
    ASSERT_TRUE(wechat.registerApp("wx5f3a9c2e7b1d4086"));
    wechat.setInstalled(true);
    page->didShareButtonClicked();
    advance();
    ASSERT_TRUE(driver.tap("微信朋友圈"));
    advance();
    ASSERT_EQ(wechat.sentRequests().size(), 1u);
    const auto& request = wechat.sentRequests().back();
    // Scene 1 is WeChat's timeline, which matches the entry tapped above.
    EXPECT_EQ(request.scene, 1);
    EXPECT_FALSE(request.bText);
    EXPECT_EQ(request.message.title, "【普通话题】" + std::string(28, 'x'));
    EXPECT_EQ(request.message.description, std::string(28, 'x') + "【附件】");
    // Each slash becomes %2F and the space %20, so the id stays a single segment.
    EXPECT_EQ(request.message.webpageUrl, platform::Settings::shared().string("circle.address") +
                                              "/kib/topic/student/corvin_share/a%2F..%2Fb%20c/");

    // A topic under review shares nothing; a messenger not installed asks to install it.
    platform::MessengerClient::corvin().setInstalled(false);
    page->didShareButtonClicked();
    advance();
    ASSERT_TRUE(driver.tap("珂文好友"));
    advance();
    EXPECT_NE(driver.screen().find("您的设备目前没有安装珂文"), std::string::npos)
        << driver.screen();
    // The alert has to be closed before the next share, or it would still cover the screen.
    ASSERT_TRUE(driver.answerAlert("取消"));
    topic->setIsCheck(true);
    page->didShareButtonClicked();
    advance();
    // No share sheet opens, so the driver finds no such entry to tap.
    EXPECT_FALSE(driver.tap("微信好友"));
}

TEST(ZoneTopicAddressesTest, AFeaturedPageLinkGoesToTheWebPageTheRouterOrNowhere) {
    using Link = ZoneTopicAddresses::Link;
    // The whole scheme decides: httpx is refused although it begins with http, while a leading
    // URL: is passed over and the address behind it is judged.
    const std::vector<std::pair<std::string, Link>> cases = {
        {"http://127.0.0.7/kib/app/page", Link::WebPage},
        {"https://example.org/", Link::WebPage},
        {"URL:https://example.org/", Link::WebPage},
        {"kib://{\"name\":\"x\"}", Link::AppLink},
        {"tel:10086", Link::Refused},
        {"file:///etc/passwd", Link::Refused},
        {"httpx://evil", Link::Refused},
        {"javascript:alert(1)", Link::Refused},
        {"", Link::Refused},
    };
    for (const auto& [address, link] : cases)
        EXPECT_EQ(ZoneTopicAddresses::linkOf(address), link) << address;
    // A segment made up of dots alone has them escaped, whereas the dots inside a longer id, as in
    // the sharing test, stay as they are.
    EXPECT_EQ(ZoneTopicAddresses::pathSegment(".."), "%2E%2E");
    EXPECT_EQ(ZoneTopicAddresses::pathSegment("zt5001"), "zt5001");
}

TEST_F(ZoneTopicDetailTest, DeletingTheTopicTellsTheListAndCloses) {
    auto page = openFromList(4);
    ASSERT_NE(page, nullptr);
    // The topic itself is row 0 of section 0.
    page->topicCellDeleteButtonClickedAtIndexPath(platform::IndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(driver.answerAlert("删除"));
    advance();
    EXPECT_EQ(sent("kib.v2.topic.deltopic").back(), json({"zt5005"}));
    EXPECT_EQ(nav->topViewController(), list.get());
    // zt5005 was at index 4. With it gone the next topic moves up into its place.
    EXPECT_EQ(idsOf(list->topics())[4], "zt5006");
}

}  // namespace
}  // namespace community::test
