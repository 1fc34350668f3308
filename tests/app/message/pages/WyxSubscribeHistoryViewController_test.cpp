// An account's article history on the demo: ten a page, the footer's end, the rows' social bar
// and praise that changes the row's own article.
#include "app/message/pages/WyxSubscribeHistoryViewController.h"
#include "app/community/views/WyxCircleSocialView.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/KibMessageReading.h"
#include "app/message/pages/WyxCircleSubscribeAccount.h"
#include "app/message/pages/WyxCircleSubscribePages.h"
#include "app/message/pages/WyxMineArticleViewController.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

// Opens an account's history the way other pages do, by class name and parameters.
class WyxSubscribeHistoryTest : public MessagePageFixture {
  protected:
    static constexpr const char* kHistory = "kib.subscribe.subscribe_article_list_by_page";

    // The subscription is passed in its wire form, so the page has to read the id and name back
    // from JSON. The cast gives null if the registry returns nothing or another type, which is why
    // callers assert the page before using it.
    std::shared_ptr<WyxSubscribeHistoryViewController> open(const std::string& id) {
        auto subscription = std::make_shared<WyxSubscription>();
        subscription->setSubscribeId(id);
        subscription->setSubscribeName("培训中心通知");
        auto made = KibPageRegistry::shared().pageWithClassName(
            WyxSubscribeHistoryViewController::kClassName,
            {{"subscription", KibMessageReading::wireFormOf(*subscription)}});
        push(made);
        return std::dynamic_pointer_cast<WyxSubscribeHistoryViewController>(made);
    }
};

// The account has 14 articles. The first reply fills a page of ten and leaves the footer open; the
// second brings four, fewer than a page, and that closes it.
TEST_F(WyxSubscribeHistoryTest, TenAPageUntilAShortReplyEndsTheFooter) {
    auto page = open("s8001");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->subscriptions().size(), 10u);
    EXPECT_EQ(callsOf("kib.subscribe.subscribe_menu_info"), 0u);
    const auto& footer = page->tableView()->mj_footer();
    ASSERT_TRUE(footer);
    EXPECT_NE(footer->state(), platform::RefreshState::NoMoreData);
    // Starting the footer's refresh by hand stands for the user pulling up at the end of the list.
    footer->beginRefreshing();
    advance();
    EXPECT_EQ(page->subscriptions().size(), 14u);
    EXPECT_EQ(footer->state(), platform::RefreshState::NoMoreData);
    const auto calls = gateway().recorder().callsOf(kHistory);
    ASSERT_EQ(calls.size(), 2u);
    // The third element of the request body holds the paging. Page 2 here shows that the second
    // call moved on and did not fetch the first page again.
    EXPECT_EQ(calls[1].bodyJson[2]["current_page"], 2);
}

TEST_F(WyxSubscribeHistoryTest, AnAccountWithoutArticlesShowsTheEmptyView) {
    open("s8003");
    EXPECT_TRUE(shows("没有内容")) << screen();
}

TEST_F(WyxSubscribeHistoryTest, ThePraiseOfARowChangesItsOwnArticleAndASecondTapWaits) {
    auto page = open("s8001");
    ASSERT_TRUE(page);
    // A copy of the shared pointer to the second row's article. The checks below read this same
    // object, so they would fail if the praise changed another row or a fresh copy.
    auto article = page->subscriptions()[1];
    // The answer is held back so that the first praise is still running when the second tap comes.
    // Without this the first could finish early and the test would prove nothing about overlapping
    // taps.
    gateway().gate().hold("kib.subscribe.vote_on_date", nlohmann::json::array());
    page->handlePraiseWithIndexPath({0, 1});
    page->handlePraiseWithIndexPath({0, 1});
    // Half a second in small steps gives a wrongly accepted second tap time to reach the service
    // before the answer is released.
    for (int i = 0; i < 5; ++i) platform::RunLoop::main().runFor(0.1);
    gateway().gate().release("kib.subscribe.vote_on_date");
    advance();
    EXPECT_EQ(callsOf("kib.subscribe.vote_on_date"), 1u);
    EXPECT_TRUE(article->voted());
    EXPECT_EQ(platform::Json::integer(article->voteCount()), 2);
    EXPECT_EQ(overlays().back(), "success 点赞成功");
}

TEST_F(WyxSubscribeHistoryTest, TheCircleHistorySwitchesOnlyToANewAccountAndForgetsTheOldRows) {
    auto page = platform::make<WyxCircleSubscribeHistoryController>();
    push(page);
    // The notification carries a pointer to the dictionary, which lives until the end of the
    // calling statement; the wait inside the lambda is therefore covered too.
    const auto post = [this](const nlohmann::json& dictionary) {
        platform::NotificationCenter::defaultCenter().post(WyxCircleSubscribeAccount::kNotification,
                                                           &dictionary);
        advance();
    };
    post({{"subId", "s8001"}, {"subName", "培训中心通知"}});
    EXPECT_EQ(page->subscribeId(), "s8001");
    EXPECT_EQ(page->subscriptions().size(), 10u);
    EXPECT_EQ(page->navigationItem().title(), "培训中心通知");
    const auto calls = callsOf(kHistory);
    // None of these may start a request: the current id under another name, an empty id, and a
    // JSON array where an object is expected. The unchanged call count proves it.
    for (const auto& same :
         {nlohmann::json{{"subId", "s8001"}, {"subName", "x"}},
          nlohmann::json{{"subId", ""}, {"subName", "x"}}, nlohmann::json::array()}) {
        post(same);
    }
    EXPECT_EQ(callsOf(kHistory), calls);
    EXPECT_EQ(page->subscribeId(), "s8001");
    post({{"subId", "s8002"}, {"subName", "安全生产之窗"}});
    // One row and not eleven: the ten rows of the old account are gone. The paging must start
    // again at 1 as well, or the new account's first articles would be skipped.
    ASSERT_EQ(page->subscriptions().size(), 1u);
    EXPECT_EQ(platform::Json::text(page->subscriptions()[0]->articleId()), "a9101");
    EXPECT_EQ(gateway().recorder().callsOf(kHistory).back().bodyJson[2]["current_page"], 1);
    EXPECT_EQ(callsOf("kib.subscribe.subscribe_menu_info"), 0u);
}

// The type acts as the trigger for loading. Neither the push nor type 0 sends a request; setting
// the collected type does, and it sends exactly one.
TEST_F(WyxSubscribeHistoryTest, TheCollectedListAsksForNothingBeforeItsTypeOne) {
    static constexpr const char* kCollected = "kib.v2.topic.mycollectlistbytype";
    auto page = platform::make<WyxMineArticleViewController>();
    push(page);
    EXPECT_EQ(callsOf(kCollected), 0u);
    page->setType(0);
    advance();
    EXPECT_EQ(callsOf(kCollected), 0u);
    page->setType(WyxMineArticleViewController::kCollected);
    advance();
    ASSERT_EQ(callsOf(kCollected), 1u);
    // The second element of the body names the kind of item asked for and the third holds the
    // paging.
    const auto sent = gateway().recorder().callsOf(kCollected)[0].bodyJson;
    EXPECT_EQ(sent[1], "article");
    EXPECT_EQ(sent[2]["page_size"], 10);
    EXPECT_EQ(page->subscriptions().size(), 2u);
    EXPECT_TRUE(shows("2027年度培训计划发布")) << screen();
}

}  // namespace
}  // namespace message::test
