/*
 * Checks how messages added with the "messages N" command reach an app that polls the gateway. The
 * fixture fixes the answer of "upns.timeline.find" to two known messages. A command then puts new
 * ones on the gateway's timeline, and the next poll returns them ahead of the fixed two. The
 * polls, the commands and the demo clock all work on one running server, so what a test adds stays
 * for its later polls. The last test drives a TimelineMessages object directly, without a server,
 * for answers of unusual shape and for the limits on a count.
 */
#include "demo/gateway/TimelineMessages.h"

#include <set>

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

// The message history as the app polls it.
constexpr const char* kTimelineQuery = R"([{"a":60001,"u":"10001","l":10,"r":true,"k":false}])";

class TimelineTest : public DemoFixture {
  protected:
    // A timeline of its own that answers every poll alike (one unread message, one read), so
    // the added messages are all that change.
    void SetUp() override {
        startDemo();
        const nlohmann::json own = {
            {"u", "10001"},
            {"l", 10},
            {"m",
             {{{"i", "m1"}, {"e", 1}, {"g", "c1001"}, {"k", false}, {"x", {{"msgType", "1"}}}},
              {{"i", "m2"}, {"e", 0}, {"g", "c1002"}, {"k", true}, {"x", {{"msgType", "1"}}}}}}};
        server_->gateway().answers().set("upns.timeline.find", ServiceAnswer::withPayload(own));
    }

    nlohmann::json messages() {
        // Each poll fetches a session key of its own, so a test can poll as often as it likes. The
        // code is checked with EXPECT because ASSERT cannot be used in a function that returns a
        // value.
        auto envelope =
            parsed(call(fetchSessionKey("10001"), "upns.timeline.find", kTimelineQuery));
        EXPECT_EQ(envelope["header"]["message_code"], 10000);
        return envelope["body"]["payload"]["m"];
    }
    static std::size_t unread(const nlohmann::json& list) {
        std::size_t count = 0;
        for (const auto& message : list) count += message["k"] == false ? 1 : 0;
        return count;
    }
};

TEST_F(TimelineTest, NewMessagesComeOnTopUnreadWithFreshIdsAndTheDemoTime) {
    const auto before = messages();
    ASSERT_EQ(before.size(), 2u);

    // The clock moves before the command and not again in this test, so the time of the new
    // messages can be compared exactly with nowMillis() below.
    clock_.advance(12.5);
    auto result = server_->command("messages 3");
    EXPECT_TRUE(result.ok) << result.text;
    const auto after = messages();
    ASSERT_EQ(after.size(), before.size() + 3);
    EXPECT_EQ(unread(after), unread(before) + 3);
    // The old messages keep their content and order and only move down by three: after[3] is
    // before[0] and after[4] is before[1].
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[3 + i], before[i]);

    std::set<std::string> ids;
    std::set<std::string> topics;
    for (const auto& message : after) ids.insert(message["i"].get<std::string>());
    // A set drops duplicates, so equal sizes mean that no new id repeats another or one of m1 and
    // m2.
    EXPECT_EQ(ids.size(), after.size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(after[i]["e"], nowMillis()) << i;
        EXPECT_EQ(after[i]["g"], "c1001") << i;
        EXPECT_EQ(after[i]["k"], false) << i;
        // The kind and class the app's store files a message under; each its own topic, so
        // that none replaces another.
        EXPECT_EQ(after[i]["x"]["msgType"], "1") << i;
        EXPECT_EQ(after[i]["x"]["trainId"], "c1001") << i;
        EXPECT_EQ(after[i]["x"]["trainName"], "新任干部培训班") << i;
        topics.insert(after[i]["x"]["topicId"].get<std::string>());
    }
    EXPECT_EQ(topics.size(), 3u);
    // Newest first: the third one put on the timeline leads.
    EXPECT_EQ(after[0]["t"], "新消息3");
    EXPECT_EQ(after[2]["t"], "新消息1");
    EXPECT_EQ(after[2]["c"], "这是第1条新消息，请及时查看。");

    ASSERT_TRUE(server_->command("messages 1").ok);
    const auto again = messages();
    ASSERT_EQ(again.size(), after.size() + 1);
    // The number in the title runs on from one command to the next: three messages, then one more,
    // gives 4 and not 1.
    EXPECT_EQ(again[0]["t"], "新消息4");
    EXPECT_FALSE(ids.contains(again[0]["i"].get<std::string>()));
}

TEST_F(TimelineTest, BadCountsAreRefusedWithTheUsageAndAddNothing) {
    // The count must be plain digits from 1 to 100. The lines try no count, zero, a negative, one
    // above the limit, trailing characters, a plus sign, a second argument, exponent and hex
    // forms, a trailing dot, and a number too large for 32 bits.
    const char* lines[] = {"messages",     "messages 0",   "messages -2", "messages 101",
                           "messages 3x",  "messages x",   "messages +3", "messages 3 4",
                           "messages 1e2", "messages 0x3", "messages 2.", "messages 99999999999"};
    for (const char* line : lines) {
        auto result = server_->command(line);
        EXPECT_FALSE(result.ok) << line;
        EXPECT_NE(result.text.find("usage: messages N"), std::string::npos) << line;
    }
    EXPECT_EQ(server_->gateway().timeline().size(), 0u);
    EXPECT_EQ(messages().size(), 2u);
    // The upper limit itself is accepted, where 101 was refused above; with the two fixed messages
    // the poll then holds 102.
    EXPECT_TRUE(server_->command("messages 100").ok);
    EXPECT_EQ(messages().size(), 102u);
    EXPECT_NE(server_->command("help").text.find("messages N"), std::string::npos);
}

TEST(TimelineMessages, AddedMessagesGoAheadOfAnyTimelineAnswer) {
    TimelineMessages timeline;
    const nlohmann::json empty = nlohmann::json::object();
    // With nothing added, the answer comes back unchanged, without even an empty "m".
    EXPECT_EQ(timeline.onTopOf(empty), empty);
    ASSERT_TRUE(timeline.add(2, 1700000000000));
    EXPECT_EQ(timeline.onTopOf(empty)["m"].size(), 2u);
    // An "m" that is not a list gives way to the added messages, while an answer that is not an
    // object at all is returned as it came.
    EXPECT_EQ(timeline.onTopOf({{"m", "not a list"}})["m"].size(), 2u);
    EXPECT_EQ(timeline.onTopOf(nlohmann::json::array()), nlohmann::json::array());
    // Both ends of the range are refused whole: size() stays at the 2 added before.
    EXPECT_FALSE(timeline.add(0, 1));
    EXPECT_FALSE(timeline.add(TimelineMessages::maxAtOnce + 1, 1));
    EXPECT_EQ(timeline.size(), 2u);
}

}  // namespace
}  // namespace demo::test
