// The replies to the user's posts on the demo: the topic pages by kind, the read marks, the
// deletes and the paging.
#include "app/message/pages/KibPostMsgListViewController.h"

#include "app/framework/list/PullingRefreshTableView.h"
#include "app/session/UserDefault.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

TEST(KibPostMsgListViewControllerPages, AReplyOpensItsTopicPageByKind) {
    auto reply = [](nlohmann::json x) {
        return makeModel<KibMessageCustom>(nlohmann::json{{"i", "m"}, {"x", std::move(x)}});
    };
    const auto classTopic =
        KibPostMsgListViewController::topicPageFor(*reply({{"msgType", "2"}, {"topicId", "t1"}}));
    EXPECT_EQ(classTopic.className, "KibTopicDetailViewController");
    EXPECT_EQ(classTopic.arguments, (nlohmann::json{{"topic", {{"topicId", "t1"}}}}));
    const auto featured = KibPostMsgListViewController::topicPageFor(
        *reply({{"msgType", "6"}, {"topicId", "z1"}, {"isGreat", true}}));
    EXPECT_EQ(featured.className, "ZoneGreatDetailViewController");
    EXPECT_EQ(featured.arguments, (nlohmann::json{{"zoneTopic", {{"topicId", "z1"}}}}));
    const auto ordinary =
        KibPostMsgListViewController::topicPageFor(*reply({{"msgType", "6"}, {"topicId", "z2"}}));
    EXPECT_EQ(ordinary.className, "ZoneCommonTopicDetailViewController");
    EXPECT_EQ(ordinary.arguments,
              (nlohmann::json{{"topic", {{"topicId", "z2"}, {"isGreat", false}}}}));
}

class KibPostMsgListViewControllerTest : public MessagePageFixture {
  protected:
    std::shared_ptr<KibPostMsgListViewController> openList() {
        auto page = platform::make<KibPostMsgListViewController>();
        push(page);
        return page;
    }
};

TEST_F(KibPostMsgListViewControllerTest, TwoUnreadRepliesToOneTopicAreAcknowledgedAndReadTogether) {
    storeTimeline();
    auto page = openList();
    EXPECT_TRUE(shows("所有回复")) << screen();
    ASSERT_EQ(page->messages().size(), 3u);
    ASSERT_EQ(db()->getUnreadedPostMessageCount(), 3);
    ASSERT_TRUE(tap("照片很清楚，谢谢分享！"));
    EXPECT_EQ(madeAs(top()), "KibTopicDetailViewController");
    EXPECT_EQ(argumentsOf(top())["topic"]["topicId"], "t3001");
    auto acks = acknowledged();
    std::sort(acks.begin(), acks.end());
    EXPECT_EQ(acks, (std::vector<std::string>{"m7401", "m7402"}));
    EXPECT_EQ(db()->getUnreadedPostMessageCount(), 1);
    nav->popViewControllerAnimated(false);
    advance();
    // A circle topic's reply is only marked read here.
    ASSERT_TRUE(tap("这个总结很实用，已收藏。"));
    EXPECT_EQ(madeAs(top()), "ZoneGreatDetailViewController");
    EXPECT_EQ(acknowledged().size(), 2u);
    EXPECT_EQ(db()->getUnreadedPostMessageCount(), 0);
}

TEST_F(KibPostMsgListViewControllerTest, DeletingTheLastReplyShowsTheEmptyText) {
    storeTimeline([](const nlohmann::json& m) { return m["i"] == "m7403"; });
    auto page = openList();
    ASSERT_EQ(page->messages().size(), 1u);
    ASSERT_TRUE(swipeDelete(page->messageTable(), {0, 0}));
    EXPECT_TRUE(page->messages().empty());
    EXPECT_TRUE(shows("暂时没有回复")) << screen();
}

TEST_F(KibPostMsgListViewControllerTest, AStoreThatCannotOpenShowsTheEmptyText) {
    UserDefault::sharedUser()->setUserId("");
    auto page = openList();
    EXPECT_TRUE(page->messages().empty());
    EXPECT_TRUE(shows("暂时没有回复")) << screen();
}

TEST_F(KibPostMsgListViewControllerTest, TenRepliesKeepTheFooterLiveAndTheNextPullEndsIt) {
    KibMessageDatabase::Messages rows;
    for (int i = 0; i < 10; ++i) {
        auto wire = demoMessage("m7401");
        wire["i"] = "m" + std::to_string(9100 + i);
        wire["e"] = 1765000000000LL + i;
        rows.push_back(message(wire));
    }
    ASSERT_TRUE(db()->insertMessages(rows));
    auto page = openList();
    EXPECT_EQ(page->messages().size(), 10u);
    EXPECT_FALSE(page->messageTable()->reachedTheEnd());
    page->pullingTableViewDidStartLoading(*page->messageTable());
    EXPECT_EQ(page->messages().size(), 10u);
    EXPECT_TRUE(page->messageTable()->reachedTheEnd());
    // A notice reads the first page again.
    db()->unreadMessagechanged();
    EXPECT_EQ(page->pageIndex(), 0);
}

}  // namespace
}  // namespace message::test
