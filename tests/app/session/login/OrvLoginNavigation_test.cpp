/*
 * Checks how the login page decides about each address its web view is about to load, and what
 * follows from the decision. The first two tests ask the static rule function directly with
 * addresses and flags. The others start a page, follow a link of the scripted form and look at the
 * cookies, the recorded requests and the listener for the effect.
 */
#include "LoginPageFixture.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/login/OrvLoginViewController.h"
#include "platform/net/CookieStorage.h"

namespace login::test {
namespace {

using Navigation = OrvLoginViewController::Navigation;

class OrvLoginNavigationTest : public LoginPageFixture {};

TEST_F(OrvLoginNavigationTest, TheFirstMatchingRuleDecides) {
    struct Case {
        std::string url;
        bool latestLoginTovra;
        bool resetedPassword;
        Navigation expected;
    };
    const std::string sso = loginUrl();
    // The order of the rules shows in the rows with both flags set: the portal and the password
    // reset win over the token refresh. The refresh itself needs both flags, so the sign-on
    // address with just one of them is allowed. The portal counts only with its trailing slash,
    // whereas the open platform's address is found anywhere in the text, even inside a query.
    const Case cases[] = {
        {"http://portal.example/", false, false, Navigation::RestartLogin},
        {"http://portal.example/index.html?x=1", true, true, Navigation::RestartLogin},
        // Matched as text with the scheme: the secure form is another address.
        {"https://portal.example/", false, false, Navigation::Allow},
        {"http://portal.example", false, false, Navigation::Allow},
        {"http://open.example/login?app=1", false, false, Navigation::CellularLogin},
        {"https://open.example/login", false, false, Navigation::Allow},
        {sso + "?x=http://open.example", false, false, Navigation::CellularLogin},
        {sso + "/weakpasswordreset", false, false, Navigation::WeakPasswordReset},
        {sso + "/weakpasswordreset", true, true, Navigation::WeakPasswordReset},
        {sso, true, true, Navigation::RefreshToken},
        {sso, true, false, Navigation::Allow},
        {sso, false, true, Navigation::Allow},
        {loadingUrl() + "?ticket=ST-1", false, false, Navigation::Allow},
        {"about:blank", false, false, Navigation::Allow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            OrvLoginViewController::navigationFor(c.url, c.latestLoginTovra, c.resetedPassword),
            c.expected)
            << c.url << " " << c.latestLoginTovra << c.resetedPassword;
    }
}

TEST_F(OrvLoginNavigationTest, AMissingAddressSettingMatchesNothing) {
    // Each string contains the empty string, so an empty setting used in a plain text search would
    // match any address and no page could load.
    platform::Settings::shared().set("portal.address", "");
    platform::Settings::shared().set("account.openPlatformAddress", "");
    EXPECT_EQ(OrvLoginViewController::navigationFor("http://portal.example/", false, false),
              Navigation::Allow);
    EXPECT_EQ(OrvLoginViewController::navigationFor(loginUrl(), false, false), Navigation::Allow);
}

TEST_F(OrvLoginNavigationTest, ThePortalsHomeStartsTheLoginAgainWithFreshCookies) {
    auto page = startPage();
    // Both are planted after the first start, so that start shows the normal form, and the restart
    // has something to clear.
    CookieManager::saveThirdUid("partner-7", 2);
    platform::net::CookieStorage::shared()->setCookie({"JSESSIONID", "x", "127.0.0.20"});
    // Drops the requests of the first start, so the single one counted below belongs to the
    // restart.
    session->clear();
    EXPECT_TRUE(driver.webLink("门户首页"));
    settleAll();
    EXPECT_EQ(CookieManager::getThirdUid(), std::nullopt);
    for (const auto& cookie : platform::net::CookieStorage::shared()->cookies()) {
        EXPECT_NE(cookie.name, "JSESSIONID");
    }
    // Probed again, then the sign-on page once more; the portal itself was never asked for.
    EXPECT_EQ(session->requestsTo("/external-session/60001").size(), 1u);
    EXPECT_EQ(shownUrl(*page).rfind(loginUrl() + "?domain=velmar", 0), 0u);
    const auto& decisions = page->loginWebView()->decisions();
    // Starting from false makes the test fail too when the portal's address never came up for a
    // decision.
    bool refused = false;
    for (const auto& decision : decisions) {
        if (decision.URL == "http://portal.example/") refused = !decision.allowed;
    }
    EXPECT_TRUE(refused);
}

TEST_F(OrvLoginNavigationTest, TheOperatorsOpenPlatformStartsTheAccountModuleLogin) {
    auto page = startPage();
    const std::string before = shownUrl(*page);
    EXPECT_TRUE(driver.webLink("本机号码登录"));
    settleAll();
    ASSERT_EQ(service->configs.size(), 1u);
    const auto& config = service->configs[0];
    EXPECT_EQ(config.thirdLoginTypeStr(), "岚桥学苑");
    EXPECT_EQ(config.loginWay(), "zm");
    EXPECT_EQ(config.accountType(), "mobile");
    EXPECT_TRUE(config.loginList().is_null());
    EXPECT_FALSE(config.hasat());
    EXPECT_TRUE(config.hideTop());
    EXPECT_FALSE(config.baseApp());
    EXPECT_EQ(config.basicLoginTxt(), "");
    // The module's login opens beside the form: the link itself was not followed, and the web view
    // still shows the page it had.
    EXPECT_EQ(shownUrl(*page), before);
}

TEST_F(OrvLoginNavigationTest, AfterTheWeakPasswordResetTheNextNavigationRefreshesTheToken) {
    auto page = startPage();
    auto& defaults = platform::UserDefaults::standard();
    // Set only now, after the page has started. Had the flag been there earlier, the page would
    // have tried the silent sign-on instead of showing the form with its links.
    defaults.setBool(true, "LatestLoginTovra");
    platform::Keychain::standard().setItem("TovraRefreshToken", "", "rt-1");
    account->on("/api/oauth2/refreshToken.do", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"accessToken":"at-2"})", "application/json");
    });
    EXPECT_TRUE(driver.webLink("修改密码"));
    settleAll();
    EXPECT_TRUE(page->resetedPassword());
    // The flag and the token are in place, but the reset address has its own rule, which comes
    // first, so no refresh has been asked for yet.
    EXPECT_TRUE(account->requests().empty());
    // Now both flags are true, so loading the sign-on address gives RefreshToken instead of Allow.
    page->loginWebView()->loadRequest(platform::URLRequest::requestWithURL(loginUrl()));
    settleAll();
    EXPECT_EQ(account->requestsTo("/api/oauth2/refreshToken.do").size(), 1u);
    // A successful refresh clears the flag; the signed address signs the user on.
    EXPECT_FALSE(page->resetedPassword());
    ASSERT_EQ(listener->logins.size(), 1u);
    // The signed address ends at the site's handler that issues lina's ticket, hence 10002.
    EXPECT_EQ(listener->logins[0].userId, "10002");
}

}  // namespace
}  // namespace login::test
