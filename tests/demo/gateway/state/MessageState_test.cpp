// The message tab's demo state: each user's timeline delivered once, ten a poll, and the
// accounts a user joined remembered for the run.
#include "demo/gateway/state/MessageState.h"

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo::test {
namespace {

class MessageStateTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
    StatefulAnswers& stateful() { return server_->gateway().stateful(); }
    // Reads the payload alone and leaves the message code unchecked, so a refused call shows up as
    // a failed comparison in the test. The unknown-account case therefore parses the envelope
    // itself.
    nlohmann::json payloadOf(const std::string& key, const std::string& service,
                             const std::string& body) {
        return parsed(call(key, service, body))["body"]["payload"];
    }
    nlohmann::json poll(const std::string& key, int limit = 10) {
        // The body's "u" is a filler: the first test sends "x" and gets "10001" back, so the
        // session key decides whose timeline is read. `limit` goes out as "l", the size asked for.
        return payloadOf(
            key, "upns.timeline.find",
            R"([{"a":60001,"u":"x","l":)" + std::to_string(limit) + R"(,"r":true,"k":false}])");
    }
    static std::vector<std::string> ids(const nlohmann::json& answer) {
        std::vector<std::string> out;
        for (const auto& m : answer["m"]) out.push_back(m["i"].get<std::string>());
        return out;
    }
};

// The first user has 17 messages waiting. Three polls at the default limit bring 10, then the
// remaining 7, then none, so the order of the polls matters.
TEST_F(MessageStateTest, EachUsersTimelineArrivesOnceAtMostTheLimitAPoll) {
    const auto zhang = fetchSessionKey("10001");
    const auto first = poll(zhang);
    EXPECT_EQ(first["u"], "10001");
    ASSERT_EQ(first["m"].size(), 10u);
    EXPECT_EQ(ids(first).front(), "m7501");
    const auto second = poll(zhang);
    EXPECT_EQ(second["m"].size(), 7u);
    EXPECT_EQ(ids(second).front(), "m7201");
    EXPECT_TRUE(poll(zhang)["m"].empty());
    // A smaller limit is kept; a larger one is held to ten; another user starts afresh.
    const auto lina = fetchSessionKey("10002");
    EXPECT_EQ(poll(lina, 3)["m"].size(), 3u);
    EXPECT_EQ(poll(lina, 50)["m"].size(), 10u);
    // The count moves by what was handed over, not by what was asked for: 3 from the first poll
    // plus 10 from the one that asked for 50 makes 13.
    EXPECT_EQ(stateful().userState("10002")["messages"]["delivered"], 13);
}

TEST_F(MessageStateTest, AJoinedAccountReadsSubscribedAndJoinsTheList) {
    const auto key = fetchSessionKey("10001");
    EXPECT_EQ(payloadOf(key, "kib.subscribe.get_subscribe_by_id", R"(["s8003","10001"])")["status"],
              false);
    EXPECT_EQ(payloadOf(key, "kib.subscribe.subscribe_list", R"(["10001"])").size(), 2u);
    EXPECT_EQ(payloadOf(key, "kib.subscribe.join_subscribe", R"(["s8003","10001","iOS","iPhone"])"),
              "success");
    EXPECT_EQ(payloadOf(key, "kib.subscribe.get_subscribe_by_id", R"(["s8003","10001"])")["status"],
              true);
    const auto list = payloadOf(key, "kib.subscribe.subscribe_list", R"(["10001"])");
    // The two accounts listed before the join keep their places and the new one comes last, at
    // index 2, with nothing unread.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2]["subscribeId"], "s8003");
    EXPECT_EQ(list[2]["unreadNum"], 0);
    // Another user has joined nothing.
    const auto other = fetchSessionKey("10002");
    EXPECT_EQ(
        payloadOf(other, "kib.subscribe.get_subscribe_by_id", R"(["s8003","10002"])")["status"],
        false);
    // An unknown account is the data's failure.
    EXPECT_EQ(parsed(call(key, "kib.subscribe.get_subscribe_by_id",
                          R"(["s0","10001"])"))["header"]["message_code"],
              96201);
}

}  // namespace
}  // namespace demo::test
