// The module's secure parameters against the demo account service's side of the wire note,
// with the demo's own settings and key files: the two were written apart, from the note.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "account/core/TovraGlobalDataManager.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "demo/account/AccountWireCodec.h"
#include "platform/foundation/ProgramTree.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

// Texts made by TovraCryptoBridge are opened by demo::AccountWireCodec, and answers sealed by that
// codec are opened by the bridge, so a difference between the two implementations shows in either
// direction. The fixture loads the demo settings and gives one secret and one IV to both sides.
// The codec also reads the private request key from the demo's key file, through this small
// reader, which gives an empty text when the file cannot be opened.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class TovraAccountWireTest : public account::test::AccountFixture {
  protected:
    void SetUp() override {
        AccountFixture::SetUp();
        auto& settings = platform::Settings::shared();
        ASSERT_TRUE(settings.loadFile(platform::ProgramTree::path("/settings/demo.json")));
        applySettings();
        // The secret is read only after the demo file is loaded. The same value goes to the
        // module's shared data and to the codec, because answers are sealed and opened with it.
        secret = settings.string("account.clientSecret");
        iv = settings.string("account.aesIV");
        auto data = TovraGlobalDataManager::sharedAppKey();
        data->setAppSecret(secret);
        data->setSdkVersion("v3.3.1");
    }
    // Builds a new codec from the current settings and the fixture's secret, so it must be called
    // after SetUp.
    demo::AccountWireCodec service() const {
        return demo::AccountWireCodec(
            readFile(platform::ProgramTree::path("/demo/data/account/keys/requestKey.pem")),
            platform::Settings::shared().string("account.aesIV"), secret);
    }
    std::string secret, iv;
};

TEST_F(TovraAccountWireTest, TheDemoServiceOpensEachParameterTextTheModuleMakes) {
    const std::string appKey = "4827163950";
    const auto codec = service();
    auto gateway = codec.open(TovraCryptoBridge::gatewayParameterString(appKey, secret, "qhx"));
    ASSERT_TRUE(gateway);
    EXPECT_EQ(gateway->appId, appKey);
    EXPECT_EQ(gateway->kind, "gw");
    EXPECT_EQ(gateway->fields["mode"], "qhx");
    auto auth =
        codec.open(TovraCryptoBridge::networkAuthParameterString(appKey, secret, "AC-1", ""));
    ASSERT_TRUE(auth);
    EXPECT_EQ(auth->fields["accessCode"], "AC-1");
    auto update = codec.open(
        TovraCryptoBridge::resourceUpdateParameterString(appKey, secret, "0", "v2", "ABC", ""));
    ASSERT_TRUE(update);
    EXPECT_EQ(update->fields["version"], "v2");

    // A text changed on the way, or signed with another secret, is refused.
    auto text = TovraCryptoBridge::gatewayParameterString(appKey, secret, "dl");
    // "&data=" is six characters long, so an offset of 7 is the second character of the value.
    // Flipping its lowest bit turns '4' into '5', for example, and the signature no longer fits.
    text[text.find("&data=") + 7] ^= 1;
    EXPECT_FALSE(codec.open(text));
    EXPECT_FALSE(codec.open(TovraCryptoBridge::gatewayParameterString(appKey, "other", "dl")));
}

TEST_F(TovraAccountWireTest, TheModuleOpensWhatTheDemoServiceSeals) {
    const nlohmann::json answer = {{"accessCode", "AC-2"},
                                   {"expiredTime", "600"},
                                   {"operatorType", "CU"},
                                   {"number", "186****1111"}};
    // Both sides are compared as parsed JSON, so key order and spacing in the text do not matter.
    EXPECT_EQ(
        nlohmann::json::parse(TovraCryptoBridge::decryptPreGetMobileAnswer(service().seal(answer))),
        answer);
    EXPECT_EQ(nlohmann::json::parse(TovraCryptoBridge::decryptNetworkAuthAnswer(service().seal(
                  {{"openId", "o-1"}, {"desenPhone", "186****1111"}, {"status", "1"}}))),
              (nlohmann::json{{"openId", "o-1"}, {"desenPhone", "186****1111"}, {"status", "1"}}));
}

}  // namespace
