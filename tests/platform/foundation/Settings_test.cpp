/*
 * Loads JSON from text and files into Settings and reads it back under dotted keys such as
 * "gateway.port". Values are kept as text and converted when read, with a fallback for what is
 * missing or does not convert. A load that fails changes nothing, and an included file fills in
 * the keys that the including file leaves out.
 */
#include "platform/foundation/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/foundation/SharedInstances.h"

using platform::Settings;

TEST(SettingsTest, FlattensNestedValuesAndKeepsScalarsAsText) {
    Settings s;
    ASSERT_TRUE(s.loadJsonText(R"({"gateway":{"address":"http://x","appId":"60001","port":8080,
                                   "tls":true,"none":null}})"));
    EXPECT_EQ(s.string("gateway.address"), "http://x");
    EXPECT_EQ(s.integer("gateway.port"), 8080);
    // The key exists but its text is not a number, so the fallback comes back, just as for a
    // missing key.
    EXPECT_EQ(s.integer("gateway.address", -1), -1);
    EXPECT_TRUE(s.boolean("gateway.tls"));
    // A JSON null leaves no entry at all, not an empty text.
    EXPECT_FALSE(s.find("gateway.none").has_value());
    EXPECT_EQ(s.string("missing", "dflt"), "dflt");
}

TEST(SettingsTest, BadTextLeavesValuesAlone) {
    Settings s;
    ASSERT_TRUE(s.loadJsonText(R"({"a":"1"})"));
    // In turn: nothing, an array, a cut-off object, a bare string and a byte that is not UTF-8.
    // The top level has to be an object.
    for (const char* bad : {"", "[1,2]", "{\"a\":", "\"text\"", "{\"a\":\"\xff\"}"}) {
        EXPECT_FALSE(s.loadJsonText(bad)) << bad;
        EXPECT_EQ(s.string("a"), "1");
    }
    EXPECT_FALSE(s.loadFile("/nonexistent/settings.json"));
}

// A variant names the file it stands on and only what differs; a loop or a bad file along the
// way loads nothing.
TEST(SettingsTest, AnIncludedFileGivesTheValuesTheFileDoesNotName) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("kib-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir / "variants");
    const auto write = [&](const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the file is complete before
        // anything loads it.
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    write("base.json", R"({"gateway":{"appId":"60001","appKey":"k"},"demo":{"offer":"none"}})");
    // The include path counts from the variant's own folder, so "../base.json" leads from variants
    // back to dir. Merging goes by single key: demo.offer becomes "v2" while gateway.appId stays
    // "60001".
    const auto variant =
        write("variants/v2.json", R"({"include":"../base.json","demo":{"offer":"v2"}})");
    Settings s;
    ASSERT_TRUE(s.loadFile(variant));
    EXPECT_EQ(s.string("gateway.appId"), "60001");
    EXPECT_EQ(s.string("demo.offer"), "v2");
    EXPECT_FALSE(s.find("include").has_value());
    // This file includes itself, the shortest possible loop, and the next one includes a file that
    // does not exist.
    const auto loop = write("loop.json", R"({"include":"loop.json","a":"2"})");
    const auto broken = write("broken.json", R"({"include":"missing.json","a":"3"})");
    for (const auto& bad : {loop, broken}) {
        EXPECT_FALSE(s.loadFile(bad)) << bad;
        EXPECT_EQ(s.string("demo.offer"), "v2");
    }
    std::filesystem::remove_all(dir);
}

TEST(SettingsTest, SharedInstanceIsResetWithTheOthers) {
    Settings::shared().set("k", "v");
    platform::SharedInstances::resetAll();
    // The shared instance is asked for again, so the check holds whether the reset empties it or
    // makes a new one.
    EXPECT_FALSE(Settings::shared().find("k").has_value());
}
