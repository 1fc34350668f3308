#include "app/session/exam/KibJumpAppHelper.h"

#include "app/session/cipher/Base64codeFunc.h"
#include "app/session/cookies/CookieManager.h"

#include <gtest/gtest.h>

#include "platform/foundation/Keychain.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/Application.h"
#include "tests/app/support/LogCapture.h"

using platform::crypto::Bytes;

namespace {

constexpr const char* kExamPage = "http://m.kelvo.example/exam/entry";

class KibJumpAppHelperTest : public ::testing::Test {
  protected:
    // Also called by hand inside a test to start afresh, so it must go on working when run several
    // times on one fixture.
    void SetUp() override {
        platform::SharedInstances::resetAll();
        platform::Sandbox::setCurrent(platform::Sandbox::makeTemporary());
        platform::Settings::shared().set("mobileSite.examAddress", kExamPage);
        platform::Settings::shared().set("cipher.aesIV", "2718281828459045");
        // Used for the cookie text in the jump; the vector above serves the AES functions.
        platform::Settings::shared().set("cipher.textKey", "kelvo-exam");
        platform::Settings::shared().set("web.cookieHosts", R"(["kelvo.example"])");
    }
    static void store(const std::string& setCookie, const std::string& url) {
        auto& storage = *platform::net::CookieStorage::shared();
        storage.setCookies(storage.cookiesFromSetCookieFields({setCookie}, url));
    }
    void TearDown() override { platform::SharedInstances::resetAll(); }

    static platform::Application& app() { return platform::Application::sharedApplication(); }
    // A null argument skips that item. The name goes to the user defaults and the password to the
    // keychain, under separate keys.
    static void remember(const char* name, const char* password) {
        if (name) platform::UserDefaults::standard().setString(name, "preLoginUserName");
        if (password) platform::Keychain::standard().setItem("preLoginUserPSW", "", password);
    }
};

TEST_F(KibJumpAppHelperTest, TheExamAppGetsTheCipheredCookieTextAndNothingIsLogged) {
    app().setInstalledSchemes({"exam"});
    // A remembered login is present on purpose: the checks below could not notice a leak if there
    // were nothing to leak.
    remember("zhang01", "p&w*d 1");
    store("JSESSIONID=j-1; Path=/", "http://gw.kelvo.example/");
    LogCapture log;
    KibJumpAppHelper::jumpToExam();
    ASSERT_EQ(app().openedURLs().size(), 1u);
    const std::string opened = app().openedURLs().front();
    ASSERT_TRUE(opened.starts_with("exam://?foo=")) << opened;
    const auto cipher = opened.substr(std::string("exam://?foo=").size());
    // The exam app deciphers the cookie text; the remembered login never travels.
    EXPECT_EQ(Base64codeFunc::textFromBase64String(cipher), CookieManager::getCookieString());
    EXPECT_EQ(opened.find("zhang01"), std::string::npos);
    EXPECT_EQ(opened.find("p&w*d"), std::string::npos);
    for (const auto& text : log.texts()) {
        EXPECT_EQ(text.find(cipher), std::string::npos) << text;
        EXPECT_EQ(text.find("j-1"), std::string::npos) << text;
        EXPECT_EQ(text.find("exam://"), std::string::npos) << text;
    }
    // The older exam link hands over the same way.
    KibJumpAppHelper::jumpToZevuzeRedo();
    // The whole address matches the first one, so the same cookies give the same cipher text each
    // time.
    EXPECT_EQ(app().openedURLs().back(), opened);
}

TEST_F(KibJumpAppHelperTest, TheExamPageOpensWithoutTheAppOrWhenTheCipherFails) {
    struct Case {
        bool installed;
        bool key;
        bool cookie;
    };
    // Without the app; without a text key (the cipher fails).
    const Case cases[] = {{false, true, true}, {true, false, true}};
    for (const auto& c : cases) {
        // Resets the shared application, so each case starts with no opened addresses. Otherwise
        // the second case would also find the page opened by the first.
        SetUp();
        if (c.installed) app().setInstalledSchemes({"exam"});
        if (!c.key) platform::Settings::shared().set("cipher.textKey", "");
        if (c.cookie) store("JSESSIONID=j-1; Path=/", "http://gw.kelvo.example/");
        KibJumpAppHelper::jumpToExam();
        EXPECT_EQ(app().openedURLs(), (std::vector<std::string>{kExamPage}))
            << c.installed << c.key << c.cookie;
    }
}

TEST_F(KibJumpAppHelperTest, OneSharedInstance) {
    EXPECT_EQ(KibJumpAppHelper::shareInstance(), KibJumpAppHelper::shareInstance());
}

TEST_F(KibJumpAppHelperTest, AesMatchesThePublishedCbcVector) {
    // NIST SP 800-38A, F.2.1 CBC-AES128.Encrypt; the fifth block is the padding block.
    auto hex = [](const char* text) { return *platform::crypto::hexDecode(text); };
    const Bytes iv = hex("000102030405060708090a0b0c0d0e0f");
    platform::Settings::shared().set("cipher.aesIV", platform::crypto::toString(iv));
    const Bytes key = hex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes plain =
        hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
            "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    auto cipher = aesEncryptData(plain, key);
    ASSERT_TRUE(cipher.has_value());
    // The 64 plain bytes already fill four blocks, and padding then adds a full one: 64 + 16 = 80.
    // The published vector covers the first 64.
    ASSERT_EQ(cipher->size(), 80u);
    EXPECT_EQ(platform::crypto::hexLower(Bytes(cipher->begin(), cipher->begin() + 64)),
              "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
              "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7");
    // Decrypting removes the padding block again, so the result is the 64 bytes that went in.
    EXPECT_EQ(aesCryptData(*cipher, key, AesOperation::Decrypt), plain);
    // Only the first 16 key bytes count.
    Bytes longer = key;
    longer.insert(longer.end(), {1, 2, 3});
    EXPECT_EQ(aesEncryptData(plain, longer), cipher);
}

TEST_F(KibJumpAppHelperTest, TextsAgainstOpensslEnc) {
    // printf TEXT | openssl enc -aes-128-cbc -K <hex of the key> -iv <hex of the vector> -base64
    const auto full = aesEncryptText("0123456789abcdef", "SignOnKey1234567");
    EXPECT_EQ(full, "J0Mu738PV2Hkp2jFfWsjQiGFzZWMz8YruD4ll7z+Eik=");
    // 16 characters pad to 32 bytes, and Base64 turns 32 bytes into 11 groups of four, hence 44.
    EXPECT_EQ(full->size(), 44u);
    // Length counts in UTF-8 bytes: 3 + 3 + 1 + 5 = 12, which pads to one block and gives 24
    // Base64 characters.
    EXPECT_EQ(aesEncryptText("张三@kelvo", "SignOnKey1234567"), "kxxBaQ3QhhTDrbtTlQMHJA==");
    // A repeated call gives the same text, so no chaining state is carried over from the calls
    // before.
    EXPECT_EQ(aesEncryptText("0123456789abcdef", "SignOnKey1234567"), full);
}

TEST_F(KibJumpAppHelperTest, ShortKeysAndBadVectorsGiveNothing) {
    EXPECT_EQ(aesEncryptText("x", "short"), std::nullopt);
    EXPECT_EQ(aesEncryptText("x", ""), std::nullopt);
    // The vector must have exactly 16 bytes: 15 and 17 are both refused, unlike a key, where extra
    // bytes are ignored.
    for (const char* iv : {"", "123456789012345", "12345678901234567"}) {
        platform::Settings::shared().set("cipher.aesIV", iv);
        EXPECT_EQ(aesEncryptText("x", "SignOnKey1234567"), std::nullopt) << iv;
    }
    // A valid vector is restored, so the refusal below is due to the 15 bytes, which are not a
    // whole block.
    platform::Settings::shared().set("cipher.aesIV", "2718281828459045");
    EXPECT_EQ(aesCryptData(Bytes(15, 1), platform::crypto::toBytes("SignOnKey1234567"),
                           AesOperation::Decrypt),
              std::nullopt);
}

}  // namespace
