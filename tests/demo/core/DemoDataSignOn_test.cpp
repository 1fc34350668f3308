/*
 * Checks how DemoData's sign-on lookups read accounts.json, partners.json and users.json, and that
 * the default settings file yields sign-on values of the expected lengths. Each fixture test
 * writes its files into a fresh temporary folder, points a DemoData at it and compares what the
 * lookups return; teardown deletes the folder. Bad data has to come back as an empty result, not
 * as an exception or a half-filled record.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "demo/core/DemoConfig.h"
#include "demo/core/DemoData.h"
#include "platform/foundation/Settings.h"

namespace demo::test {
namespace {

// The sign-on's data read from a folder of the test's own, well-formed or not.
class DemoDataSignOnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart, and the clock count keeps apart the
        // folders made within one process.
        auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir_ = std::filesystem::temp_directory_path() /
               ("kib-demo-data-" + std::to_string(::getpid()) + "-" + std::to_string(stamp));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        // With the error_code overload a file system error is stored instead of thrown out of
        // teardown.
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // The temporary stream truncates the file and closes at the end of the statement, so each call
    // replaces the old text and the next lookup finds it on disk.
    void write(const char* name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::filesystem::path dir_;
};

TEST_F(DemoDataSignOnTest, MalformedFilesFindNothing) {
    // The files are written after this object is built and users.json must still be found, so
    // DemoData cannot rely on loading everything once in its constructor.
    DemoData data(dir_.string());
    const char* bad[] = {"",
                         "not json",
                         "null",
                         "{}",
                         "[1, \"x\", null]",
                         R"([{"refreshToken": 7, "userId": "10001"}])",
                         R"([{"refreshToken": "rt", "userId": 10001}])"};
    for (const char* text : bad) {
        write("accounts.json", text);
        EXPECT_FALSE(data.findAccount("rt")) << text;
        // An entry whose refreshToken is the number 7 must not be treated as having an empty token
        // and so match this lookup.
        EXPECT_FALSE(data.findAccount("")) << text;
    }
    const char* badPartners[] = {"", "[]", R"({"hunan": []})", R"({"hunan": {"u": 10001}})",
                                 R"({"hunan": {"u": ""}})"};
    for (const char* text : badPartners) {
        write("partners.json", text);
        EXPECT_FALSE(data.partnerUserId("hunan", "u")) << text;
    }
    // The string "yes" is no boolean: the user is still found, but the flag stays false.
    write("users.json",
          R"([{"userId": "1", "userName": "a", "password": "p", "weakPassword": "yes"}])");
    auto user = data.findUserById("1");
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->weakPassword);
}

TEST_F(DemoDataSignOnTest, AccountsAndPartnersMapToTheirUsers) {
    write("accounts.json", R"([{"openId": "o1", "userId": "10001", "refreshToken": "rt1"},
                               {"openId": "o2", "refreshToken": "rt2"}])");
    write("partners.json", R"({"hunan": {"h1": "10001"}, "oa": {"o1": "10002"}})");
    DemoData data(dir_.string());
    auto account = data.findAccount("rt1");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->openId, "o1");
    EXPECT_EQ(account->userId, "10001");
    EXPECT_FALSE(data.findAccount("rt2"));  // no user to sign in
    EXPECT_EQ(data.partnerUserId("hunan", "h1"), "10001");
    EXPECT_EQ(data.partnerUserId("oa", "o1"), "10002");
    // The id h1 exists only under hunan, so a partner's ids must not be found through another
    // partner.
    EXPECT_FALSE(data.partnerUserId("oa", "h1"));
    EXPECT_FALSE(data.partnerUserId("other", "h1"));
}

TEST(DemoSignOnSettingsTest, TheDemoSettingsCarryUsableSignOnKeys) {
    platform::Settings settings;
    ASSERT_TRUE(settings.loadFile(defaultSettingsFile()));
    auto config = DemoConfig::fromSettings(settings);
    EXPECT_EQ(config.ssoDomain, "velmar");
    EXPECT_EQ(config.captcha.size(), 60u);
    EXPECT_EQ(config.signOnKey.size(), 16u);
    EXPECT_EQ(config.aesIV.size(), 16u);
    EXPECT_EQ(config.accountClientKey.size(), 10u);
}

}  // namespace
}  // namespace demo::test
