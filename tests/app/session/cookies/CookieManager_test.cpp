/*
 * Checks the class that turns the cookie store into JSON, remembers a partner's user id and type,
 * and builds the signed address for a partner sign-on. Each test starts from a fixed clock, a
 * fixed time zone and known settings, so the signed text and the whole address can be compared
 * literally. The expected signature is worked out here with the platform's Blowfish, apart from
 * the code under test. Cookies, settings and user defaults are process-wide shared objects, which
 * is why they are reset around each test.
 */
#include "app/session/cookies/CookieManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/crypto/Blowfish.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/TimeZone.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"
#include "tests/app/support/LogCapture.h"

using platform::TimeZone;

namespace {

// The half second is deliberate: it shows up as the final 500 of the millisecond expiry, so an
// expiry cut to whole seconds would fail the comparison.
constexpr double kNow = 1800000000.5;

class CookieManagerTest : public ::testing::Test {
  protected:
    // The reset has to come before the rest, because the sandbox, clock and settings put in place
    // here would not outlive it.
    void SetUp() override {
        platform::SharedInstances::resetAll();
        platform::Sandbox::setCurrent(box_);
        platform::RunLoop::main().setClock(std::make_shared<platform::VirtualClock>(kNow));
        TimeZone::setDevice(TimeZone::fixed(8 * 3600));
        auto& settings = platform::Settings::shared();
        settings.set("resource.domain", "kelvo");
        settings.set("sso.address", "https://sso.kelvo.example");
        settings.set("sso.domain", "velmar");
        settings.set("gateway.address", "http://gw.kelvo.example");
        settings.set("web.cookieHosts", R"(["kelvo.example"])");
    }
    void TearDown() override { platform::SharedInstances::resetAll(); }

    // Held by the fixture so that one test can reset the shared instances and then put the same
    // sandbox back, as a restarted process would find it.
    std::shared_ptr<platform::Sandbox> box_ = platform::Sandbox::makeTemporary();

    // Goes through the Set-Cookie parser with the answering URL, so a cookie without a Domain or
    // Path takes these from the URL, as it would from a real response.
    static void store(const std::string& setCookie, const std::string& url) {
        auto& storage = *platform::net::CookieStorage::shared();
        storage.setCookies(storage.cookiesFromSetCookieFields({setCookie}, url));
    }

    // Blowfish-ECB of the text padded with NULs to whole blocks, lower-case hex.
    static std::string expectedSignature(const std::string& key, std::string text) {
        auto cipher = platform::crypto::Blowfish::make(platform::crypto::toBytes(key));
        EXPECT_TRUE(cipher.has_value());
        // Rounds up to a multiple of 8: the 21 characters of "1800030600500@zhang01" become 24,
        // hence 48 hex digits. A text that already fills its blocks gets no extra one.
        text.resize((text.size() + 7) / 8 * 8, '\0');
        auto bytes = platform::crypto::toBytes(text);
        // ECB chains nothing, so each block is enciphered by itself and in place; the hex is then
        // read from the same buffer.
        for (std::size_t at = 0; at < bytes.size(); at += 8) {
            cipher->encipherBlock(platform::crypto::Blowfish::Block(bytes.data() + at, 8));
        }
        return platform::crypto::hexLower(bytes);
    }
};

// Covers both forms of the domain: a cookie without a Domain attribute keeps the bare host, while
// one with it is listed with a leading dot. The space in "s 2" must come through unchanged.
TEST_F(CookieManagerTest, TheCookieJsonListsEveryCookieInStorageOrder) {
    store("JSESSIONID=j-1; Path=/cas", "https://sso.kelvo.example/cas/login");
    store("session_key=s 2; Domain=kelvo.example", "http://gw.kelvo.example/");
    const auto text = CookieManager::getCookieString();
    const auto expected = nlohmann::json::array({
        {{"Domain", "sso.kelvo.example"},
         {"Name", "JSESSIONID"},
         {"Value", "j-1"},
         {"Path", "/cas"}},
        {{"Domain", ".kelvo.example"}, {"Name", "session_key"}, {"Value", "s 2"}, {"Path", "/"}},
    });
    EXPECT_EQ(nlohmann::json::parse(text), expected);
    // Parsing ignores white space, so the line breaks need a check of their own on the raw text.
    EXPECT_NE(text.find('\n'), std::string::npos) << "pretty-printed";

    CookieManager::deleteCookie(false);
    // An empty store still yields a valid JSON array, unlike the failure case, which yields an
    // empty string.
    EXPECT_EQ(nlohmann::json::parse(CookieManager::getCookieString()), nlohmann::json::array());
}

// The list goes to another app: another domain's cookies are not the organisation's to hand on.
TEST_F(CookieManagerTest, TheCookieJsonHoldsOnlyTheOrganisationsCookies) {
    store("own=1", "http://m.kelvo.example/");
    store("tracker=2", "http://evil.example/");
    store("wide=3; Domain=example.org", "http://www.example.org/");
    // This host starts with the permitted name but ends in another domain, so a prefix or
    // substring comparison would wrongly let the cookie in.
    store("lookalike=4", "http://kelvo.example.evil.com/");
    std::vector<std::string> names;
    for (const auto& entry : nlohmann::json::parse(CookieManager::getCookieString())) {
        names.push_back(entry.at("Name"));
    }
    EXPECT_EQ(names, std::vector<std::string>{"own"});
    platform::Settings::shared().set("web.cookieHosts", "");
    EXPECT_EQ(nlohmann::json::parse(CookieManager::getCookieString()), nlohmann::json::array());
}

TEST_F(CookieManagerTest, ACookieThatIsNoTextGivesAnEmptyResultAndAnErrorLine) {
    platform::net::Cookie bad;
    bad.name = "b";
    // These two bytes are not valid UTF-8 and so cannot become a JSON string. The cookie is put
    // into the store directly, without passing through the header parser.
    bad.value = "\xff\xfe";
    bad.domain = "kelvo.example";
    platform::net::CookieStorage::shared()->setCookie(bad);
    // Capturing starts after the cookie is stored, so the single expected line comes from the
    // conversion alone.
    LogCapture log;
    EXPECT_EQ(CookieManager::getCookieString(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.lines()[0].error);
}

TEST_F(CookieManagerTest, PartnerTypesAndTheirBindingAddresses) {
    EXPECT_EQ(CookieManager::getThirdUid(), std::nullopt);
    EXPECT_EQ(CookieManager::getThirdURL(), "https://sso.kelvo.example/cas/adapter/binding");
    // Type 1 is the one special case; 2, 0 and a negative number all fall back to "oa". The
    // address uses "adapter" for these, the same as when no partner is stored.
    const std::pair<long long, const char*> types[] = {
        {1, "hunan"}, {2, "oa"}, {0, "oa"}, {-7, "oa"}};
    for (const auto& [type, name] : types) {
        CookieManager::saveThirdUid("p-9", type);
        EXPECT_EQ(platform::UserDefaults::standard().stringForKey("ThirdType"), name);
        EXPECT_EQ(CookieManager::getThirdUid(), "p-9");
        EXPECT_EQ(CookieManager::getThirdURL(), std::string("https://sso.kelvo.example/cas/") +
                                                    (type == 1 ? "hunan" : "adapter") + "/binding");
    }
    // Kept across a restart of the process.
    platform::SharedInstances::resetAll();
    platform::Sandbox::setCurrent(box_);
    EXPECT_EQ(CookieManager::getThirdUid(), "p-9");
}

// The argument decides whether the partner goes too: false clears just the cookies, while the
// default also removes both the id and the type.
TEST_F(CookieManagerTest, DeletingKeepsOrForgetsThePartner) {
    store("a=1", "http://gw.kelvo.example/");
    CookieManager::saveThirdUid("p-1", 1);
    CookieManager::deleteCookie(false);
    EXPECT_TRUE(platform::net::CookieStorage::shared()->cookies().empty());
    EXPECT_EQ(CookieManager::getThirdUid(), "p-1");
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("ThirdType"), "hunan");

    store("a=1", "http://gw.kelvo.example/");
    CookieManager::deleteCookie();
    EXPECT_TRUE(platform::net::CookieStorage::shared()->cookies().empty());
    EXPECT_EQ(CookieManager::getThirdUid(), std::nullopt);
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("ThirdType"), std::nullopt);
}

TEST_F(CookieManagerTest, TheBindingAddressIsSignedOverTheLocalExpiry) {
    CookieManager::saveThirdUid("zhang01", 1);
    // 1800000000.5 s, eight hours east, in milliseconds and half an hour on.
    const std::string plain = "1800030600500@zhang01";
    // 28800 s for the zone and 1800 s for the half hour turn 1800000000.5 into 1800030600.5, which
    // is 1800030600500 in milliseconds.
    EXPECT_EQ(CookieManager::signaturePlainText("zhang01", kNow), plain);
    const auto url = CookieManager::getSSOURL("zhang01");
    ASSERT_TRUE(url.has_value());
    // The key is the resource domain made even in length: "kelvo" has five letters, so a 0 is
    // appended. The "hunan" in the path comes from the type saved above.
    EXPECT_EQ(*url,
              "https://sso.kelvo.example/cas/hunan/binding?domain=velmar"
              "&service=http://gw.kelvo.example/external-session/60001&signature=" +
                  expectedSignature("kelvo0", plain) + "&passport=zhang01");
}

TEST_F(CookieManagerTest, TheZoneOffsetIsPartOfTheExpiry) {
    TimeZone::setDevice(TimeZone::fixed(-5 * 3600));
    // Five hours west takes off 18000 s and the half hour adds 1800 s: 1800000000.5 becomes
    // 1799983800.5.
    EXPECT_EQ(CookieManager::signaturePlainText("p", kNow), "1799983800500@p");
    const auto west = CookieManager::getSSOURL("p");
    TimeZone::setDevice(TimeZone::fixed(8 * 3600));
    const auto east = CookieManager::getSSOURL("p");
    ASSERT_TRUE(west && east);
    EXPECT_NE(*west, *east);
    EXPECT_NE(west->find(expectedSignature("kelvo0", "1799983800500@p")), std::string::npos);
}

TEST_F(CookieManagerTest, AnEvenKeyIsUsedAsItIsAndAHostilePassportStaysOneValue) {
    platform::Settings::shared().set("resource.domain", "kelvo123");
    const auto url = CookieManager::getSSOURL("a&service=http://evil.example");
    ASSERT_TRUE(url.has_value());
    // The signature covers the passport as given, while the address carries it percent-encoded.
    // Signing the encoded form would produce a different value.
    const std::string plain = "1800030600500@a&service=http://evil.example";
    EXPECT_NE(url->find("&signature=" + expectedSignature("kelvo123", plain) +
                        "&passport=a%26service%3Dhttp%3A%2F%2Fevil.example"),
              std::string::npos)
        << *url;
    EXPECT_EQ(url->find("evil.example&"), std::string::npos);
}

TEST_F(CookieManagerTest, NoSignatureGivesNoAddress) {
    platform::Settings::shared().set("resource.domain", "");
    EXPECT_EQ(CookieManager::getSSOURL("p"), std::nullopt);
    // A usable key is put back first, so the second refusal can come only from the passport, which
    // is not ASCII.
    platform::Settings::shared().set("resource.domain", "kelvo");
    EXPECT_EQ(CookieManager::getSSOURL("张三"), std::nullopt);
}

}  // namespace
