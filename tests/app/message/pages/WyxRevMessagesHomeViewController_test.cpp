// The message centre's second form: the server's subscriptions with the store's counts, and
// its retries of a failed list.
#include "app/message/pages/WyxRevMessagesHomeViewController.h"

#include "app/framework/list/WyxTemplateTableView.h"
#include "app/message/model/WyxSubscription.h"
#include "demo/gateway/ServiceAnswer.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using demo::ServiceAnswer;

class WyxRevMessagesHomeViewControllerTest : public MessagePageFixture {};

TEST_F(WyxRevMessagesHomeViewControllerTest, ListsTheServersSubscriptionsWithTheStoresCounts) {
    storeTimeline();
    auto page = platform::make<WyxRevMessagesHomeViewController>();
    push(page);
    ASSERT_EQ(page->subscriptions().size(), 2u);
    // The store's three unread articles, not the server's 2.
    EXPECT_EQ(page->subscriptions()[0]->unreadNum(), 3);
    EXPECT_TRUE(shows("培训中心通知")) << screen();
    EXPECT_FALSE(page->tableView_canEditRowAtIndexPath(*page->tableView(), {1, 0}));
    ASSERT_TRUE(tap("培训中心通知"));
    EXPECT_EQ(madeAs(top()), "WyxSubscribeContentViewController");
    EXPECT_EQ(acknowledged().size(), 3u);
}

TEST_F(WyxRevMessagesHomeViewControllerTest,
       RetriesThreeTimesAfterTheFirstFailureThenShowsTheMessage) {
    gateway().answers().set("kib.subscribe.subscribe_list",
                            ServiceAnswer::failure(10001, "订阅号列表暂不可用"));
    auto page = platform::make<WyxRevMessagesHomeViewController>();
    push(page);
    EXPECT_EQ(callsOf("kib.subscribe.subscribe_list"), 4u);
    EXPECT_EQ(WyxRevMessagesHomeViewController::retryCount(), 3);
    EXPECT_EQ(overlays().back(), "error 订阅号列表暂不可用");
    // The next appearance starts the count again.
    gateway().answers().remove("kib.subscribe.subscribe_list");
    page->viewDidAppear(false);
    advance();
    EXPECT_EQ(callsOf("kib.subscribe.subscribe_list"), 5u);
    EXPECT_EQ(WyxRevMessagesHomeViewController::retryCount(), 0);
    EXPECT_EQ(page->subscriptions().size(), 2u);
}

}  // namespace
}  // namespace message::test
