/*
 * Runs the login page from start to sign-on against the demo's own services, with no scripted
 * answers except for the account module's pages. Tests prepare the stored state first, since the
 * page acts on it as soon as it starts, then fill in the form or follow a link and check what the
 * delegate was told. Several tests restart the app to see what the next start makes of the state
 * the first one left behind.
 */
#include "LoginPageFixture.h"
#include "app/gateway/OrvUserDefault.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "app/session/login/KibLoginSettings.h"
#include "app/session/login/OrvLoginViewController.h"
#include "app/support/GatewayFixture.h"
#include "demo/account/AccountSite.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"
#include "platform/web/WebPageLoader.h"

namespace login::test {
namespace {

// The login page against the demo's own sign-on service, gateway and account service, with the
// keys the demo and the app share.
class OrvLoginDemoTest : public SignOnPageTest {
  protected:
    // These must be the same values that SignOnPageTest::configure() gives the app. With different
    // keys the two sides could not read what the other has encrypted or signed.
    void configureDemo(demo::DemoConfig& config) override {
        config.captcha = kCaptcha;
        config.accountClientKey = kClientKey;
        config.signOnKey = kSignOnKey;
        config.aesIV = kAesIV;
    }

    // With the built-in addresses.
    std::shared_ptr<OrvLoginViewController> startPage(bool logout = false) {
        return startPageWith(KibLoginSettings::loginUrl(), KibLoginSettings::loadingUrl(), logout);
    }
    // Fills the form by field id and submits it, then waits for the outcome, good or bad. A failed
    // ASSERT leaves only this helper, not the test that called it.
    void signOnAs(const std::string& name, const std::string& password) {
        ASSERT_TRUE(driver.webFill("uname", name));
        ASSERT_TRUE(driver.webFill("pwd", password));
        ASSERT_TRUE(driver.webSubmit("ssoLoginForm"));
        settleAll();
    }
    void expectSignedOnAs(const std::string& userId, const std::string& userName) {
        // Expects exactly one login, so a test that signs on twice has to clear the listener's
        // list in between. The check also protects the indexing below.
        ASSERT_EQ(listener->logins.size(), 1u);
        EXPECT_EQ(listener->logins[0].userId, userId);
        EXPECT_EQ(listener->logins[0].userName, userName);
        auto session = OrvUserDefault::sharedUserDefault();
        EXPECT_EQ(session->userId(), userId);
        EXPECT_TRUE(session->sessionKey() && !session->sessionKey()->empty());
    }
    static std::string shownUrl(OrvLoginViewController& page) {
        auto request = page.loginWebView()->request();
        return request ? request->URL : "";
    }
};

TEST_F(OrvLoginDemoTest, TheReadmesUserSignsOnAndTheNextStartPostsTheLoginAgain) {
    auto page = startPage();
    // rfind with position 0 tests for a prefix: the address must begin like this, and the rest of
    // the query is left open.
    EXPECT_EQ(shownUrl(*page).rfind(KibLoginSettings::loginUrl() + "?domain=velmar", 0), 0u);
    signOnAs("zhangwei", "demo-pass-1");
    expectSignedOnAs("10001", "zhangwei");
    // The login cookies must have been kept, but not in the user defaults under this key.
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("LoginCookies"));
    EXPECT_FALSE(KibLoginCookies::isEmpty());

    restartApp();
    listener->logins.clear();
    startPage();
    expectSignedOnAs("10001", "zhangwei");
    // Nobody filled in the form this time: the page signed on with what it had remembered, and it
    // reports no password for such a login.
    EXPECT_EQ(listener->logins[0].password, std::nullopt);
}

TEST_F(OrvLoginDemoTest, AWrongPasswordShowsTheFormAgainFilled) {
    auto page = startPage();
    signOnAs("zhangwei", "not-it");
    EXPECT_TRUE(listener->logins.empty());
    const auto screen = driver.screen();
    EXPECT_NE(screen.find("用户名或密码错误"), std::string::npos) << screen;
    EXPECT_EQ(page->loginWebView()->stringByEvaluatingJavaScriptFromString(
                  "document.getElementById('uname').value"),
              "zhangwei");
}

// After a logout a wrong password is refused: nothing of it is remembered, and the next start
// shows the empty form and posts nothing by itself.
TEST_F(OrvLoginDemoTest, ARefusedPasswordIsNeverPostedByTheNextStart) {
    startPage();
    signOnAs("zhangwei", "demo-pass-1");
    expectSignedOnAs("10001", "zhangwei");

    restartApp();
    listener->logins.clear();
    // Started as after a logout, the page must not post the login remembered above, so the form is
    // there for the wrong password.
    startPage(true);
    signOnAs("zhangwei", "wrong");
    EXPECT_TRUE(listener->logins.empty());
    EXPECT_NE(driver.screen().find("用户名或密码错误"), std::string::npos) << driver.screen();
    // The item is gone altogether: neither the wrong password nor the accepted one from the first
    // sign-on is left in the keychain.
    EXPECT_FALSE(
        platform::Keychain::standard().item(OrvLoginViewController::kPreLoginUserPSWItem, ""));

    restartApp();
    auto page = startPage();
    // The form is sent by POST, so finding only GET requests shows that the page submitted nothing
    // by itself.
    for (const auto& sent : page->loginWebView()->sentRequests()) {
        EXPECT_EQ(sent.HTTPMethod, "GET") << sent.URL;
    }
    const auto screen = driver.screen();
    EXPECT_EQ(screen.find("用户名或密码错误"), std::string::npos) << screen;
    EXPECT_EQ(page->loginWebView()->stringByEvaluatingJavaScriptFromString(
                  "document.getElementById('pwd').value"),
              "");
    // The user name survives the refusal, only the password is dropped.
    EXPECT_EQ(page->loginWebView()->stringByEvaluatingJavaScriptFromString(
                  "document.getElementById('uname').value"),
              "zhangwei");
    EXPECT_TRUE(listener->logins.empty());
}

TEST_F(OrvLoginDemoTest, AWeakPasswordPassesTheResetNoticeAndSignsOn) {
    auto page = startPage();
    signOnAs("wangfang", "123456");
    // The password was accepted, but the page stops at the notice: the flag is set and the
    // delegate has not been told of a login yet.
    EXPECT_TRUE(page->resetedPassword());
    EXPECT_TRUE(listener->logins.empty());
    // Without an account-module login the notice's link goes on as any sign-on does.
    ASSERT_TRUE(driver.webLink("下次再说"));
    settleAll();
    expectSignedOnAs("10004", "wangfang");
}

TEST_F(OrvLoginDemoTest, AnAccountModuleUserSignsOnSilentlyWithTheStoredRefreshToken) {
    // This is the state an earlier account-module login leaves: the flag, result and open id in
    // the user defaults and the refresh token in the keychain. It has to be written before
    // startPage(), because the page decides at its start which way to sign on.
    auto& defaults = platform::UserDefaults::standard();
    defaults.setBool(true, "LatestLoginTovra");
    defaults.setString("0", "TovraResult");
    defaults.setString("op-lina-2b77", "TovraOpenId");
    platform::Keychain::standard().setItem("TovraRefreshToken", "", "rt-lina-71d0e5");
    auto page = startPage();
    expectSignedOnAs("10002", "lina");
    EXPECT_EQ(listener->logins[0].password, std::nullopt);
    // The refresh token travels to the account service, but it must not appear in the log.
    EXPECT_FALSE(logHolds("rt-lina-71d0e5"));
}

TEST_F(OrvLoginDemoTest, ARefusedRefreshFallsBackToTheSignOnPage) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setBool(true, "LatestLoginTovra");
    // A token the account service does not accept, so the refresh fails and the ordinary form has
    // to take over.
    platform::Keychain::standard().setItem("TovraRefreshToken", "", "rt-revoked");
    auto page = startPage();
    EXPECT_TRUE(listener->logins.empty());
    // Clearing the flag matters for later starts: left set, it would send them down the silent way
    // again.
    EXPECT_FALSE(defaults.boolForKey("LatestLoginTovra"));
    EXPECT_EQ(shownUrl(*page).rfind(KibLoginSettings::loginUrl() + "?domain=velmar", 0), 0u);
    signOnAs("lina", "demo-pass-2");
    expectSignedOnAs("10002", "lina");
}

// An account service that refuses inside an HTTP 200 answer refuses all the same: the silent
// road is given up, for this start and the next, instead of loading a sign-on that never arrives.
TEST_F(OrvLoginDemoTest, ARefreshRefusedInsideA200AnswerFallsBackToTheSignOnPage) {
    // The pointer form of the cast gives null if the site is missing or of another type, which the
    // next line turns into a clear failure.
    auto* account = dynamic_cast<demo::AccountSite*>(demo().site("account"));
    ASSERT_NE(account, nullptr);
    account->setRefusesWithinOk(true);
    auto& defaults = platform::UserDefaults::standard();
    defaults.setBool(true, "LatestLoginTovra");
    defaults.setString("0", "TovraResult");
    defaults.setString("op-lina-2b77", "TovraOpenId");
    platform::Keychain::standard().setItem("TovraRefreshToken", "", "rt-lina-71d0e5");
    auto page = startPage();
    EXPECT_TRUE(listener->logins.empty());
    EXPECT_FALSE(defaults.boolForKey("LatestLoginTovra"));
    EXPECT_EQ(shownUrl(*page).rfind(KibLoginSettings::loginUrl() + "?domain=velmar", 0), 0u);
    EXPECT_FALSE(logHolds("rt-lina-71d0e5"));

    // The refresh token was stored before the first start, yet the second goes straight to the
    // form, because the cleared flag is what decides.
    restartApp();
    page = startPage();
    EXPECT_EQ(shownUrl(*page).rfind(KibLoginSettings::loginUrl() + "?domain=velmar", 0), 0u);
    signOnAs("lina", "demo-pass-2");
    expectSignedOnAs("10002", "lina");
}

TEST_F(OrvLoginDemoTest, APartnersUserSignsOnThroughTheBindingAddress) {
    // Saved before the page starts, the partner's user id alone is enough: the test fills in no
    // form.
    CookieManager::saveThirdUid("hn-zhangwei-0417", 1);
    startPage();
    expectSignedOnAs("10001", "zhangwei");
}

TEST_F(OrvLoginDemoTest, TheOpenPlatformLinkStartsTheModuleWhoseResultSignsOn) {
    auto page = startPage();
    ASSERT_TRUE(driver.webLink("手机号登录"));
    settleAll();
    // The module has been asked once and is now waiting. Nothing more happens until the test
    // answers through the fake service.
    ASSERT_EQ(service->configs.size(), 1u);
    // The module's result, as the account service would have issued it: a fresh access token
    // from a refresh, so that the demo accepts the signed sign-on.
    auto client = platform::WebPageLoader::httpClient();
    auto refresh = client->operation(
        platform::Settings::shared().string("account.oauthAddress") + "/refreshToken.do",
        {{"clientId", kClientKey},
         {"refreshToken", "rt-zhangwei-3f9c0d"},
         {"grantType", "refresh_token"},
         {"format", "json"}});
    std::string accessToken;
    // The handler writes to a local by reference, so settle() has to run it before the test reads
    // the token or returns. An answer that is no JSON, or has no token, leaves the string empty
    // and stops the test at the ASSERT below.
    refresh->addCompletionHandler([&](const auto& operation) {
        accessToken =
            operation->responseJSON().value_or(nlohmann::json::object()).value("accessToken", "");
    });
    client->enqueue(refresh);
    settle();
    ASSERT_FALSE(accessToken.empty());
    nlohmann::ordered_json result;
    result["result"] = "0";
    result["accessToken"] = accessToken;
    result["refreshToken"] = "rt-zhangwei-3f9c0d";
    result["openId"] = "op-zhangwei-8a41";
    // Hands the result to the callback the page left with the service, and the page then carries
    // on as after a real module login.
    service->succeed(result);
    settleAll();
    expectSignedOnAs("10001", "zhangwei");
    // The flag and the token are what the silent sign-on of a later start needs, as the tests
    // above set them by hand.
    EXPECT_TRUE(platform::UserDefaults::standard().boolForKey("LatestLoginTovra"));
    EXPECT_EQ(platform::Keychain::standard().item("TovraRefreshToken", ""), "rt-zhangwei-3f9c0d");
}

TEST_F(OrvLoginDemoTest, ThePortalsHomeLinkStartsTheLoginAgain) {
    auto page = startPage();
    // Planted after the page has started, so its absence later can only come from the restart that
    // the link sets off.
    platform::net::CookieStorage::shared()->setCookie({"stale", "1", "127.0.0.10"});
    ASSERT_TRUE(driver.webLink("门户首页"));
    settleAll();
    for (const auto& cookie : platform::net::CookieStorage::shared()->cookies()) {
        EXPECT_NE(cookie.name, "stale");
    }
    EXPECT_EQ(shownUrl(*page).rfind(KibLoginSettings::loginUrl() + "?domain=velmar", 0), 0u);
    signOnAs("zhangwei", "demo-pass-1");
    expectSignedOnAs("10001", "zhangwei");
}

}  // namespace
}  // namespace login::test
