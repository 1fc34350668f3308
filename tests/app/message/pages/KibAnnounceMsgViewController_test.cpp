// A class's page on the demo: the first opening's board fetch, the store's rows oldest first,
// the pick-up texts and sides, the class button and the failed fetch.
#include "app/message/pages/KibAnnounceMsgViewController.h"

#include "app/framework/list/PullingRefreshTableView.h"
#include "app/message/cells/KibAnnounceTopicCell.h"
#include "app/session/UserDefault.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/SqliteDatabase.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using demo::ServiceAnswer;

TEST(KibAnnounceMsgViewControllerTexts, PickUpStatusGivesTheNameLineAndPickNoticeTheSide) {
    const std::pair<const char*, const char*> texts[] = {
        {"2", "您的接送站信息已受理"}, {"3", "接送站消息"}, {"4", "学员行程变更提醒"},
        {"5", "开放接送站通知"},       {"", "接送站消息"},  {"x", "接送站消息"}};
    for (const auto& [status, text] : texts) {
        EXPECT_EQ(KibAnnounceMsgViewController::pickText(status), text) << status;
    }
    const std::pair<nlohmann::json, bool> sides[] = {{"2", false},    {2, false}, {"1", true},
                                                     {nullptr, true}, {"", true}, {"x", true}};
    for (const auto& [notice, pick] : sides) {
        EXPECT_EQ(KibAnnounceMsgViewController::showsPick(notice), pick) << notice;
    }
}

TEST(KibAnnounceMsgViewControllerTexts, TheSenderLineCarriesTheRoleNameWhenThereIsOne) {
    auto row = [](nlohmann::json x) {
        return makeModel<KibMessageCustom>(nlohmann::json{{"i", "m"}, {"x", std::move(x)}});
    };
    EXPECT_EQ(KibAnnounceMsgViewController::nameLine(
                  *row({{"msgType", "1"}, {"userName", "王老师"}, {"userRoleName", "班主任"}})),
              "王老师（班主任）");
    EXPECT_EQ(
        KibAnnounceMsgViewController::nameLine(*row({{"msgType", "1"}, {"userName", "王老师"}})),
        "王老师");
    EXPECT_EQ(KibAnnounceMsgViewController::nameLine(*row({{"msgType", "1"}})), "");
    EXPECT_EQ(
        KibAnnounceMsgViewController::nameLine(*row({{"msgType", "4"}, {"userName", "刘强"}})), "");
    EXPECT_EQ(KibAnnounceMsgViewController::nameLine(*row({{"msgType", "7"}, {"pickStatus", "5"}})),
              "开放接送站通知");
    EXPECT_EQ(KibAnnounceMsgViewController::nameLine(*row({{"msgType", "99"}})), "");
    // A message without its extension record.
    EXPECT_EQ(KibAnnounceMsgViewController::nameLine(
                  *makeModel<KibMessageCustom>(nlohmann::json{{"i", "m"}})),
              "");
}

TEST(KibAnnounceTopicCellCut, TheCardCutsAtTwoHundredUnitsAndNeverSplitsAPair) {
    const std::string two = std::string(200, 'a');
    EXPECT_EQ(KibAnnounceTopicCell::shownContent(two), two);
    EXPECT_EQ(KibAnnounceTopicCell::shownContent(two + "b"), two + "...");
    // A pair (U+1F600, two units) across the cut is left out whole.
    const std::string pair = std::string(199, 'a') + "\xF0\x9F\x98\x80" + "z";
    EXPECT_EQ(KibAnnounceTopicCell::shownContent(pair), std::string(199, 'a') + "...");
    const std::string fits = std::string(198, 'a') + "\xF0\x9F\x98\x80";
    EXPECT_EQ(KibAnnounceTopicCell::shownContent(fits), fits);
    // The height is measured on the whole text.
    EXPECT_GT(KibAnnounceTopicCell::heightForContent(std::string(600, 'a')),
              KibAnnounceTopicCell::heightForContent(two));
}

class KibAnnounceMsgViewControllerTest : public MessagePageFixture {
  protected:
    // The class's newest message as my messages hands it over.
    std::shared_ptr<KibAnnounceMsgViewController> open(const std::string& id) {
        auto page = platform::make<KibAnnounceMsgViewController>();
        page->setMessage(message(demoMessage(id)));
        push(page);
        return page;
    }
    static std::vector<std::string> ids(const KibAnnounceMsgViewController& page) {
        std::vector<std::string> out;
        for (const auto& m : page.messages()) out.push_back(m->messageId().get<std::string>());
        return out;
    }
};

TEST_F(KibAnnounceMsgViewControllerTest, TheFirstOpeningFetchesTheBoardOnceAndStoresItRead) {
    storeTimeline([](const nlohmann::json& m) { return m["g"] == "c1001"; });
    ASSERT_TRUE(db()->updateMessageReadedForTrainId("c1001"));
    const long long unread = db()->getUnreadedMessageCount();
    auto page = open("m7001");
    ASSERT_EQ(callsOf(kBoard), 1u);
    const auto call = gateway().recorder().callsOf(kBoard).front().bodyJson;
    EXPECT_EQ(call[1], "c1001");
    EXPECT_EQ(call[2], "99");
    EXPECT_EQ(call[3]["current_page"], 1);
    EXPECT_EQ(call[3]["page_size"], 20);
    EXPECT_TRUE(UserDefault::sharedUser()->doesTrainExist("c1001"));
    // Five stored rows and the board's two topics, oldest at the top.
    ASSERT_EQ(page->messages().size(), 7u);
    for (std::size_t i = 1; i < page->messages().size(); ++i) {
        EXPECT_LE(page->messages()[i - 1]->time().get<long long>(),
                  page->messages()[i]->time().get<long long>());
    }
    EXPECT_EQ(db()->getUnreadedMessageCount(), unread);
    EXPECT_TRUE(shows("下午的专题讲座改在二号楼报告厅举行。")) << screen();
    EXPECT_TRUE(shows("培训中心（班主任）")) << screen();
    EXPECT_TRUE(shows("您的接送站信息已受理")) << screen();
    EXPECT_TRUE(shows("张三")) << screen();

    nav->popViewControllerAnimated(false);
    advance();
    auto again = open("m7001");
    EXPECT_EQ(callsOf(kBoard), 1u);
    EXPECT_EQ(again->messages().size(), 7u);
}

TEST_F(KibAnnounceMsgViewControllerTest, AnEmptyBoardLeavesTheClassUnknownAndIsFetchedAgain) {
    storeTimeline([](const nlohmann::json& m) { return m["g"] == "c1002"; });
    auto page = open("m7002");
    EXPECT_EQ(callsOf(kBoard), 1u);
    EXPECT_FALSE(UserDefault::sharedUser()->doesTrainExist("c1002"));
    EXPECT_EQ(page->messages().size(), 3u);
    // The pushed topics show without name or time.
    EXPECT_TRUE(shows("大家分享一下本单位的应急演练经验")) << screen();
    nav->popViewControllerAnimated(false);
    advance();
    open("m7002");
    EXPECT_EQ(callsOf(kBoard), 2u);
}

TEST_F(KibAnnounceMsgViewControllerTest, ABoardTheStoreCouldNotTakeIsFetchedAgainNextTime) {
    storeTimeline([](const nlohmann::json& m) { return m["g"] == "c1001"; });
    db()->setBusyTimeoutMilliseconds(0);
    {
        // Another connection holds the file while the board arrives.
        auto holder = platform::SqliteDatabase::open(db()->messagePath());
        ASSERT_TRUE(holder && holder->exec("begin exclusive"));
        open("m7001");
        EXPECT_EQ(callsOf(kBoard), 1u);
        EXPECT_FALSE(UserDefault::sharedUser()->doesTrainExist("c1001"));
        holder->commit();
    }
    nav->popViewControllerAnimated(false);
    advance();
    auto again = open("m7001");
    EXPECT_EQ(callsOf(kBoard), 2u);
    EXPECT_TRUE(UserDefault::sharedUser()->doesTrainExist("c1001"));
    EXPECT_EQ(again->messages().size(), 7u);
}

TEST_F(KibAnnounceMsgViewControllerTest, AnotherUserFetchesTheBoardForThemselves) {
    storeTimeline([](const nlohmann::json& m) { return m["g"] == "c1001"; });
    open("m7001");
    ASSERT_EQ(callsOf(kBoard), 1u);
    nav->popViewControllerAnimated(false);
    advance();
    signIn("10002");
    UserDefault::sharedUser()->setUserId("10002");
    auto lina = open("m7001");
    EXPECT_EQ(callsOf(kBoard), 2u);
    EXPECT_EQ(gateway().recorder().callsOf(kBoard).back().userId, "10002");
    EXPECT_EQ(lina->messages().size(), 2u);
}

TEST_F(KibAnnounceMsgViewControllerTest,
       AFailedFirstFetchStillShowsTheStoredRowsUnderTheNetworkError) {
    storeTimeline([](const nlohmann::json& m) { return m["i"] == "m7001"; });
    gateway().answers().set(kBoard, ServiceAnswer::httpStatus(500));
    auto page = open("m7001");
    ASSERT_EQ(ids(*page), (std::vector<std::string>{"m7001"}));
    EXPECT_TRUE(page->buttonView()->isHidden());
    ASSERT_TRUE(page->networkErrorView());
    EXPECT_FALSE(page->networkErrorView()->isHidden());
    EXPECT_FALSE(UserDefault::sharedUser()->doesTrainExist("c1001"));

    // Another failure shows no network error; the reload after it fetches and shows all.
    gateway().answers().set(kBoard, ServiceAnswer::failure(10001, "busy"));
    page->loadDataAgain();
    advance();
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    EXPECT_EQ(ids(*page), (std::vector<std::string>{"m7001"}));
    gateway().answers().remove(kBoard);
    page->loadDataAgain();
    advance();
    EXPECT_EQ(page->messages().size(), 3u);
    EXPECT_TRUE(UserDefault::sharedUser()->doesTrainExist("c1001"));
}

TEST_F(KibAnnounceMsgViewControllerTest, PullingTheTopAddsTenOlderRowsAbove) {
    KibMessageDatabase::Messages rows;
    for (int i = 0; i < 25; ++i) {
        auto wire = demoMessage("m7001");
        wire["i"] = "m" + std::to_string(9000 + i);
        wire["e"] = 1765000000000LL + i * 1000;
        wire["x"]["topicId"] = std::to_string(9000 + i);
        rows.push_back(message(wire));
    }
    ASSERT_TRUE(db()->insertMessages(rows));
    UserDefault::sharedUser()->setTrain("c1001", true);
    auto page = open("m7001");
    EXPECT_EQ(callsOf(kBoard), 0u);
    ASSERT_EQ(page->messages().size(), 10u);
    EXPECT_EQ(ids(*page).front(), "m9015");
    EXPECT_EQ(ids(*page).back(), "m9024");
    EXPECT_FALSE(page->topicTable()->reachedTheEnd());
    page->pullingTableViewDidStartLoading(*page->topicTable());
    ASSERT_EQ(page->messages().size(), 20u);
    EXPECT_EQ(ids(*page).front(), "m9005");
    page->pullingTableViewDidStartLoading(*page->topicTable());
    EXPECT_EQ(page->messages().size(), 25u);
    EXPECT_TRUE(page->topicTable()->reachedTheEnd());
}

// The list ends where the class bar begins: the newest row of a long page, scrolled to, is
// the trainee's to tap, not the bar's.
TEST_F(KibAnnounceMsgViewControllerTest, TheNewestRowOfALongPageIsTappableAboveTheClassBar) {
    KibMessageDatabase::Messages rows;
    for (int i = 0; i < 12; ++i) {
        auto wire = demoMessage("m7001");
        wire["i"] = "m" + std::to_string(9000 + i);
        wire["e"] = 1765000000000LL + i * 1000;
        wire["x"]["topicId"] = std::to_string(9000 + i);
        wire["x"]["topicContent"] = "第" + std::to_string(i + 1) + "条公告";
        rows.push_back(message(wire));
    }
    ASSERT_TRUE(db()->insertMessages(rows));
    UserDefault::sharedUser()->setTrain("c1001", true);
    auto page = open("m7001");
    ASSERT_EQ(page->messages().size(), 10u);
    const auto table = page->topicTable()->frame();
    EXPECT_EQ(table.maxY(), page->buttonView()->frame().minY());
    EXPECT_EQ(page->buttonView()->frame().maxY(), page->view()->bounds().maxY());
    // The trainee swipes to the end of the list, where the newest row is.
    ASSERT_TRUE(driver.scrollPastEnd(page->topicTable()).ok);
    advance();
    const auto newest = static_cast<long>(page->messages().size()) - 1;
    const auto tapped = driver.selectRow(page->topicTable(), {0, newest});
    ASSERT_TRUE(tapped.ok) << tapped.message << "\n" << screen();
    EXPECT_EQ(madeAs(top()), "KibTopicDetailViewController");
    EXPECT_EQ(argumentsOf(top())["topic"]["topicId"], "9011");
}

TEST_F(KibAnnounceMsgViewControllerTest,
       RowsOpenTheTransferPageOrTheTopicAndTheButtonTheClassHome) {
    storeTimeline([](const nlohmann::json& m) { return m["g"] == "c1001"; });
    UserDefault::sharedUser()->setTrain("c1001", true);
    auto page = open("m7001");
    ASSERT_TRUE(tap("学员行程变更提醒"));
    EXPECT_EQ(madeAs(top()), "KibPickSendViewController");
    EXPECT_EQ(argumentsOf(top()), (nlohmann::json{{"classId", "c1001"}, {"showPick", false}}));
    nav->popViewControllerAnimated(false);
    advance();
    ASSERT_TRUE(tap("您的接送站信息已受理"));
    EXPECT_EQ(argumentsOf(top())["showPick"], true);
    nav->popViewControllerAnimated(false);
    advance();
    ASSERT_TRUE(tap("培训中心（班主任）"));
    EXPECT_EQ(madeAs(top()), "KibTopicDetailViewController");
    EXPECT_EQ(argumentsOf(top())["topic"]["topicId"], "7001");
    nav->popViewControllerAnimated(false);
    advance();
    ASSERT_TRUE(tap("进入培训班"));
    EXPECT_EQ(madeAs(top()), "WyxClassMainViewController");
    EXPECT_EQ(argumentsOf(top())["mainClass"],
              (nlohmann::json{
                  {"class_id", "c1001"}, {"class_name", "新任干部培训班"}, {"userRoleCode", 3}}));
}

}  // namespace
}  // namespace message::test
