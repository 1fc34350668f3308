// Each demo user is one record wherever a service shows them, and the points list comes a page
// at a time.
#include "demo/gateway/state/DemoPeople.h"

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

using nlohmann::json;

class DemoPeopleTest : public SignedInDemoFixture {};

// The nation editor sends a nation's code; the profile reads back its name, as "民族" shows it.
// A text that is no code is kept as sent.
TEST_F(DemoPeopleTest, ASavedNationCodeReadsBackAsTheNationsName) {
    payloadOf("kib.v2.user.update", json::array({{{"userId", "10001"}, {"familyName", "02"}}}));
    EXPECT_EQ(payloadOf("kib.user.getuserinfobyid", {"10001"})[0]["familyName"], "蒙古族");
    payloadOf("kib.v2.user.update", json::array({{{"userId", "10001"}, {"familyName", "满族"}}}));
    EXPECT_EQ(payloadOf("kib.v2.user.get", {{"10001"}, ""})["familyName"], "满族");
}

TEST_F(DemoPeopleTest, BothProfileServicesAndTheTopicListsShowTheSameRecord) {
    const auto mine = payloadOf("kib.user.getuserinfobyid", {"10001"});
    ASSERT_TRUE(mine.is_array() && mine.size() == 1) << mine.dump();
    const auto detail = payloadOf("kib.v2.user.get", {{"10001"}, ""});
    EXPECT_EQ(mine[0], detail);
    EXPECT_EQ(detail["name"], "陈晓");
    EXPECT_EQ(detail["companyName"], "省电力公司");
    // The avatar is a whole address on the personal home site.
    const std::string icon = detail.value("iconUrl", "");
    EXPECT_EQ(icon, server_->site("homeSite")->address() + "/avatar/10001/middle_1.jpg");
    // Another user's record, and nobody for an unknown id.
    EXPECT_EQ(payloadOf("kib.v2.user.get", {{"10002"}, ""})["name"], "李明");
    EXPECT_EQ(payloadOf("kib.user.getuserinfobyid", {"10003"})[0]["name"], "张华");
    EXPECT_EQ(payloadOf("kib.user.getuserinfobyid", {"99999"}), json::array());
    EXPECT_TRUE(payloadOf("kib.v2.user.get", {{"99999"}, ""}).is_null());

    const json page = {{"current_page", 1}, {"page_size", 20}};
    for (const char* list : {"kib.v2.topic.mypublishlist_nocount",
                             "kib.v2.topic.mycollectlist_nocount", "kib.v2.topic.topiclist"}) {
        const auto items = payloadOf(list, {"10001", page}).value("items", json::array());
        for (const auto& topic : items) {
            const auto& creator = topic.value("creator", json::object());
            if (creator.value("userId", "") == "10001") EXPECT_EQ(creator["name"], "陈晓") << list;
        }
    }
}

TEST_F(DemoPeopleTest, PointActivitiesComeTwentyAPageByCurrentPage) {
    const auto first = payloadOf("kib.operation.get_activity_list",
                                 {"10001", {{"current_page", 1}, {"page_size", 20}}});
    ASSERT_EQ(first["activityList"].size(), 20u);
    EXPECT_EQ(first["page"]["current_page"], 1);
    EXPECT_EQ(first["page"]["total_size"], 23);
    EXPECT_EQ(first["activityList"][0]["id"], "p9001");
    const auto second = payloadOf("kib.operation.get_activity_list",
                                  {"10001", {{"current_page", 2}, {"page_size", 20}}});
    ASSERT_EQ(second["activityList"].size(), 3u);
    EXPECT_EQ(second["activityList"][0]["id"], "p9021");
    EXPECT_TRUE(payloadOf("kib.operation.get_activity_list",
                          {"10001", {{"current_page", 3}, {"page_size", 20}}})["activityList"]
                    .empty());
}

}  // namespace
}  // namespace demo::test
