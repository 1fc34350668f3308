// The private messages on the demo: senders with their badges, opening one, deleting one, the
// bubbles' heights.
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/message/cells/KibChatMessageCell.h"
#include "app/message/cells/KibMessageCell.h"
#include "app/message/pages/KibAdminMsgListViewController.h"
#include "app/message/pages/KibAdminMsgViewController.h"
#include "app/session/UserDefault.h"
#include "platform/ui/Label.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

TEST(KibChatMessageCellHeights, TheBubbleIsAtLeastFortyAndTheRowFiftyMore) {
    // Empty text shows the lower limits: a bubble of 40 and a row of 40 + 50 = 90.
    EXPECT_EQ(KibChatMessageCell::bubbleHeight(""), 40);
    EXPECT_EQ(KibChatMessageCell::rowHeight(""), 90);
    const std::string one = "请到教务处";
    const double c = KibChatMessageCell::contentSize(one).height;
    // The bubble is the text height plus 10, but at least 40. A text 20 high would give 30 and be
    // raised to 40; one 50 high gives 60.
    EXPECT_EQ(KibChatMessageCell::bubbleHeight(one), std::max(c + 10, 40.0));
    // Long enough to wrap at the width limit of 200 and exceed 40 in height, so the minimum no
    // longer applies and the row is exactly the text height plus 60.
    const std::string many(400, 'x');
    const double tall = KibChatMessageCell::contentSize(many).height;
    EXPECT_GT(tall, 40);
    EXPECT_LE(KibChatMessageCell::contentSize(many).width, 200);
    EXPECT_EQ(KibChatMessageCell::rowHeight(many), tall + 10 + 50);
}

class KibAdminMsgPagesTest : public MessagePageFixture {
  protected:
    // Returns the page itself so that a test can still inspect the list while a chat page lies on
    // top of it.
    std::shared_ptr<KibAdminMsgListViewController> openList() {
        auto page = platform::make<KibAdminMsgListViewController>();
        push(page);
        return page;
    }
    // Lists the user id behind each row, in row order. The get call throws if an id is not text,
    // so a malformed message fails the test.
    static std::vector<std::string> senders(const KibAdminMsgListViewController& page) {
        std::vector<std::string> out;
        for (const auto& m : page.messages())
            out.push_back(m->extend()->userId().get<std::string>());
        return out;
    }
};

TEST_F(KibAdminMsgPagesTest, OpeningASenderAcknowledgesOnceMarksReadAndTheBadgeGoes) {
    storeTimeline();
    auto list = openList();
    EXPECT_TRUE(shows("所有私信")) << screen();
    ASSERT_EQ(senders(*list), (std::vector<std::string>{"20001", "20002"}));
    // Counts run parallel to the senders: 20001 has one unread message and 20002 has none.
    EXPECT_EQ(list->messageCounts(), (std::vector<long long>{1, 0}));
    ASSERT_TRUE(tap("张三"));
    auto* chat = dynamic_cast<KibAdminMsgViewController*>(top());
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(acknowledged(), (std::vector<std::string>{"m7301"}));
    EXPECT_EQ(chat->messages().size(), 1u);
    EXPECT_TRUE(chat->messageTable()->reachedTheEnd());
    EXPECT_TRUE(shows("陈晓同学，请于明天上午10点到教务处领取学习资料。")) << screen();
    // The list is still covered by the chat at this point, so its counts must follow the change
    // without the page being shown again.
    EXPECT_EQ(list->messageCounts(), (std::vector<long long>{0, 0}));
    nav->popViewControllerAnimated(false);
    advance();
    // All read: no further acknowledgement.
    ASSERT_TRUE(tap("Zsolt"));
    // The total is still the one from the first sender, since opening 20002 found nothing unread.
    EXPECT_EQ(acknowledged().size(), 1u);
}

TEST_F(KibAdminMsgPagesTest, DeletingASenderRemovesTheirMessagesAndTheEmptyListSaysSo) {
    // Restricts the timeline to kind 3, the messages whose senders this list shows.
    storeTimeline([](const nlohmann::json& m) { return m["x"]["msgType"] == "3"; });
    auto list = openList();
    ASSERT_TRUE(swipeDelete(list->messageTable(), {0, 0}));
    EXPECT_EQ(senders(*list), (std::vector<std::string>{"20002"}));
    EXPECT_EQ(db()->getUnreadedAdminMessageCount(), 0);
    // The same index path works again because the remaining sender has moved up to row 0.
    ASSERT_TRUE(swipeDelete(list->messageTable(), {0, 0}));
    EXPECT_TRUE(list->messages().empty());
    EXPECT_TRUE(shows("暂时没有私信")) << screen();
}

TEST_F(KibAdminMsgPagesTest, ADeleteConfirmedAfterARebuildRemovesTheSwipedSenderOnly) {
    storeTimeline([](const nlohmann::json& m) { return m["x"]["msgType"] == "3"; });
    auto list = openList();
    ASSERT_EQ(senders(*list), (std::vector<std::string>{"20001", "20002"}));
    // The swipe is made while row 0 belongs to 20001; the deletion is not confirmed yet.
    ASSERT_TRUE(driver.swipeRow(list->messageTable(), {0, 0}).ok);
    auto newer = demoMessage("m7302");
    // A copy of m7302 with a new id and a later time counts as a new message from 20002 and moves
    // that sender to the top.
    newer["i"] = "m7399";
    newer["e"] = 1765790000000LL;
    ASSERT_TRUE(db()->insertMessages({message(newer)}));
    advance();
    ASSERT_EQ(senders(*list), (std::vector<std::string>{"20002", "20001"}));
    // The confirmation still says row 0, which is now 20002. The sender noted at the swipe has to
    // decide, so 20001 is the one that goes.
    list->tableView_commitEditingStyle(*list->messageTable(),
                                       platform::TableViewCellEditingStyle::Delete, {0, 0});
    advance(1.5);
    EXPECT_EQ(senders(*list), (std::vector<std::string>{"20002"}));
}

TEST_F(KibAdminMsgPagesTest, AStoreThatCannotOpenShowsTheEmptyText) {
    // With an empty user id the message store does not open, and the page must then look like a
    // list without messages.
    UserDefault::sharedUser()->setUserId("");
    auto list = openList();
    EXPECT_TRUE(list->messages().empty());
    EXPECT_TRUE(shows("暂时没有私信")) << screen();
}

TEST(KibMessageCellBadge, ACountBelowOneOrNoTextHidesTheBadge) {
    KibMessageCell cell(platform::TableViewCellStyle::Subtitle, "cellId");
    cell.setUnreadedNum(std::nullopt);
    EXPECT_TRUE(cell.unreadLabel()->isHidden());
    cell.setUnreadedNum("12");
    EXPECT_FALSE(cell.unreadLabel()->isHidden());
    EXPECT_EQ(cell.unreadLabel()->text(), "12");
    // The badge may grow with its text but is at least 14 wide, and its left edge stays at 40.
    EXPECT_GE(cell.unreadLabel()->frame().width(), 14);
    EXPECT_EQ(cell.unreadLabel()->frame().minX(), 40);
    // Hiding must also work after a number was shown, because table cells are reused for other
    // rows.
    cell.setUnreadedNum("");
    EXPECT_TRUE(cell.unreadLabel()->isHidden());
}

}  // namespace
}  // namespace message::test
