/*
 * Checks how an upgrade answer is mapped from JSON and how a request error holds its code and
 * text. Each answer goes through makeModel, which is expected to hand back a usable model even for
 * an array, a string or null, so the tests call accessors without checking the pointer first.
 */
#include "app/gateway/model/OrvUpgradeResult.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/gateway/model/OrvRequestError.h"
#include "app/support/LogCapture.h"

using nlohmann::json;
using testing::ElementsAre;

namespace {

TEST(OrvUpgradeResultTest, DescriptionBecomesTheUpgradeDescription) {
    LogCapture log;
    auto result = makeModel<OrvUpgradeResult>(json::parse(
        R"({"active":1,"appID":60001,"code":"3.2.0","description":"修复问题","type":0,
            "url":"https://dl.example/app.plist","enforce":true,"channel":"ent"})"));
    EXPECT_EQ(result->code(), "3.2.0");
    EXPECT_EQ(result->upgradeDescription(), "修复问题");
    EXPECT_EQ(result->url(), "https://dl.example/app.plist");
    EXPECT_EQ(result->enforce(), true);
    EXPECT_EQ(result->appID(), 60001);
    // The match is on the whole log: "channel" is the one key reported as undefined, while
    // "active" and "type" pass without a line.
    EXPECT_THAT(log.texts(), ElementsAre("Set value:ent for undefinedKey:channel"));
}

TEST(OrvUpgradeResultTest, AnAnswerThatIsNoObjectOffersNothing) {
    for (const char* text : {"[]", R"("3.2.0")", "null"}) {
        auto result = makeModel<OrvUpgradeResult>(json::parse(text));
        EXPECT_TRUE(result->code().is_null()) << text;
        EXPECT_TRUE(result->url().is_null()) << text;
    }
}

TEST(OrvRequestErrorTest, StartsEmptyAndTakesItsTwoValues) {
    OrvRequestError error;
    EXPECT_EQ(error.messageCode(), 0);
    EXPECT_FALSE(error.message());
    error.setMessageCode(-123456);
    error.setMessage("网络连接不可用，请稍后重试");
    EXPECT_EQ(error.messageCode(), -123456);
    EXPECT_EQ(error.message(), "网络连接不可用，请稍后重试");
    // The lowest 64-bit value must come back unchanged, so the code can't be narrowed on its way
    // through.
    error.setMessageCode(INT64_MIN);
    EXPECT_EQ(error.messageCode(), INT64_MIN);
}

}  // namespace
