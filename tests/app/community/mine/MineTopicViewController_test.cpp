// The user's own topic lists on the demo: each type asks its service and shows its empty text;
// collecting acts once however quickly it is tapped again; a detail's report and a deletion take
// the topic by its id, whatever row it stands on now.
#include <gtest/gtest.h>

#include "app/community/mine/MineTopicViewController.h"
#include "app/community/model/ZoneTopic.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/people/mine/MineTabFixture.h"
#include "demo/gateway/GatewaySite.h"
#include "platform/foundation/Json.h"

namespace community::test {
namespace {

using nlohmann::json;

constexpr const char* kCollect = "kib.v2.topic.collect_on_date";
constexpr const char* kDelete = "kib.v2.topic.deltopic";

class MineTopicViewControllerTest : public people::test::MineTabFixture {
  protected:
    // The type travels as the registry argument mineTopicType. The page is pushed before advance,
    // which gives its first request time to be answered, so callers find the list filled.
    std::shared_ptr<MineTopicViewController> openList(long long type) {
        auto page = std::dynamic_pointer_cast<MineTopicViewController>(
            KibPageRegistry::shared().pageWithClassName("MineTopicViewController",
                                                        {{"mineTopicType", type}}));
        stack()->pushViewController(page, false);
        advance();
        return page;
    }
    // A topic without an id gives "" instead of being left out, so positions in the result match
    // the rows.
    static std::vector<std::string> ids(const MineTopicViewController& page) {
        std::vector<std::string> out;
        for (const auto& topic : page.topics())
            out.push_back(platform::Json::text(topic->topicId()).value_or(""));
        return out;
    }
    // The topic starts uncollected with a count of 0, so a single collect must bring it to exactly
    // 1.
    static json topic(const std::string& id) {
        return {{"topicId", id},
                {"content", "话题 " + id},
                {"createdTime", 1765933200000},
                {"trainingId", "c1001"},
                {"collected", false},
                {"collectCount", 0},
                {"creator", {{"userId", "10001"}, {"name", "陈晓"}}}};
    }
    // The answer stands for the service until it is set again, so one call here serves repeated
    // requests, and a second call changes what the next refresh brings.
    void answerList(const char* service, const json& items) {
        gateway().answers().set(
            service, demo::ServiceAnswer::withPayload(
                         {{"page", {{"current_page", 1}, {"page_size", 20}}}, {"items", items}}));
    }
};

TEST_F(MineTopicViewControllerTest, EachTypeAsksItsServiceAndShowsItsEmptyText) {
    struct Case {
        long long type;
        const char* service;
        const char* key;
    };
    const Case cases[] = {{0, "kib.v2.topic.myreviewlist_nocount", "NoComments"},
                          {1, "kib.v2.topic.mycollectlist_nocount", "NoCollects"},
                          {2, "kib.v2.topic.mypublishlist_nocount", "NoTopics"}};
    for (const auto& c : cases) {
        // The static lookup is checked by itself, apart from whether the page shows the text it
        // leads to.
        EXPECT_STREQ(MineTopicViewController::emptyKeyOf(c.type), c.key);
        // The empty answer has to be in place before the page opens, since opening it sends the
        // request. Clearing the recorder next keeps the count to this round.
        answerList(c.service, json::array());
        gateway().recorder().clear();
        auto page = openList(c.type);
        ASSERT_TRUE(page);
        EXPECT_EQ(calls(c.service), 1u) << c.service;
        const auto sent = gateway().recorder().callsOf(c.service).front().bodyJson;
        EXPECT_EQ(sent.at(0), kUser);
        EXPECT_EQ(sent.at(1).at("current_page"), 1);
        // The expected text is looked up by its key, so the check does not depend on the language
        // in use.
        EXPECT_TRUE(shows(platform::Bundle::main().localizedStringForKey(c.key, "")))
            << c.key << "\n"
            << screen();
        // Going back restores the stack, so the next type opens from the same place.
        ASSERT_TRUE(driver.back().ok);
        advance();
    }
}

TEST_F(MineTopicViewControllerTest, TheDemoUsersPublishedTopicsShowAndOpenTheirDetail) {
    // The list is scrolled first so that the row can be selected by its text.
    ASSERT_TRUE(driver.swipe(mine()->tableView(), {0, 1000}).ok);
    advance();
    ASSERT_TRUE(selectRow("话题"));
    auto* page = dynamic_cast<MineTopicViewController*>(top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navigationItem().title(), "我的话题");
    EXPECT_EQ(page->mineTopicType(), 2);
    EXPECT_FALSE(page->topics().empty());
    EXPECT_TRUE(shows("陈晓")) << screen();
    ASSERT_TRUE(driver.selectRow(page->topicTable(), {0, 0}).ok);
    advance();
    const auto* record = KibPageRegistry::shared().recordOf(top());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->className, "ZoneCommonTopicDetailModifiedViewController");
    // The detail is opened with the way to the forum switched off, passed as an argument and read
    // here from the registry's record.
    EXPECT_EQ(record->arguments.at("disableGoToForum"), true);
}

TEST_F(MineTopicViewControllerTest, ASecondCollectWhileOneRunsDoesNothing) {
    answerList("kib.v2.topic.mycollectlist_nocount", json::array({topic("t1"), topic("t2")}));
    auto page = openList(1);
    ASSERT_EQ(ids(*page), (std::vector<std::string>{"t1", "t2"}));
    gateway().recorder().clear();
    gateway().answers().set(kCollect, demo::ServiceAnswer::withPayload(true));
    // Both taps come before advance, so the second arrives while the first call is still running.
    // If it were let through, the service would be called twice.
    page->topicCellCollectTopicAtIndexPah({0, 1});
    page->topicCellCollectTopicAtIndexPah({0, 1});
    advance();
    EXPECT_EQ(calls(kCollect), 1u);
    // The count goes from 0 to 1 on row 1, the one tapped, and the neighbouring topic keeps its 0.
    EXPECT_EQ(platform::Json::integer(page->topics()[1]->collectCount()), 1);
    EXPECT_EQ(platform::Json::integer(page->topics()[0]->collectCount()), 0);
}

TEST_F(MineTopicViewControllerTest, ReportsAndDeletionsTakeTheTopicByItsIdAfterARefresh) {
    const char* service = "kib.v2.topic.mypublishlist_nocount";
    answerList(service, json::array({topic("t1"), topic("t2"), topic("t3")}));
    auto page = openList(2);
    ASSERT_EQ(ids(*page), (std::vector<std::string>{"t1", "t2", "t3"}));
    // A detail opened from row 1 (t2); meanwhile a refresh brought a new topic on top.
    answerList(service, json::array({topic("t0"), topic("t1"), topic("t2"), topic("t3")}));
    page->updateClassList();
    advance();
    ASSERT_EQ(ids(*page), (std::vector<std::string>{"t0", "t1", "t2", "t3"}));
    auto changed = page->topics()[2];
    // The report is a separate object with the id of t2, not the one in the list, so the page has
    // to match by id rather than by identity.
    auto report = makeModel<ZoneTopic>(topic("t2"));
    report->setCollectCount(9);
    // The index path is the one from before the refresh, where row 1 was t2. It now points at t1,
    // so going by the row would give t1 the count of 9; the right topic is on row 2.
    page->ZoneTopicDetailViewControllerUpdateSocialView(report, {0, 1});
    EXPECT_EQ(platform::Json::integer(page->topics()[2]->collectCount()), 9);
    EXPECT_EQ(platform::Json::integer(page->topics()[1]->collectCount()), 0);
    // The detail deleted t2: exactly that row goes.
    gateway().answers().set(kDelete, demo::ServiceAnswer::withPayload(true));
    // The same outdated path is passed with the deletion. Going by the row would take t1 out of
    // the list and leave t2 standing.
    page->ZoneTopicDetailViewControllerDeleteTopic(report, {0, 1});
    advance();
    EXPECT_EQ(calls(kDelete), 1u);
    EXPECT_EQ(ids(*page), (std::vector<std::string>{"t0", "t1", "t3"}));
}

}  // namespace
}  // namespace community::test
