/*
 * Tests the gateway's stateful hooks, functions that answer a service while reading and changing
 * JSON state kept per user and for all users together. The fixture registers a counting hook, and
 * the tests call it through signed requests and then look at the state directly. An answer
 * installed by a test is used before a hook, and a hook that returns nothing passes the call on to
 * the demo data. A hook that throws over a badly shaped payload must not bring the server down.
 */
#include "demo/gateway/StatefulAnswers.h"

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

constexpr const char* kCounter = "demo.test.counter";
// A service the demo data answers from its file: a hook that declines leaves it to the file.
constexpr const char* kFiled = "kib.activity.list";

class StatefulAnswersTest : public DemoFixture {
  protected:
    void SetUp() override {
        // The server has to exist first, since stateful() reaches through it.
        startDemo();
        // Counts each user's calls and every user's together, and names the caller's payload.
        stateful().add(kCounter, [](StatefulCall& c) -> std::optional<ServiceAnswer> {
            // On JSON that is not an object value() throws, so this relies on a new user's state
            // being an empty object; a missing count then reads as 0.
            int mine = c.user.value("count", 0) + 1;
            int all = c.shared.value("count", 0) + 1;
            c.user["count"] = mine;
            c.shared["count"] = all;
            return ServiceAnswer::withPayload(
                {{"user", c.call.userId}, {"mine", mine}, {"all", all}, {"asked", c.payload}});
        });
    }
    StatefulAnswers& stateful() { return server_->gateway().stateful(); }
    nlohmann::json answerTo(const std::string& key, const std::string& service,
                            const std::string& body = "[1]") {
        return parsed(call(key, service, body));
    }
};

TEST_F(StatefulAnswersTest, StateIsKeptPerUserAndSharedAcrossCallsAndKeys) {
    const auto first = fetchSessionKey("10001");
    const auto other = fetchSessionKey("10002");
    answerTo(first, kCounter);
    answerTo(first, kCounter);
    // User 10001 has called twice before this, so 10002 sees 1 for its own count and 3 for the
    // shared one.
    auto reply = answerTo(other, kCounter, R"(["x"])");
    EXPECT_EQ(reply["header"]["message_code"], 10000);
    EXPECT_EQ(reply["body"]["payload"]["user"], "10002");
    EXPECT_EQ(reply["body"]["payload"]["mine"], 1);
    EXPECT_EQ(reply["body"]["payload"]["all"], 3);
    EXPECT_EQ(reply["body"]["payload"]["asked"], nlohmann::json::parse(R"(["x"])"));

    // A fresh key of the same user (a restarted app signs on again) finds the user's state.
    reply = answerTo(fetchSessionKey("10001"), kCounter);
    // This is the third call by 10001 and the fourth in all; state belongs to the user, not to the
    // session key.
    EXPECT_EQ(reply["body"]["payload"]["mine"], 3);
    EXPECT_EQ(stateful().userState("10001")["count"], 3);
    EXPECT_EQ(stateful().sharedState()["count"], 4);

    // Only the state is dropped: the hook stays registered and the old key still works, so
    // counting starts again at 1.
    stateful().forget();
    EXPECT_EQ(answerTo(first, kCounter)["body"]["payload"]["mine"], 1);
    EXPECT_TRUE(stateful().userState("nobody").empty());
}

TEST_F(StatefulAnswersTest, TestAnswersComeFirstAndADecliningHookLeavesTheDemoData) {
    const auto key = fetchSessionKey("10001");
    // The reply from the file is taken before the hook exists, as the measure for the reply after
    // it declines.
    const auto filed = answerTo(key, kFiled);
    ASSERT_EQ(filed["header"]["message_code"], 10000);

    int asked = 0;
    stateful().add(kFiled, [&asked](StatefulCall&) -> std::optional<ServiceAnswer> {
        ++asked;
        return std::nullopt;
    });
    EXPECT_EQ(answerTo(key, kFiled)["body"]["payload"], filed["body"]["payload"]);
    // The hook really was asked, so the matching payload is not due to its being skipped.
    EXPECT_EQ(asked, 1);

    server_->gateway().answers().set(kCounter, ServiceAnswer::withPayload({{"fixed", true}}));
    EXPECT_EQ(answerTo(key, kCounter)["body"]["payload"]["fixed"], true);
    // The empty state shows that the counting hook did not run at all, rather than running and
    // having its answer replaced.
    EXPECT_TRUE(stateful().userState("10001").empty());
}

TEST_F(StatefulAnswersTest, APayloadOfTheWrongShapeIsRefusedAndTheDemoGoesOn) {
    // Adding a hook under a name already in use replaces the counter from SetUp.
    stateful().add(kCounter, [](StatefulCall& c) -> std::optional<ServiceAnswer> {
        // Both at() and get() throw when an element is missing or has the wrong type. "[]" has no
        // first element, "[3]" no object, the id 3 is no string and null is no array; each ends as
        // code 10005.
        return ServiceAnswer::withPayload(c.payload.at(0).at("id").get<std::string>());
    });
    const auto key = fetchSessionKey("10001");
    for (const char* body : {"[]", "[3]", R"([{"id":3}])", "null"}) {
        EXPECT_EQ(answerTo(key, kCounter, body)["header"]["message_code"], 10005) << body;
    }
    // A well-formed call after the four failures shows that the server and the hook still work.
    EXPECT_EQ(answerTo(key, kCounter, R"([{"id":"t1"}])")["body"]["payload"], "t1");
}

}  // namespace
}  // namespace demo::test
