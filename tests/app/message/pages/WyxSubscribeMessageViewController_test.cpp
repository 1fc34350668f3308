// The message tab's root on the demo: its rows from the store, the read check, opening and
// swiping away a subscription, and the poll on a push.
#include "app/message/pages/WyxSubscribeMessageViewController.h"

#include "app/framework/list/WyxTemplateTableView.h"
#include "app/gateway/model/KibPage.h"
#include "app/message/pages/KibMessageViewController.h"
#include "app/session/UserDefault.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using demo::ServiceAnswer;

// Cases here read two sources side by side: the page's own lists and the message store behind
// them. A step that changes one is checked against the other.
class WyxSubscribeMessageViewControllerTest : public MessagePageFixture {
  protected:
    // The caller shares ownership of the page, so it can go on calling it directly after other
    // pages have been pushed above it.
    std::shared_ptr<WyxSubscribeMessageViewController> openCentre() {
        auto page = platform::make<WyxSubscribeMessageViewController>();
        push(page);
        return page;
    }
    // Asks the store and not the page, so a case can tell a stored change from one that is only
    // shown.
    static long long unreadTotal() { return db()->getUnreadedMessageCount(); }
    // Keeps the page's row order, so comparing the result checks the order of the accounts as well
    // as which ones are there.
    static std::vector<std::string> shownAccounts(const WyxSubscribeMessageViewController& page) {
        std::vector<std::string> ids;
        for (const auto& m : page.subscribeMessages())
            ids.push_back(m->extend()->subscribeId().get<std::string>());
        return ids;
    }
};

// The check answers with an empty array, so it marks nothing as read and the counts below are the
// stored ones: 9 outside the subscriptions and 3 within, 12 in all.
TEST_F(WyxSubscribeMessageViewControllerTest, ShowsTheOwnRowAndOneRowPerSubscriptionWithCounts) {
    storeTimeline();
    gateway().answers().set(kCheck, ServiceAnswer::withPayload(nlohmann::json::array()));
    auto page = openCentre();
    EXPECT_TRUE(shows("消息中心")) << screen();
    EXPECT_TRUE(shows("我的私信")) << screen();
    // Every unread message but the three articles.
    EXPECT_EQ(page->unreadCountExceptSubscription(), 9u);
    EXPECT_EQ(shownAccounts(*page), (std::vector<std::string>{"s8001", "s8002"}));
    // The counts run parallel to the accounts above: 3 belongs to s8001 and 0 to s8002. An account
    // with nothing unread still keeps its row.
    EXPECT_EQ(page->subscribeUnreadCounts(), (std::vector<long long>{3, 0}));
    EXPECT_TRUE(shows("培训中心通知")) << screen();
    EXPECT_TRUE(shows("2027年度培训计划发布")) << screen();
    EXPECT_EQ(callsOf(kCheck), 1u);
}

TEST_F(WyxSubscribeMessageViewControllerTest,
       TheReadCheckMarksWhatTheServerCountsAsReadAndIsSkippedWhenNothingIsUnread) {
    // The predicate picks which demo messages are stored. Keeping only those with k true leaves no
    // unread message, so the page has nothing to ask the server about.
    storeTimeline([](const nlohmann::json& m) { return m["k"] == true; });
    auto page = openCentre();
    EXPECT_EQ(callsOf(kCheck), 0u);
    EXPECT_EQ(page->unreadCountExceptSubscription(), 0u);

    storeTimeline();
    // Of the two entries only m7501 has k true. One of the three unread articles is therefore
    // marked, and 3 - 1 gives the 2 expected below; m7502 stays unread.
    gateway().answers().set(kCheck,
                            ServiceAnswer::withPayload(nlohmann::json::array(
                                {{{"m", "m7501"}, {"k", true}}, {{"m", "m7502"}, {"k", false}}})));
    // The page is already open, so its appearance is repeated by hand to make it look at the newly
    // filled store and run the check.
    page->viewDidAppear(false);
    advance();
    EXPECT_EQ(callsOf(kCheck), 1u);
    EXPECT_EQ(page->subscribeUnreadCounts().front(), 2);
}

TEST_F(WyxSubscribeMessageViewControllerTest, AFailedCheckStillRebuildsFromTheStore) {
    storeTimeline();
    // The answer must be set before the page opens, because opening it sends the check.
    gateway().answers().set(kCheck, ServiceAnswer::httpStatus(500));
    auto page = openCentre();
    EXPECT_EQ(callsOf(kCheck), 1u);
    EXPECT_EQ(page->subscribeMessages().size(), 2u);
    // The same 9 as after a check that marks nothing: a failure costs only the server's
    // corrections, not the rows or their counts.
    EXPECT_EQ(page->unreadCountExceptSubscription(), 9u);
}

TEST_F(WyxSubscribeMessageViewControllerTest,
       OpeningASubscriptionAcknowledgesEachUnreadArticleAndDropsTheBadgeAtOnce) {
    storeTimeline();
    gateway().answers().set(kCheck, ServiceAnswer::withPayload(nlohmann::json::array()));
    auto page = openCentre();
    // Taken after the page has opened, so the drop measured below comes from the tap alone.
    const long long before = unreadTotal();
    int notices = 0;
    // The observer captures locals by reference, so it has to be removed before the case ends.
    // Only the first notice is compared: by then the store must already be 3 lower, which shows
    // that the articles are marked before anyone is told. Later notices are merely counted.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, std::string(KibMessageDatabase::kUnreadMessageChangedNotification), nullptr,
        [&](const platform::Notification&) {
            if (notices++ == 0) EXPECT_EQ(unreadTotal(), before - 3);
        });
    ASSERT_TRUE(tap("培训中心通知"));
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    EXPECT_GE(notices, 1);
    auto acks = acknowledged();
    // Sorted because the case is about which articles are acknowledged, not about the order in
    // which they are sent.
    std::sort(acks.begin(), acks.end());
    EXPECT_EQ(acks, (std::vector<std::string>{"m7501", "m7502", "m7503"}));
    EXPECT_EQ(unreadTotal(), before - 3);
    EXPECT_EQ(madeAs(top()), "WyxSubscribeContentViewController");
    EXPECT_EQ(argumentsOf(top())["subscription"]["subscribeId"], "s8001");
}

TEST_F(WyxSubscribeMessageViewControllerTest, OpeningTheOwnRowPushesMyMessages) {
    storeTimeline();
    openCentre();
    ASSERT_TRUE(tap("我的私信"));
    EXPECT_NE(dynamic_cast<KibMessageViewController*>(top()), nullptr);
}

TEST_F(WyxSubscribeMessageViewControllerTest,
       DeletingTheLastSubscriptionRowRemovesItsSectionKeepsItsArticlesAndANewOneBringsItBack) {
    // With only the articles of s8001 stored, the table has two sections: the own row in section 0
    // and this single subscription in section 1.
    storeTimeline(
        [](const nlohmann::json& m) { return m["x"].value("subscribeId", "") == "s8001"; });
    auto page = openCentre();
    ASSERT_EQ(page->tableView()->numberOfSections(), 2);
    // The path is section 1, row 0. Removing the only row must take the section with it, or the
    // table's section count would no longer match the page's data.
    ASSERT_TRUE(swipeDelete(page->tableView(), {1, 0}));
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);
    EXPECT_TRUE(page->subscribeMessages().empty());
    // Deleting the row acknowledges its three unread articles, as opening it would.
    EXPECT_EQ(acknowledged().size(), 3u);
    // The articles stay, read.
    KibPage all;
    all.setCurrent_page(0);
    // One page of twenty is more than enough for the three articles, so the size read back is the
    // full number kept.
    all.setPage_size(20);
    const auto kept = db()->subscribe_getAllSubscriptionMsgsWithSubscribeId("s8001", all);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->size(), 3u);
    // The three read articles are still stored, yet appearing again must not rebuild the row from
    // them: the removal outlasts a reload.
    page->viewDidAppear(false);
    advance();
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);

    // A copy of an existing article under a new id counts as a further article of the same
    // account, and that is what brings the account back.
    auto fresh = demoMessage("m7501");
    fresh["i"] = "m7599";
    ASSERT_TRUE(db()->insertMessages({message(fresh)}));
    page->viewDidAppear(false);
    advance();
    EXPECT_EQ(shownAccounts(*page), (std::vector<std::string>{"s8001"}));
}

TEST_F(WyxSubscribeMessageViewControllerTest,
       ADeleteConfirmedAfterARebuildRemovesTheSwipedSubscriptionOnly) {
    // This selection leaves articles of both accounts and makes s8001 the first row, the order
    // that the insertion below turns round.
    storeTimeline([](const nlohmann::json& m) { return m["x"]["msgType"] == "8"; });
    auto page = openCentre();
    ASSERT_EQ(shownAccounts(*page), (std::vector<std::string>{"s8001", "s8002"}));
    // Only swipes, without confirming. At this moment row 1 is s8002, and the page has to remember
    // that account rather than the position.
    ASSERT_TRUE(driver.swipeRow(page->tableView(), {1, 1}).ok);
    // A newer article of s8002 arrives and the page rebuilds: s8002 is now the first row.
    auto newer = demoMessage("m7504");
    newer["i"] = "m7598";
    // The larger value makes this the newest article, which lifts its account to the top.
    newer["e"] = 1765790000000LL;
    ASSERT_TRUE(db()->insertMessages({message(newer)}));
    // Rebuilds the rows while the swipe is still waiting for its confirmation.
    page->continueGetMsgList();
    ASSERT_EQ(shownAccounts(*page), (std::vector<std::string>{"s8002", "s8001"}));
    // The confirmation still carries row 1, which now holds s8001. Removing by position would
    // delete the wrong account; the remembered one, s8002, goes instead and the pending swipe is
    // used up.
    page->tableView_commitEditingStyle(*page->tableView(),
                                       platform::TableViewCellEditingStyle::Delete, {1, 1});
    EXPECT_EQ(shownAccounts(*page), (std::vector<std::string>{"s8001"}));
    // A confirmation without a swipe removes nothing.
    page->tableView_commitEditingStyle(*page->tableView(),
                                       platform::TableViewCellEditingStyle::Delete, {1, 0});
    EXPECT_EQ(shownAccounts(*page), (std::vector<std::string>{"s8001"}));
}

TEST_F(WyxSubscribeMessageViewControllerTest, APushWhileTheCentreShowsPollsAgain) {
    // The application is given only a weak reference, so this local pointer keeps the delegate
    // alive for the whole case.
    auto delegate = std::make_shared<KibAppDelegate>();
    platform::Application::sharedApplication().setDelegate(
        platform::WeakRef<platform::ApplicationDelegate>(delegate));
    auto page = openCentre();
    // No timeline is stored beforehand: the messages come from the poll that opening the page
    // sends.
    const auto polls = callsOf("upns.timeline.find");
    EXPECT_EQ(polls, 1u);
    // The first ten messages of the timeline, then the rest.
    EXPECT_EQ(page->subscribeMessages().size(), 2u);
    EXPECT_EQ(page->unreadCountExceptSubscription(), 4u);
    platform::NotificationCenter::defaultCenter().post(
        WyxMessageCentrePage::kReceiveRemoteNotification);
    advance();
    EXPECT_EQ(callsOf("upns.timeline.find"), polls + 1);
    EXPECT_EQ(page->subscribeMessages().size(), 2u);
    // The second poll completes the timeline, raising the unread count from 4 to the 9 that the
    // fully stored timeline gives in the other cases.
    EXPECT_EQ(page->unreadCountExceptSubscription(), 9u);
    // The application object is shared, so the delegate is taken away again before the next case.
    platform::Application::sharedApplication().setDelegate({});
}

TEST_F(WyxSubscribeMessageViewControllerTest, AStoreThatCannotOpenShowsOnlyTheOwnRow) {
    // The user id is cleared before the page is made, so the page meets the unopenable store on
    // its very first load. It must then leave out the subscription section instead of failing.
    UserDefault::sharedUser()->setUserId("");
    auto page = openCentre();
    EXPECT_TRUE(page->subscribeMessages().empty());
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);
    EXPECT_TRUE(shows("我的私信")) << screen();
}

}  // namespace
}  // namespace message::test
