/*
 * Drives the login page down its two Tovra roads: a login through the module, and a later start
 * that trades a stored refresh token for a new grant. The tests seed the user defaults and the
 * keychain, start a page, let the run loop settle, then read the requests that the fixture's
 * servers recorded, the listener's logins and the log. Both roads meet in one signed request,
 * whose sign is decrypted here and compared as plain text. That text begins with an expiry taken
 * from the run loop's clock, so a test reads the expected expiry before the step that signs.
 */
#include <cmath>

#include "LoginPageFixture.h"
#include "app/session/exam/KibJumpAppHelper.h"
#include "app/session/login/KibLoginSettings.h"
#include "app/session/login/KibTovraSignOn.h"
#include "app/session/login/OrvLoginViewController.h"
#include "platform/crypto/Crypto.h"
#include "platform/foundation/URLEscaping.h"

namespace login::test {
namespace {

class OrvLoginTovraTest : public LoginPageFixture {
  protected:
    // The sign text the sign-on service gets, decrypted as the service decrypts it.
    static std::string decryptedSign(const Seen& seen) {
        auto cipher = platform::crypto::base64Decode(seen.param("sign"));
        // A sign that cannot be read gives a marker text instead of ending the test here, so the
        // caller's comparison fails and shows the reason.
        if (!cipher) return "(not Base64)";
        auto plain =
            aesCryptData(*cipher, platform::crypto::toBytes(kSignOnKey), AesOperation::Decrypt);
        return plain ? platform::crypto::toString(*plain) : "(not decryptable)";
    }
    std::vector<Seen> signOns() { return sso->requestsTo("/cas/vantrell/free/sync/login"); }
    // Matches the page's own expiry as long as the loop's clock still rounds up to the same
    // millisecond when the page signs.
    std::string expiryNow() const {
        return std::to_string(KibTovraSignOn::expiryAt(platform::RunLoop::main().now()));
    }
    // Leaves the state a finished module login leaves: the flag, result and open id in the user
    // defaults, the refresh token in the keychain. There is no access token among them, so a later
    // start has to ask for one.
    void storeModuleLogin(const std::string& token) {
        auto& defaults = platform::UserDefaults::standard();
        defaults.setBool(true, "LatestLoginTovra");
        defaults.setString("0", "TovraResult");
        defaults.setString("oid-9", "TovraOpenId");
        platform::Keychain::standard().setItem("TovraRefreshToken", "", token);
    }
    void answerRefresh(int status, std::string body) {
        account->on("/api/oauth2/refreshToken.do",
                    [status, body](const httplib::Request&, httplib::Response& res) {
                        res.status = status;
                        res.set_content(body, "application/json");
                    });
    }
};

TEST_F(OrvLoginTovraTest, TheExpiryIsThirtyMinutesAfterTheRoundedUpMillisecond) {
    // The time is in seconds and the expiry in milliseconds. 1700000000.0001 is 1700000000000.1
    // ms, rounded up to ...001 before the 1800000 ms are added. The .123 row must stay at 123
    // although that fraction has no exact binary form; a stray bit must not push it to 124.
    const std::pair<double, std::int64_t> cases[] = {
        {1700000000.0, 1700000000000 + 1800000},
        {1700000000.0001, 1700000000001 + 1800000},
        {1700000000.9999, 1700000001000 + 1800000},
        {1700000000.123, 1700000000123 + 1800000},
    };
    for (const auto& [now, expiry] : cases) EXPECT_EQ(KibTovraSignOn::expiryAt(now), expiry) << now;
}

TEST_F(OrvLoginTovraTest, TheSignTextWalksTheResultInItsOwnOrder) {
    const auto result = nlohmann::ordered_json::parse(
        R"({"zeta":"z","openId":"o","result":0,"ok":true,"none":null,"list":[1,"a"],"a":"x&y=z"})");
    // The expiry leads, then the keys follow in the order they came. True is written as 1, null as
    // <null> and a list as compact JSON. Texts go in unescaped, so the last value, "x&y=z", reads
    // like a further pair.
    EXPECT_EQ(KibTovraSignOn::signText(result, 42),
              "_expire=42&zeta=z&openId=o&result=0&ok=1&none=<null>&list=[1,\"a\"]&a=x&y=z");
    // Null, an array and a bare text have no keys to walk, so the expiry stands alone.
    for (const auto& other : {nlohmann::ordered_json(), nlohmann::ordered_json::array({1}),
                              nlohmann::ordered_json("text")}) {
        EXPECT_EQ(KibTovraSignOn::signText(other, 42), "_expire=42");
    }
}

TEST_F(OrvLoginTovraTest, AModuleLoginIsStoredAndSignsOnThroughTheSignedAddress) {
    auto page = startPage();
    page->loginWithCellular();
    const auto result = nlohmann::ordered_json::parse(
        R"({"openId":"oid-1","result":"0","zeta":"last?","accessToken":"at-1","refreshToken":"rt-1"})");
    // Read before the module answers, because the page signs while that answer is handled.
    const std::string expiry = expiryNow();
    service->succeed(result);
    settleAll();
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_TRUE(defaults.boolForKey("LatestLoginTovra"));
    EXPECT_EQ(defaults.stringForKey("TovraResult"), "0");
    EXPECT_EQ(defaults.stringForKey("TovraOpenId"), "oid-1");
    EXPECT_EQ(platform::Keychain::standard().item("TovraRefreshToken", ""), "rt-1");
    // Neither token may show up in the user defaults; the refresh token's place is the keychain.
    EXPECT_TRUE(defaultsFreeOf("rt-1"));
    EXPECT_TRUE(defaultsFreeOf("at-1"));

    const auto seen = signOns();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].param("domain"), "velmar");
    EXPECT_EQ(seen[0].param("service"), loadingUrl());
    EXPECT_EQ(seen[0].param("mn"), "true");
    // The whole result is signed, not just the keys that are stored: "zeta" keeps its place
    // between the result and the access token, and its "?" stays as it is inside the encrypted
    // text.
    EXPECT_EQ(decryptedSign(seen[0]), "_expire=" + expiry +
                                          "&openId=oid-1&result=0&zeta=last?&accessToken=at-1"
                                          "&refreshToken=rt-1");
    // The signed address arrives at the loading address: a login with no password.
    ASSERT_EQ(listener->logins.size(), 1u);
    // The user id is the one the sign-on ends with, not the module's open id "oid-1".
    EXPECT_EQ(listener->logins[0].userId, "10002");
    EXPECT_EQ(listener->logins[0].password, std::nullopt);
    EXPECT_FALSE(logHolds("rt-1"));
    EXPECT_FALSE(logHolds("at-1"));
}

TEST_F(OrvLoginTovraTest, TheSignIsEscapedForAQueryValue) {
    // Base64 holds "+", "/" and "="; each is escaped so the service reads the sign back whole.
    const auto address = KibTovraSignOn::address(
        nlohmann::ordered_json::parse(R"({"accessToken":"at-1","refreshToken":"rt?/+="})"),
        1700000000.5);
    ASSERT_TRUE(address);
    const std::string prefix = KibLoginSettings::cellularSignOnUrl() +
                               "?domain=velmar&service=" + loadingUrl() + "&mn=true&sign=";
    // Finding the prefix at position 0 means the address starts with it. The service address
    // stands in it unescaped; the sign is the part that is checked for escaping.
    ASSERT_EQ(address->rfind(prefix, 0), 0u);
    const std::string sign = address->substr(prefix.size());
    // Nothing but unreserved characters and "%" may be left, so no byte of the sign can end the
    // value or be read as a space.
    EXPECT_EQ(
        sign.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789%"
                               "-._~"),
        std::string::npos);
    // 1700000000.5 s is 1700000000500 ms, and 1800000 more gives 1700001800500. Comparing with a
    // fresh encryption of the same text works because equal text and key give an equal result
    // here.
    EXPECT_EQ(
        platform::URLEscaping::decode(sign),
        aesEncryptText("_expire=1700001800500&accessToken=at-1&refreshToken=rt?/+=", kSignOnKey));
}

TEST_F(OrvLoginTovraTest, AResultThatCannotBeMappedIsLoggedAndStoresNothing) {
    auto page = startPage();
    page->loginWithCellular();
    // A list has no reading as text, so the mapping reports an error. The usable open id beside it
    // does not save the result: no flag, no token and no sign-on may follow.
    service->succeed(nlohmann::ordered_json::parse(R"({"refreshToken":["rt-1"],"openId":"o"})"));
    settleAll();
    EXPECT_TRUE(logHolds("Tovra登录异常: "));
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey("LatestLoginTovra"));
    EXPECT_FALSE(platform::Keychain::standard().item("TovraRefreshToken", ""));
    EXPECT_TRUE(signOns().empty());
}

TEST_F(OrvLoginTovraTest, AModuleFailureLeavesTheSignOnPageAsItWas) {
    auto page = startPage();
    const std::string before = shownUrl(*page);
    page->loginWithCellular();
    service->fail({-899001, "cancelled"});
    settleAll();
    EXPECT_TRUE(logHolds("-899001"));
    EXPECT_EQ(shownUrl(*page), before);
    // With the flag unset, the next start does not take the silent road.
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey("LatestLoginTovra"));
}

TEST_F(OrvLoginTovraTest, WithoutAServiceTheModulesOwnPageAnswers) {
    Tovra::setLoginService(nullptr);
    auto page = startPage();
    page->loginWithCellular();
    settleAll();
    // The page has set the module up; with no application window its page cannot show.
    EXPECT_TRUE(logHolds("-899423"));
    EXPECT_FALSE(logHolds(std::to_string(Tovra::kCannotStartLogin)));
}

TEST_F(OrvLoginTovraTest, APageReplacedMeanwhileReceivesNothing) {
    auto page = startPage();
    page->loginWithCellular();
    // The window is let go as well as the test's own pointer, so that neither keeps the page alive
    // when the module answers. The answer holds a valid refresh token, so only the page's absence
    // explains why nothing is stored.
    window.reset();
    page.reset();
    service->succeed(nlohmann::ordered_json::parse(R"({"refreshToken":"rt-1"})"));
    settleAll();
    EXPECT_FALSE(platform::UserDefaults::standard().boolForKey("LatestLoginTovra"));
    EXPECT_TRUE(signOns().empty());
}

TEST_F(OrvLoginTovraTest, ALaterStartRefreshesTheTokenSilentlyAndSignsOn) {
    storeModuleLogin("rt-1");
    // The answer brings its own result and open id. The stored "0" and "oid-9" must take their
    // place in the sign, so "x" and "evil" never reach the service.
    answerRefresh(200,
                  R"({"accessToken":"at-2","refreshToken":"rt-2","result":"x","openId":"evil"})");
    // The refresh and the signing both happen while the page starts, so the expiry has to be read
    // before that.
    const std::string expiry = expiryNow();
    auto page = startPage();
    // No probe and no sign-on page on this road: the loading address is asked for only at the
    // arrival, with a ticket.
    for (const auto& request : session->requestsTo("/external-session/60001")) {
        EXPECT_NE(request.param("ticket"), "");
    }
    EXPECT_TRUE(sso->requestsTo("/cas/login").empty());
    const auto refresh = account->requestsTo("/api/oauth2/refreshToken.do");
    ASSERT_EQ(refresh.size(), 1u);
    EXPECT_EQ(refresh[0].method, "GET");
    EXPECT_EQ(refresh[0].param("clientId"), kClientKey);
    EXPECT_EQ(refresh[0].param("refreshToken"), "rt-1");
    EXPECT_EQ(refresh[0].param("grantType"), "refresh_token");
    EXPECT_EQ(refresh[0].param("format"), "json");
    const auto seen = signOns();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(decryptedSign(seen[0]),
              "_expire=" + expiry + "&accessToken=at-2&refreshToken=rt-2&result=0&openId=oid-9");
    // The new token "rt-2" goes into the sign but does not replace the stored one.
    EXPECT_EQ(platform::Keychain::standard().item("TovraRefreshToken", ""), "rt-1");
    ASSERT_EQ(listener->logins.size(), 1u);
    EXPECT_FALSE(logHolds("rt-1"));
}

// An answer that grants no sign-on is a refusal, whatever its HTTP status: signed, it would
// load a sign-on that never arrives, and every later start would repeat it.
TEST_F(OrvLoginTovraTest, ARefreshAnswerGrantingNoSignOnCountsAsRefused) {
    // A grant needs an object with a non-empty text as access token and no error beside it. The
    // rows break this one way at a time: a list, an error alone, an error next to a token, no
    // token, an empty token and a number.
    const char* answers[] = {
        "[1,2]",
        R"({"error":"invalid_grant","error_description":"刷新令牌无效"})",
        R"({"accessToken":"at-2","error":"expired"})",
        R"({"refreshToken":"rt-2","openId":"o"})",
        R"({"accessToken":""})",
        R"({"accessToken":7})",
    };
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        // The page picks its road as it starts, so the login is stored after the restart and
        // before the page. Clearing the recorded requests lets the count of one below hold for
        // this row alone.
        restartApp();
        sso->clear();
        storeModuleLogin("rt-1");
        answerRefresh(200, answer);
        auto page = startPage();
        EXPECT_TRUE(signOns().empty());
        EXPECT_FALSE(platform::UserDefaults::standard().boolForKey("LatestLoginTovra"));
        EXPECT_EQ(sso->requestsTo("/cas/login").size(), 1u);
        EXPECT_EQ(shownUrl(*page).rfind(loginUrl() + "?domain=velmar", 0), 0u);
    }
}

// A refresh that cannot be made or fails gives up the silent road: the user gets the sign-on
// page (or the probe's alert) instead of a blank page with no way on.
TEST_F(OrvLoginTovraTest, WhenTheSilentRoadFailsTheSignOnPageIsShown) {
    struct Case {
        const char* name;
        std::optional<std::string> token;
        int status;
        // Empty keeps the fixture's own address.
        std::string oauthAddress;
    };
    const Case cases[] = {
        {"refused by the service", "rt-1", 401, ""},
        {"server failure", "rt-1", 500, ""},
        {"no token stored", std::nullopt, 200, ""},
        {"an empty token", "", 200, ""},
        {"plain HTTP", "rt-1", 200, "http://127.0.0.22:1/api/oauth2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restartApp();
        sso->clear();
        account->clear();
        storeModuleLogin(c.token.value_or(""));
        // The flag, result and open id stay in place, so this row differs from a working login by
        // the missing token alone.
        if (!c.token) platform::Keychain::standard().removeItem("TovraRefreshToken", "");
        // Only the last row changes the address, so no other row can run with it.
        if (!c.oauthAddress.empty()) {
            platform::Settings::shared().set("account.oauthAddress", c.oauthAddress);
        }
        // The body would be a good grant; in the 401 and 500 rows it is the status that refuses.
        answerRefresh(c.status, R"({"accessToken":"at-2"})");
        auto page = startPage();
        EXPECT_FALSE(platform::UserDefaults::standard().boolForKey("LatestLoginTovra"));
        EXPECT_EQ(sso->requestsTo("/cas/login").size(), 1u);
        EXPECT_EQ(shownUrl(*page).rfind(loginUrl() + "?domain=velmar", 0), 0u);
        EXPECT_TRUE(signOns().empty());
        // The first two rows send one refresh each. Without a usable token, or with a plain HTTP
        // address, the account server must see none.
        const bool sent = c.token && !c.token->empty() && c.oauthAddress.empty();
        EXPECT_EQ(account->requests().size(), sent ? 1u : 0u);
        EXPECT_FALSE(logHolds("rt-1"));
    }
}

}  // namespace
}  // namespace login::test
