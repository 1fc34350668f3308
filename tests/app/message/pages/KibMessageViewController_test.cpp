// My messages on the demo: the folded rows' counts, the class rows, opening a class by the kind
// of its newest message, and swiping a class away.
#include "app/message/pages/KibMessageViewController.h"

#include "app/framework/controls/WyxBadgeView.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/message/cells/KibFoldedMessageCell.h"
#include "app/message/pages/KibAdminMsgListViewController.h"
#include "app/message/pages/KibAnnounceMsgViewController.h"
#include "app/message/pages/KibPostMsgListViewController.h"
#include "app/session/UserDefault.h"
#include "platform/ui/Label.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using ClassPage = KibMessageViewController::ClassPage;

TEST(KibMessageViewControllerKinds, EachKindOpensItsPage) {
    const std::pair<const char*, ClassPage> cases[] = {
        {"1", ClassPage::Announcements}, {"7", ClassPage::Announcements},
        {"4", ClassPage::CircleTopics},  {"5", ClassPage::CircleTopics},
        {"2", ClassPage::None},          {"3", ClassPage::None},
        {"8", ClassPage::None},          {"", ClassPage::None},
        {"9", ClassPage::None}};
    for (const auto& [kind, page] : cases) {
        EXPECT_EQ(KibMessageViewController::pageForKind(kind), page) << kind;
    }
}

TEST(KibFoldedMessageCellBadge, ACountOfZeroHidesTheBadgeAndAnyOtherShowsIt) {
    KibFoldedMessageCell cell(platform::TableViewCellStyle::Default, "FoldedMessageCell");
    EXPECT_EQ(cell.accessoryType(), platform::TableViewCellAccessoryType::DisclosureIndicator);
    cell.setIcon("subscribe_message", "收到的私信", 0);
    EXPECT_EQ(cell.textLabel()->text(), "收到的私信");
    EXPECT_TRUE(cell.badgeView()->isHidden());
    cell.setIcon("subscribe_message", "收到的私信", 12);
    EXPECT_FALSE(cell.badgeView()->isHidden());
    EXPECT_EQ(cell.badgeView()->number(), "12");
    cell.setFrame({0, 0, 375, 57});
    cell.layoutSubviews();
    EXPECT_EQ(cell.badgeView()->frame().height(), 20);
    EXPECT_EQ(cell.badgeView()->frame().maxX(), cell.contentView()->bounds().maxX() - 5);
}

class KibMessageViewControllerTest : public MessagePageFixture {
  protected:
    std::shared_ptr<KibMessageViewController> openList() {
        auto page = platform::make<KibMessageViewController>();
        push(page);
        return page;
    }
    static std::vector<std::string> classes(const KibMessageViewController& page) {
        std::vector<std::string> ids;
        for (const auto& m : page.messages())
            ids.push_back(m->extend()->trainId().get<std::string>());
        return ids;
    }
    static long long storedOf(const std::string& trainId, const char* kind) {
        long long n = 0;
        for (long long page = 0;; ++page) {
            auto rows = db()->getTrainTopicMessageWithTrainId(trainId, page);
            if (!rows || rows->empty()) break;
            for (const auto& r : *rows) n += r->extend()->msgType() == kind;
        }
        return n;
    }
};

TEST_F(KibMessageViewControllerTest, ShowsTheFoldedRowsAndOneRowPerClass) {
    storeTimeline();
    auto page = openList();
    EXPECT_TRUE(shows("我的私信")) << screen();
    EXPECT_TRUE(shows("收到的回复")) << screen();
    EXPECT_TRUE(shows("收到的私信")) << screen();
    // Replies of class and circle topics together; the store keeps one message per sender.
    EXPECT_EQ(page->foldedMessageCounts(), (std::vector<long long>{3, 1}));
    EXPECT_EQ(classes(*page), (std::vector<std::string>{"c1001", "c1002"}));
    EXPECT_EQ(page->unreadCounts(), (std::vector<long long>{3, 2}));
    EXPECT_TRUE(shows("开班通知")) << screen();
}

TEST_F(KibMessageViewControllerTest, WithoutClassMessagesOnlyTheFoldedRowsShow) {
    storeTimeline([](const nlohmann::json& m) { return m["x"]["msgType"] == "3"; });
    auto page = openList();
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 2);
}

TEST_F(KibMessageViewControllerTest,
       AClassOpensByItsNewestKindAndIsAcknowledgedAndMarkedReadAtOnce) {
    storeTimeline();
    auto page = openList();
    UserDefault::sharedUser()->setTrain("c1001", true);
    ASSERT_TRUE(tap("开班通知"));
    auto* announce = dynamic_cast<KibAnnounceMsgViewController*>(top());
    ASSERT_NE(announce, nullptr);
    auto acks = acknowledged();
    std::sort(acks.begin(), acks.end());
    EXPECT_EQ(acks, (std::vector<std::string>{"m7001", "m7101", "m7102"}));
    const auto unread = db()->getMessageUnReadedForTrainId("c1001");
    ASSERT_TRUE(unread);
    EXPECT_TRUE(unread->empty());
    // The list under the class's page reads the store again when it is back on the screen.
    nav->popViewControllerAnimated(false);
    advance();
    EXPECT_EQ(page->unreadCounts().front(), 0);

    ASSERT_TRUE(tap("精华：危险化学品储存的十条要点"));
    EXPECT_EQ(madeAs(top()), "KibZoneMsgViewController");
    EXPECT_EQ(argumentsOf(top())["message"]["x"]["trainId"], "c1002");
    EXPECT_EQ(acknowledged().size(), 5u);
}

TEST_F(KibMessageViewControllerTest, TheFoldedRowsOpenTheReplyAndPrivateMessageLists) {
    storeTimeline();
    openList();
    ASSERT_TRUE(tap("收到的回复"));
    EXPECT_NE(dynamic_cast<KibPostMsgListViewController*>(top()), nullptr);
    nav->popViewControllerAnimated(false);
    advance();
    ASSERT_TRUE(tap("收到的私信"));
    EXPECT_NE(dynamic_cast<KibAdminMsgListViewController*>(top()), nullptr);
}

TEST_F(KibMessageViewControllerTest,
       DeletingTheLastClassRowRemovesItsSectionAndItsClassMessagesOnly) {
    storeTimeline([](const nlohmann::json& m) {
        return m["x"].value("trainId", "") == "c1001" || m["x"]["msgType"] == "3";
    });
    UserDefault::sharedUser()->setTrain("c1001", true);
    auto page = openList();
    ASSERT_EQ(classes(*page), (std::vector<std::string>{"c1001"}));
    const long long replies = db()->getUnreadedPostMessageCount();
    ASSERT_TRUE(swipeDelete(page->tableView(), {1, 0}));
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);
    EXPECT_EQ(storedOf("c1001", "1") + storedOf("c1001", "7"), 0);
    EXPECT_EQ(db()->getUnreadedPostMessageCount(), replies);
    EXPECT_EQ(db()->getUnreadedAdminMessageCount(), 1);
    EXPECT_FALSE(UserDefault::sharedUser()->doesTrainExist("c1001"));
    // Acknowledged before the delete.
    EXPECT_EQ(acknowledged().size(), 3u);
}

TEST_F(KibMessageViewControllerTest, ADeleteConfirmedAfterARebuildRemovesTheSwipedClassAndNoOther) {
    storeTimeline();
    auto page = openList();
    ASSERT_EQ(classes(*page), (std::vector<std::string>{"c1001", "c1002"}));
    ASSERT_TRUE(driver.swipeRow(page->tableView(), {1, 1}).ok);
    // A new topic pushed to c1002 arrives: the store's notice puts c1002 first.
    auto newer = demoMessage("m7202");
    newer["i"] = "m7299";
    newer["e"] = 1765790000000LL;
    newer["x"]["topicId"] = "t3299";
    ASSERT_TRUE(db()->insertMessages({message(newer)}));
    advance();
    ASSERT_EQ(classes(*page), (std::vector<std::string>{"c1002", "c1001"}));
    page->tableView_commitEditingStyle(*page->tableView(),
                                       platform::TableViewCellEditingStyle::Delete, {1, 1});
    advance(1.5);
    EXPECT_EQ(classes(*page), (std::vector<std::string>{"c1001"}));
    EXPECT_EQ(storedOf("c1002", "4") + storedOf("c1002", "5"), 0);
    EXPECT_GT(storedOf("c1001", "1"), 0);
}

TEST_F(KibMessageViewControllerTest, AStoreThatCannotOpenGivesNoClassRows) {
    UserDefault::sharedUser()->setUserId("");
    auto page = openList();
    EXPECT_TRUE(page->messages().empty());
    EXPECT_EQ(page->tableView()->numberOfSections(), 1);
}

}  // namespace
}  // namespace message::test
