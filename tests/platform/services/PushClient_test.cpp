/*
 * Checks the life of a push channel: register, supply a device token, bind, unbind. Bind and
 * unbind complete on a later turn of the main loop, so tests call runUntilIdle before they look at
 * the result, and the channel id exists only between a successful bind and a successful unbind.
 * Answers can also be held back, in which case the test supplies them itself.
 */
#include "platform/services/PushClient.h"

#include <gtest/gtest.h>

#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace platform {
namespace {

class PushClientTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SharedInstances::resetAll();
        RunLoop::main().setClock(std::make_shared<VirtualClock>(1000));
    }
    void TearDown() override { SharedInstances::resetAll(); }
    PushClient& push() { return PushClient::shared(); }
    void registerAll() {
        push().registerChannel(nullptr, "key24", 1, std::nullopt, std::nullopt, std::nullopt,
                               false);
        // The explicit length keeps all four bytes; without it the string would stop at the zero
        // byte.
        push().registerDeviceToken(std::string("\x01\xfe\x00\x7f", 4));
    }
};

TEST_F(PushClientTest, TheChannelIdComesWithTheBindOnALaterTurnAndLeavesWithTheUnbind) {
    registerAll();
    std::string seen = "unset";
    push().bindChannelWithCompleteHandler([&](const nlohmann::json& result, const auto& error) {
        // ASSERT_FALSE returns from the lambda only, and seen then stays "unset" for the checks
        // below to catch.
        ASSERT_FALSE(error);
        // What the app does: read the client's channel id once the bind completes.
        seen = push().getChannelId();
        EXPECT_EQ(result["channel_id"], seen);
    });
    EXPECT_EQ(seen, "unset");
    EXPECT_EQ(push().getChannelId(), "");
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(seen.size(), 19u);
    // The same device gets the same channel.
    const std::string first = seen;
    // A null handler is accepted, and the bind still takes effect.
    push().bindChannelWithCompleteHandler(nullptr);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(push().getChannelId(), first);

    push().unbindChannelWithCompleteHandler(nullptr);
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(push().getChannelId(), "");

    std::vector<std::string> names;
    for (const auto& call : push().calls()) names.push_back(call.name);
    EXPECT_EQ(names, (std::vector<std::string>{"registerChannel", "registerDeviceToken",
                                               "bindChannel", "bindChannel", "unbindChannel"}));
    const auto& reg = push().calls().front().arguments;
    EXPECT_EQ(reg["apiKey"], "key24");
    EXPECT_EQ(reg["pushMode"], 1);
    // An optional left empty is logged as JSON null.
    EXPECT_TRUE(reg["firstAction"].is_null());
    EXPECT_EQ(reg["isDebug"], false);
}

TEST_F(PushClientTest, ABindFailsWithoutRegistrationOrTokenAndHeldAnswersComeFromTheTest) {
    struct Case {
        bool registers;
        bool token;
        bool fails;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{false, true, true},
                         Case{true, true, false}}) {
        // SetUp runs once per test, not per case, so without this a registration or token would
        // carry over into the next case.
        SharedInstances::resetAll();
        RunLoop::main().setClock(std::make_shared<VirtualClock>(1000));
        if (c.registers)
            push().registerChannel(nullptr, "k", 1, std::nullopt, std::nullopt, std::nullopt,
                                   false);
        if (c.token) push().registerDeviceToken("tok");
        std::optional<std::string> error;
        push().bindChannelWithCompleteHandler([&](const auto&, const auto& e) { error = e; });
        RunLoop::main().runUntilIdle();
        EXPECT_EQ(error.has_value(), c.fails);
        // Also guards the success case: error would stay empty if the handler never ran, but then
        // there would be no channel id either.
        EXPECT_EQ(push().getChannelId().empty(), c.fails);
    }

    // Builds on the last case, which left the client bound; a failing case in that place would
    // leave no channel to keep.
    push().setHoldsAnswers(true);
    int completions = 0;
    push().unbindChannelWithCompleteHandler([&](const auto&, const auto& e) {
        ++completions;
        EXPECT_EQ(e, std::optional<std::string>("busy"));
    });
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(push().pendingCount(), 1u);
    ASSERT_TRUE(push().answerPending({nullptr, "busy"}));
    // The single held answer has been given, so nothing is left to answer.
    EXPECT_FALSE(push().answerPending({}));
    RunLoop::main().runUntilIdle();
    EXPECT_EQ(completions, 1);
    // A failed unbind keeps the channel.
    EXPECT_FALSE(push().getChannelId().empty());

    push().handleNotification({{"aps", {{"alert", "新消息"}}}});
    ASSERT_EQ(push().handledNotifications().size(), 1u);
    EXPECT_EQ(push().handledNotifications()[0]["aps"]["alert"], "新消息");
}

}  // namespace
}  // namespace platform
