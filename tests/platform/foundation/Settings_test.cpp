#include "platform/foundation/Settings.h"

#include <gtest/gtest.h>

#include "platform/foundation/SharedInstances.h"

using platform::Settings;

TEST(SettingsTest, FlattensNestedValuesAndKeepsScalarsAsText) {
    Settings s;
    ASSERT_TRUE(s.loadJsonText(R"({"gateway":{"address":"http://x","appId":"60001","port":8080,
                                   "tls":true,"none":null}})"));
    EXPECT_EQ(s.string("gateway.address"), "http://x");
    EXPECT_EQ(s.integer("gateway.port"), 8080);
    EXPECT_EQ(s.integer("gateway.address", -1), -1);
    EXPECT_TRUE(s.boolean("gateway.tls"));
    EXPECT_FALSE(s.find("gateway.none").has_value());
    EXPECT_EQ(s.string("missing", "dflt"), "dflt");
}

TEST(SettingsTest, BadTextLeavesValuesAlone) {
    Settings s;
    ASSERT_TRUE(s.loadJsonText(R"({"a":"1"})"));
    for (const char* bad : {"", "[1,2]", "{\"a\":", "\"text\"", "{\"a\":\"\xff\"}"}) {
        EXPECT_FALSE(s.loadJsonText(bad)) << bad;
        EXPECT_EQ(s.string("a"), "1");
    }
    EXPECT_FALSE(s.loadFile("/nonexistent/settings.json"));
}

TEST(SettingsTest, SharedInstanceIsResetWithTheOthers) {
    Settings::shared().set("k", "v");
    platform::SharedInstances::resetAll();
    EXPECT_FALSE(Settings::shared().find("k").has_value());
}
