// A class circle's pushed topics on the demo: the first opening's fetch, the cards by the class's
// training type and their heights, the pages a row opens, praise and collect on the topic they
// started on, the top header's older rows and the failed fetch.
#include "app/message/pages/KibZoneMsgViewController.h"

#include "app/community/cells/WyxCircleTopicCell.h"
#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/cells/ZoneGreatTopicCell.h"
#include "app/community/detail/ZoneCommonTopicDetailViewController.h"
#include "app/community/model/ZoneTopic.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/message/pages/KibAnnounceMsgViewController.h"
#include "app/session/UserDefault.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/TextView.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using demo::ServiceAnswer;
using json = nlohmann::json;

constexpr const char* kPushed = "kib.v2.topic.topiclist";
constexpr const char* kPraise = "kib.v2.topic.vote_on_date";
constexpr const char* kCollect = "kib.v2.topic.collect_on_date";

std::shared_ptr<ZoneTopic> topic(json wire) {
    return makeModel<ZoneTopic>(wire);
}

double titleHeight(const std::string& title, double width) {
    return platform::TextMeasurer::sizeOfText(title, platform::Font::systemFontOfSize(17),
                                              {width, 0})
        .height;
}

double textHeight(const std::string& content, double width) {
    return platform::TextMeasurer::sizeOfText(content, platform::Font::systemFontOfSize(15),
                                              {width, 0})
        .height;
}

TEST(KibZoneMsgViewControllerHeights, AFeaturedCardMeasuresItsTitlePictureAndText) {
    const std::string title = "危险化学品储存的十条要点";
    const std::string content = "进入有限空间前必须先通风、再检测、后作业。";
    struct Case {
        const char* name;
        json wire;
        bool showPhoto;
        long cellType;
        double height;
    };
    const Case cases[] = {
        {"bare, no picture", json::object(), false, 0, 35 + 10 + 45},
        {"empty title counts as none", {{"topicTitle", ""}}, false, 1, 35 + 10 + 45},
        {"inset card reserves 177.5", json::object(), true, 1, 35 + 177.5 + 45},
        {"full card picture", json::object(), true, 0, 35 + 300.0 * 9 / 16 + 20 + 45},
        {"title", {{"topicTitle", title}}, false, 0, titleHeight(title, 300) + 45 + 10 + 45},
        {"title inset", {{"topicTitle", title}}, false, 1, titleHeight(title, 280) + 45 + 10 + 45},
        {"text", {{"content", content}}, false, 1, 35 + 10 + textHeight(content, 280) + 10 + 45},
        {"all",
         {{"topicTitle", title}, {"content", content}},
         true,
         0,
         titleHeight(title, 300) + 45 + 188.75 + textHeight(content, 300) + 10 + 45},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(
            KibZoneMsgViewController::heightForGreatTopic(*topic(c.wire), c.showPhoto, c.cellType),
            c.height)
            << c.name;
    }
}

class KibZoneMsgViewControllerTest : public MessagePageFixture {
  protected:
    void SetUp() override {
        MessagePageFixture::SetUp();
        storeTimeline([](const json& m) { return m["g"] == "c1002"; });
        ASSERT_TRUE(db()->updateMessageReadedForTrainId("c1002"));
    }
    // The class's newest message as my messages hands it over, through the registry.
    std::shared_ptr<KibZoneMsgViewController> open(const json& wire) {
        auto page = std::dynamic_pointer_cast<KibZoneMsgViewController>(
            KibPageRegistry::shared().pageWithClassName(KibZoneMsgViewController::kClassName,
                                                        {{"message", wire}}));
        push(page);
        return page;
    }
    std::shared_ptr<KibZoneMsgViewController> openC1002() { return open(demoMessage("m7201")); }
    // A class of another training type, as its message names it.
    std::shared_ptr<KibZoneMsgViewController> openC1003(const std::string& type) {
        auto wire = demoMessage("m7201");
        wire["g"] = "c1003";
        wire["t"] = "数字化转型研修班";
        wire["x"]["trainId"] = "c1003";
        wire["x"]["trainName"] = "数字化转型研修班";
        wire["x"]["trainingType"] = type;
        return open(wire);
    }
    static std::vector<std::string> ids(const KibZoneMsgViewController& page) {
        std::vector<std::string> out;
        for (const auto& t : page.topics())
            out.push_back(platform::Json::text(t->topicId()).value_or(""));
        return out;
    }
    std::shared_ptr<platform::TableViewCell> cellAt(KibZoneMsgViewController& page, long row) {
        return page.tableView_cellForRowAtIndexPath(*page.topicTable(),
                                                    platform::IndexPath::indexPathForRow(row, 0));
    }
    static platform::IndexPath row(long r) { return platform::IndexPath::indexPathForRow(r, 0); }
};

TEST_F(KibZoneMsgViewControllerTest, TheFirstOpeningFetchesThePushedTopicsOnceAndStoresThemRead) {
    const long long unread = db()->getUnreadedMessageCount();
    auto page = openC1002();
    ASSERT_EQ(callsOf(kPushed), 1u);
    const auto call = gateway().recorder().callsOf(kPushed).front().bodyJson;
    EXPECT_EQ(call[1], "c1002");
    EXPECT_EQ(call[2], "");
    EXPECT_EQ(call[4], true);
    EXPECT_EQ(call[5], "2");
    EXPECT_EQ(call[7]["current_page"], 1);
    EXPECT_EQ(call[7]["page_size"], 20);
    EXPECT_TRUE(UserDefault::sharedUser()->doesTrainExist("c1002"));
    EXPECT_EQ(db()->getUnreadedMessageCount(), unread);
    // The fetched topics took the place of the timeline's rows about them; the announcement
    // stays, as a topic without title; oldest at the top, scrolled to the newest.
    EXPECT_EQ(ids(*page), (std::vector<std::string>{"t3203", "7002", "t3202", "t3201"}));
    EXPECT_EQ(page->topics()[1]->topicTitle(), nullptr);
    EXPECT_EQ(page->topics()[3]->isGreat(), true);
    EXPECT_EQ(page->navigationItem().title(), "安全生产专题培训班");
    EXPECT_TRUE(shows("精华：危险化学品储存的十条要点")) << screen();
    EXPECT_FALSE(shows("有限空间作业安全须知")) << screen();

    nav->popViewControllerAnimated(false);
    advance();
    auto again = openC1002();
    EXPECT_EQ(callsOf(kPushed), 1u);
    EXPECT_EQ(ids(*again), ids(*page));
}

TEST_F(KibZoneMsgViewControllerTest, TheClassPagesShareTheKnownClassFlag) {
    openC1002();
    nav->popViewControllerAnimated(false);
    advance();
    // The announcements page of the same class reads only the store from now on.
    auto announce = platform::make<KibAnnounceMsgViewController>();
    announce->setMessage(message(demoMessage("m7002")));
    push(announce);
    EXPECT_EQ(callsOf(kBoard), 0u);
    EXPECT_EQ(announce->messages().size(), 4u);
}

TEST_F(KibZoneMsgViewControllerTest, AClassThatGotNoTopicsIsAskedAgainAtItsNextOpening) {
    auto wire = demoMessage("m7201");
    wire["x"]["trainId"] = "c1009";
    open(wire);
    EXPECT_FALSE(UserDefault::sharedUser()->doesTrainExist("c1009"));
    nav->popViewControllerAnimated(false);
    advance();
    auto page = open(wire);
    EXPECT_EQ(callsOf(kPushed), 2u);
    EXPECT_TRUE(page->topics().empty());
    // The top header of an empty list ends at once.
    page->pullingTableViewDidStartLoading(*page->topicTable());
    EXPECT_FALSE(page->topicTable()->isLoading());
    EXPECT_TRUE(page->topicTable()->reachedTheEnd());
}

TEST_F(KibZoneMsgViewControllerTest, TrainingTypeAndTheFeaturedFlagChooseTheCellAndItsHeight) {
    auto real = openC1002();
    ASSERT_EQ(ids(*real), (std::vector<std::string>{"t3203", "7002", "t3202", "t3201"}));
    // Featured: the full card with its mark, measured at 300 with the picture it has.
    auto great = std::dynamic_pointer_cast<ZoneGreatTopicCell>(cellAt(*real, 3));
    ASSERT_TRUE(great);
    EXPECT_EQ(great->reuseIdentifier(), "RealZoneGreatTopicCell");
    EXPECT_EQ(great->type(), 0);
    EXPECT_TRUE(great->isRealTopic());
    EXPECT_DOUBLE_EQ(*real->tableView_heightForRowAtIndexPath(*real->topicTable(), row(3)),
                     KibZoneMsgViewController::heightForGreatTopic(*real->topics()[3], true, 0));
    // Ordinary (the announcement too): the circle row without the delete label.
    for (long r : {1L, 2L}) {
        auto circle = std::dynamic_pointer_cast<WyxCircleTopicCell>(cellAt(*real, r));
        ASSERT_TRUE(circle) << r;
        EXPECT_EQ(circle->reuseIdentifier(), "RealZoneTopicCell");
        EXPECT_DOUBLE_EQ(*real->tableView_heightForRowAtIndexPath(*real->topicTable(), row(r)),
                         ZoneCellCooker::heightForTopic(*real->topics()[r], true));
    }
    nav->popViewControllerAnimated(false);
    advance();

    // Another type: every row an inset card; the featured one reserves its picture without
    // an icon, the ordinary one none even with one.
    auto other = openC1003("1");
    ASSERT_EQ(ids(*other), (std::vector<std::string>{"t3302", "t3301"}));
    for (long r : {0L, 1L}) {
        auto card = std::dynamic_pointer_cast<ZoneGreatTopicCell>(cellAt(*other, r));
        ASSERT_TRUE(card) << r;
        EXPECT_EQ(card->reuseIdentifier(), "UnrealZoneGreatTopicCell");
        EXPECT_EQ(card->type(), 1);
        EXPECT_FALSE(card->isRealTopic());
    }
    const auto& featured = *other->topics()[1];
    EXPECT_EQ(featured.topicIcon(), nullptr);
    EXPECT_DOUBLE_EQ(*other->tableView_heightForRowAtIndexPath(*other->topicTable(), row(1)),
                     titleHeight("数字化转型的三个阶段", 280) + 45 + 177.5 +
                         textHeight("从信息化到数字化，再到智能化。", 280) + 10 + 45);
    EXPECT_DOUBLE_EQ(*other->tableView_heightForRowAtIndexPath(*other->topicTable(), row(0)),
                     KibZoneMsgViewController::heightForGreatTopic(*other->topics()[0], false, 1));
}

TEST_F(KibZoneMsgViewControllerTest, RowsOpenTheFeaturedPageOrTheTopicPageWithThePageAsListener) {
    auto page = openC1002();
    ASSERT_TRUE(tap("精华：危险化学品储存的十条要点"));
    EXPECT_EQ(madeAs(top()), "ZoneGreatDetailViewController");
    EXPECT_EQ(argumentsOf(top())["zoneTopic"]["topicId"], "t3201");
    EXPECT_EQ(argumentsOf(top())["indexPath"], (json{{"section", 0}, {"row", 3}}));
    EXPECT_FALSE(KibPageRegistry::shared().recordOf(top())->links.listener.lock());
    nav->popViewControllerAnimated(false);
    advance();

    page->tableView_didSelectRowAtIndexPath(*page->topicTable(), row(2));
    advance();
    EXPECT_EQ(madeAs(top()), "ZoneCommonTopicDetailViewController");
    EXPECT_EQ(argumentsOf(top())["topic"]["topicId"], "t3202");
    EXPECT_EQ(KibPageRegistry::shared().recordOf(top())->links.listener.lock(), page);
    // What the detail page reports takes the row's place.
    auto changed = topic({{"topicId", "t3202"}, {"voteCount", 7}, {"voted", true}});
    page->ZoneTopicDetailViewControllerUpdateSocialView(changed, row(2));
    EXPECT_EQ(page->topics()[2], changed);
    auto comments = topic({{"topicId", "t3201"}, {"reviewCount", 4}});
    page->ZoneGreatCommentViewControllerUpdateSocialView(comments, row(3));
    EXPECT_EQ(page->topics()[3], comments);
    // A report for a row that is gone changes nothing.
    page->ZoneGreatDetailViewControllerUpdateSocialView(changed, row(9));
    EXPECT_EQ(page->topics().size(), 4u);
    nav->popViewControllerAnimated(false);
    advance();

    // The comment button opens the topic with the review keyboard, telling nobody.
    page->topicCellCreateReviewAtIndexPath(row(2));
    advance();
    auto* detail = dynamic_cast<ZoneCommonTopicDetailViewController*>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_FALSE(KibPageRegistry::shared().recordOf(top())->links.listener.lock());
    EXPECT_TRUE(detail->inputView()->inputTextView()->isFirstResponder());
}

TEST_F(KibZoneMsgViewControllerTest, ATypeOneClassOpensEveryRowOnTheFeaturedPage) {
    auto page = openC1003("1");
    page->tableView_didSelectRowAtIndexPath(*page->topicTable(), row(0));
    advance();
    EXPECT_EQ(madeAs(top()), "ZoneGreatDetailViewController");
    EXPECT_EQ(argumentsOf(top())["zoneTopic"]["topicId"], "t3302");
    nav->popViewControllerAnimated(false);
    advance();
    // Any other type than "0" and "1": cards, but an ordinary one opens the topic page.
    nav->popViewControllerAnimated(false);
    advance();
    UserDefault::sharedUser()->setTrain("c1003", true);
    auto two = openC1003("2");
    ASSERT_TRUE(std::dynamic_pointer_cast<ZoneGreatTopicCell>(cellAt(*two, 0)));
    two->tableView_didSelectRowAtIndexPath(*two->topicTable(), row(0));
    advance();
    EXPECT_EQ(madeAs(top()), "ZoneCommonTopicDetailViewController");
}

TEST_F(KibZoneMsgViewControllerTest, APraiseTappedOnACardCountsOnceAndOnlyOnThisPage) {
    auto page = openC1002();
    // The lowest circle row on screen is the pushed topic t3202; a second tap while the praise
    // runs does nothing.
    ASSERT_TRUE(driver.tap("#praise").ok) << screen();
    page->topicCellPraiseTopicAtIndexPath(row(2));
    advance();
    const auto sent = gateway().recorder().callsOf(kPraise);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.front().bodyJson[1], "t3202");
    EXPECT_EQ(sent.front().bodyJson[2], 1765758400000LL);
    EXPECT_EQ(page->topics()[2]->voted(), true);
    EXPECT_EQ(page->topics()[2]->voteCount(), 1);
    EXPECT_TRUE(shows("[ 1] (selected)")) << screen();
    // The stored message keeps no social state: the next opening starts without it.
    nav->popViewControllerAnimated(false);
    advance();
    auto again = openC1002();
    EXPECT_EQ(again->topics()[2]->voted(), nullptr);
}

TEST_F(KibZoneMsgViewControllerTest, APraiseAnsweredAfterOlderRowsCameMarksTheCardItStartedOn) {
    // Twelve stored pushed topics, so the top header brings older ones above.
    KibMessageDatabase::Messages rows;
    for (int i = 0; i < 12; ++i) {
        auto wire = demoMessage("m7202");
        wire["i"] = "m" + std::to_string(9100 + i);
        wire["e"] = 1765000000000LL + i * 1000;
        wire["x"]["topicId"] = "t3202";
        if (i < 11) wire["x"]["topicId"] = "t9" + std::to_string(100 + i);
        rows.push_back(message(wire));
    }
    ASSERT_TRUE(db()->insertMessages(rows));
    UserDefault::sharedUser()->setTrain("c1002", true);
    auto page = openC1002();
    ASSERT_EQ(page->topics().size(), 10u);
    ASSERT_EQ(ids(*page)[7], "t3202");
    page->topicCellPraiseTopicAtIndexPath(row(7));
    page->topicCellCollectTopicAtIndexPah(row(7));
    page->pullingTableViewDidStartLoading(*page->topicTable());
    // A second tap on the card where it stands now, while both run, does nothing.
    page->topicCellCollectTopicAtIndexPah(row(11));
    ASSERT_EQ(page->topics().size(), 14u);
    advance();
    // Four older rows came in above: the card now stands in row 11.
    const std::size_t at = 11;
    ASSERT_EQ(ids(*page)[at], "t3202");
    EXPECT_EQ(page->topics()[at]->voted(), true);
    EXPECT_EQ(page->topics()[at]->collected(), true);
    EXPECT_EQ(page->topics()[at]->collectCount(), 1);
    EXPECT_EQ(page->topics()[7]->voted(), nullptr);
    EXPECT_EQ(callsOf(kCollect), 1u);
}

TEST_F(KibZoneMsgViewControllerTest, AFailedPraiseOrCollectShowsTheErrorAndChangesNothing) {
    auto page = openC1002();
    gateway().answers().set(kPraise, ServiceAnswer::failure(96202, "话题不存在"));
    gateway().answers().set(kCollect, ServiceAnswer::failure(96202, "话题不存在"));
    page->topicCellPraiseTopicAtIndexPath(row(2));
    advance();
    EXPECT_TRUE(shows("话题不存在")) << screen();
    page->topicCellCollectTopicAtIndexPah(row(2));
    advance();
    EXPECT_EQ(page->topics()[2]->voted(), nullptr);
    EXPECT_EQ(page->topics()[2]->collected(), nullptr);
    // Once the server answers again, the tap goes through: the failure ended the running one.
    gateway().answers().remove(kPraise);
    page->topicCellPraiseTopicAtIndexPath(row(2));
    advance();
    EXPECT_EQ(page->topics()[2]->voted(), true);
}

TEST_F(KibZoneMsgViewControllerTest, AFetchWithoutNetworkShowsTheStoreUnderTheErrorAndReloads) {
    gateway().answers().set(kPushed, ServiceAnswer::httpStatus(500));
    auto page = openC1002();
    EXPECT_EQ(ids(*page), (std::vector<std::string>{"7002", "t3202", "t3201"}));
    ASSERT_TRUE(page->networkErrorView());
    EXPECT_FALSE(page->networkErrorView()->isHidden());
    EXPECT_FALSE(UserDefault::sharedUser()->doesTrainExist("c1002"));
    // Another failure hides the network error and shows nothing more.
    gateway().answers().set(kPushed, ServiceAnswer::failure(10001, "busy"));
    page->loadDataAgain();
    advance();
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    EXPECT_FALSE(shows("busy")) << screen();
    gateway().answers().remove(kPushed);
    page->loadDataAgain();
    EXPECT_TRUE(page->topicTable()->isRefreshing());
    advance();
    EXPECT_FALSE(page->topicTable()->isRefreshing());
    EXPECT_EQ(ids(*page), (std::vector<std::string>{"t3203", "7002", "t3202", "t3201"}));
    EXPECT_TRUE(UserDefault::sharedUser()->doesTrainExist("c1002"));
}

TEST_F(KibZoneMsgViewControllerTest, AMessageThatIsNoRecordOpensAnEmptyPage) {
    for (const json& bad : {json("m7201"), json(7), json::array()}) {
        auto page = open(bad);
        EXPECT_FALSE(page->message());
        EXPECT_TRUE(page->topics().empty());
        nav->popViewControllerAnimated(false);
        advance();
    }
    // A record without its extension asks for no class's topics but fails nowhere.
    auto page = open({{"i", "m1"}, {"t", "班级"}});
    EXPECT_EQ(page->navigationItem().title(), "班级");
    EXPECT_TRUE(page->topics().empty());
}

}  // namespace
}  // namespace message::test
