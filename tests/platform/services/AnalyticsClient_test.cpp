/*
 * Checks what the analytics client records for each event and how starting it affects that record.
 * Events are kept in call order from before the start onwards, and a reset of the shared instances
 * empties them and returns the client to its unstarted state.
 */
#include "platform/services/AnalyticsClient.h"

#include <gtest/gtest.h>

#include "platform/foundation/SharedInstances.h"

namespace platform {
namespace {

class AnalyticsClientTest : public ::testing::Test {
  protected:
    void SetUp() override { SharedInstances::resetAll(); }
    void TearDown() override { SharedInstances::resetAll(); }
};

TEST_F(AnalyticsClientTest, EventsKeepTheirLabelOrAttributesAndWhetherTheClientHadStarted) {
    auto& analytics = AnalyticsClient::shared();
    analytics.event("iOS_Login");
    // An empty key is refused and leaves the client unstarted, so the valid start below can still
    // succeed.
    EXPECT_FALSE(analytics.startWithConfigure({"", "https://m.example", {}}));
    EXPECT_FALSE(analytics.isStarted());
    ASSERT_TRUE(analytics.startWithConfigure(
        {"0123456789abcdef01234567", "https://m.example", AnalyticsReportPolicy::Batch}));
    analytics.setLogEnabled(true);
    analytics.event("iOS_Banner", "首页轮播图");
    analytics.event("iOS_SignIn", std::map<std::string, std::string>{{"签到时间段", "上午"}});
    analytics.event("iOS_Banner", "");

    const auto& events = analytics.events();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_TRUE(events[0].beforeStart);
    EXPECT_FALSE(events[1].beforeStart);
    EXPECT_EQ(events[1].label, std::optional<std::string>("首页轮播图"));
    // An event with attributes has no label at all, which differs from the empty label of the last
    // event.
    EXPECT_EQ(events[2].label, std::nullopt);
    EXPECT_EQ(events[2].attributes.at("签到时间段"), "上午");
    // An empty label is still a label.
    EXPECT_EQ(events[3].label, std::optional<std::string>(""));
    EXPECT_EQ(analytics.eventsNamed("iOS_Banner").size(), 2u);
    EXPECT_EQ(analytics.configuration()->ePolicy, AnalyticsReportPolicy::Batch);
    // Pins the number behind the name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(analytics.configuration()->ePolicy), 1);
    EXPECT_TRUE(analytics.isLogEnabled());

    SharedInstances::resetAll();
    EXPECT_TRUE(AnalyticsClient::shared().events().empty());
    EXPECT_FALSE(AnalyticsClient::shared().isStarted());
}

}  // namespace
}  // namespace platform
