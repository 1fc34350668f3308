// A circle topic posted through the demo's community state: it leads its circle's list for every
// member with the flags the poster sent, not flags of the demo's own.
#include <gtest/gtest.h>

#include "demo/DemoFixture.h"

namespace demo::test {
namespace {

using json = nlohmann::json;

class CommunityPostStateTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
    json payloadOf(const std::string& key, const std::string& service, const json& body) {
        return parsed(call(key, service, body.dump()))["body"]["payload"];
    }
    json firstOfCircle(const std::string& key) {
        return payloadOf(key, "kib.v2.topic.topiclist",
                         {"10002",
                          "c1001",
                          "",
                          false,
                          false,
                          "",
                          "",
                          {{"page_size", 20}, {"current_page", 1}}})["items"][0];
    }
};

TEST_F(CommunityPostStateTest, ThePostedTopicKeepsTheIsPostFlagItWasSentWith) {
    const auto zhang = fetchSessionKey("10001");
    const auto lina = fetchSessionKey("10002");
    const struct {
        json sent;
        bool listed;
    } cases[] = {{false, false}, {true, true}, {nullptr, false}};
    for (const auto& c : cases) {
        json topic = {{"topicTitle", "结业感想"}, {"content", "收获很多"}, {"isPost", c.sent}};
        const auto id = payloadOf(zhang, "kib.v2.topic.post", {"10001", "c1001", "", topic});
        ASSERT_TRUE(id.is_string()) << id;
        const auto first = firstOfCircle(lina);
        EXPECT_EQ(first["topicId"], id) << c.sent;
        EXPECT_EQ(first["isPost"], c.listed) << c.sent;
        EXPECT_EQ(first["topicTitle"], "结业感想");
        EXPECT_EQ(first["creator"]["userId"], "10001");
    }
    // A topic without the flag at all counts as a circle topic too.
    payloadOf(zhang, "kib.v2.topic.post", {"10001", "c1001", "", {{"content", "无标记"}}});
    EXPECT_EQ(firstOfCircle(lina)["isPost"], false);
}

// A topic's row in its circle counts the reviews its detail counts, also after a new review.
TEST_F(CommunityPostStateTest, ATopicsRowAndItsDetailCountTheSameReviews) {
    const auto zhang = fetchSessionKey("10001");
    const auto rowOf = [&](const std::string& id) {
        const auto list = payloadOf(zhang, "kib.v2.topic.topiclist",
                                    {"10001",
                                     "c1001",
                                     "",
                                     false,
                                     false,
                                     "",
                                     "",
                                     {{"page_size", 100}, {"current_page", 1}}});
        for (const auto& row : list["items"])
            if (row["topicId"] == id) return row;
        return json();
    };
    const auto detailOf = [&](const std::string& id) {
        return payloadOf(zhang, "kib.v2.topic.particulars", {"10001", id});
    };
    ASSERT_FALSE(rowOf("zt5001").is_null());
    EXPECT_EQ(rowOf("zt5001")["reviewCount"], 23);
    EXPECT_EQ(detailOf("zt5001")["reviewCount"], 23);
    payloadOf(zhang, "kib.v2.topic.review_addtid",
              {"10001", "zt5001", "c1001", {{"content", "说得真好"}, {"hasAttachment", false}}});
    EXPECT_EQ(rowOf("zt5001")["reviewCount"], 24);
    EXPECT_EQ(detailOf("zt5001")["reviewCount"], 24);
}

}  // namespace
}  // namespace demo::test
