/*
 * Follows the login page from its first probe to its arrival at the loading address, against the
 * fixture's session and sign-on servers. A first start probes the loading address and then loads
 * the sign-on form; a remembered login is posted instead, and a stored partner user goes to the
 * binding address. Reaching the loading address with sign-on cookies tells the listener and keeps
 * the cookies, while a refused password is forgotten. The keychain and the user defaults outlive a
 * restart, so tests about a second start restart the app and clear the recorded requests in
 * between.
 */
#include "app/session/login/OrvLoginViewController.h"

#include "LoginPageFixture.h"
#include "app/gateway/OrvUserDefault.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/URLConnection.h"
#include "platform/ui/AlertPresentation.h"

namespace login::test {
namespace {

using platform::net::CookieStorage;

class OrvLoginViewControllerTest : public LoginPageFixture {
  protected:
    // The sign-on page's address as the page forms it, with the extra text.
    std::string signOnAddress(const std::string& extra = "") const {
        // Escapes just the two reserved characters that the expectation needs, written out by hand
        // so that the check does not lean on the escaping code the app may use.
        auto escaped = [](std::string text) {
            std::string out;
            for (char c : text) {
                if (c == ':') {
                    out += "%3A";
                } else if (c == '/') {
                    out += "%2F";
                } else {
                    out += c;
                }
            }
            return out;
        };
        // The address ends in "&" even when there is no extra text, so an empty argument still
        // leaves that sign at the end.
        return loginUrl() + "?domain=velmar&service=" + escaped(loadingUrl()) +
               "&loginAction=" + escaped(loginUrl()) + "&" + extra;
    }

    std::shared_ptr<OrvLoginViewController> signOnAs(const std::string& name,
                                                     const std::string& password) {
        auto page = startPage();
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns nothing.
        EXPECT_TRUE(driver.webFill("uname", name));
        EXPECT_TRUE(driver.webFill("pwd", password));
        EXPECT_TRUE(driver.webSubmit());
        settleAll();
        // Handing the page back lets the caller look at it after the sign-on has settled.
        return page;
    }
};

TEST_F(OrvLoginViewControllerTest, AFirstStartProbesTheLoadingAddressThenShowsTheSignOnPage) {
    auto page = startPage();
    ASSERT_EQ(session->requestsTo("/external-session/60001").size(), 1u);
    EXPECT_EQ(session->requests().front().method, "GET");
    EXPECT_EQ(shownUrl(*page), signOnAddress());
    const auto seen = sso->requestsTo("/cas/login");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_EQ(seen[0].param("service"), loadingUrl());
    EXPECT_EQ(seen[0].param("loginAction"), loginUrl());
    // The probe has had its answer by now, so its connection must no longer be running.
    EXPECT_FALSE(page->redirectConnection()->isRunning());
    EXPECT_TRUE(listener->logins.empty());
    EXPECT_FALSE(page->shouldAutorotate());
    EXPECT_EQ(page->supportedInterfaceOrientations(),
              platform::interface_orientation_mask::Portrait);
}

TEST_F(OrvLoginViewControllerTest, SigningOnThroughTheFormSetsTheSessionAndTellsTheListener) {
    auto page = signOnAs("zhangwei", "demo-pass-1");
    ASSERT_EQ(listener->logins.size(), 1u);
    EXPECT_EQ(listener->logins[0].userId, "10001");
    EXPECT_EQ(listener->logins[0].userName, "zhangwei");
    EXPECT_EQ(listener->logins[0].password, "demo-pass-1");
    auto sessionStore = OrvUserDefault::sharedUserDefault();
    EXPECT_EQ(sessionStore->userId(), "10001");
    EXPECT_EQ(sessionStore->sessionKey(), "sk-10001");
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults.stringForKey("preLoginUserName"), "zhangwei");
    EXPECT_EQ(rememberedPassword(), "demo-pass-1");
    // The sign-on cookies carry the session key: kept in the keychain, never in the defaults.
    EXPECT_FALSE(defaults.objectForKey("LoginCookies"));
    EXPECT_TRUE(defaultsFreeOf("sk-10001"));
    // Starts as false, so a missing cookie fails the check below just as a wrong value does.
    bool sessionKeyListed = false;
    for (const auto& kept : KibLoginCookies::load()) {
        if (kept.cookie.name == "session_key") sessionKeyListed = kept.cookie.value == "sk-10001";
    }
    EXPECT_TRUE(sessionKeyListed);
    // The password is a secret: the keychain only, never a log line.
    EXPECT_TRUE(defaultsFreeOf("demo-pass-1"));
    EXPECT_FALSE(logHolds("demo-pass-1"));
}

TEST_F(OrvLoginViewControllerTest, TheNextStartPostsTheRememberedLoginAgain) {
    signOnAs("zhangwei", "demo-pass-1");
    // What was remembered has to survive the restart; the records are cleared so that the one
    // request counted below belongs to the second start.
    restartApp();
    sso->clear();
    listener->logins.clear();
    startPage();
    const auto seen = sso->requestsTo("/cas/login");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // The captcha is escaped as a query value. The name and the password hold no character that
    // needs it, so they appear as typed.
    EXPECT_EQ(seen[0].body, "username=zhangwei&password=demo-pass-1&captcha=" +
                                platform::URLEscaping::escape(
                                    kCaptcha, platform::PercentEscapeSet::queryValue()));
    ASSERT_EQ(listener->logins.size(), 1u);
    EXPECT_EQ(listener->logins[0].userId, "10001");
}

TEST_F(OrvLoginViewControllerTest, ALogoutPageForgetsThePasswordAndShowsTheEmptyPage) {
    remember("zhangwei", "demo-pass-1");
    // The argument makes this a logout page. Without it the remembered login would be posted, as
    // the test before shows.
    auto page = startPage(true);
    EXPECT_FALSE(rememberedPassword());
    const auto seen = sso->requestsTo("/cas/login");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    // The remembered name is put back; there is no password left to fill.
    EXPECT_EQ(field(*page, "uname"), "zhangwei");
    EXPECT_EQ(field(*page, "pwd"), "");
}

TEST_F(OrvLoginViewControllerTest, AStoredPartnerUserWinsOverTheRememberedLogin) {
    remember("zhangwei", "demo-pass-1");
    CookieManager::saveThirdUid("partner-7", 1);
    auto page = startPage();
    // Reads the web view's own list of requests, so the check holds whether or not a server
    // answers at the binding address.
    const auto sent = page->loginWebView()->sentRequests();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front().HTTPMethod, "GET");
    // The signature carries the moment; the address is the binding one for the partner.
    const std::string url = sent.front().URL;
    // The signature changes with the time, so the address is compared in two pieces: everything up
    // to "&signature=" and the passport at the end.
    EXPECT_EQ(url.rfind(CookieManager::getThirdURL() + "?domain=velmar&service=" + loadingUrl() +
                            "&signature=",
                        0),
              0u);
    EXPECT_TRUE(url.ends_with("&passport=partner-7"));
    EXPECT_EQ(page->redirectRequest()->URL, sent.front().URL);
    // The remembered name and password are there as well, yet nothing is posted to the sign-on
    // page.
    EXPECT_TRUE(sso->requestsTo("/cas/login").empty());
    // Using the partner user does not use it up; it is still stored afterwards.
    EXPECT_EQ(CookieManager::getThirdUid(), "partner-7");
}

TEST_F(OrvLoginViewControllerTest, AProbeThatGetsNoAnswerShowsTheAlertAndLoadsNothing) {
    auto page = platform::make<OrvLoginViewController>();
    // Nothing is expected to listen on port 1, so the connection fails and the probe ends without
    // any HTTP status.
    page->setLoginUrl_loadingUrl(loginUrl(), "http://127.0.0.1:1/external-session/60001");
    show(page);
    auto* alert = driver.topAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->alertTitle(), "页面加载失败，请检查网络后重试");
    ASSERT_EQ(alert->buttons().size(), 1u);
    EXPECT_EQ(alert->buttons()[0].title, "确定");
    // Closing the alert must not start a load by itself, which the two checks after it confirm.
    EXPECT_TRUE(driver.answerAlert("确定"));
    settleAll();
    EXPECT_TRUE(page->loginWebView()->sentRequests().empty());
    EXPECT_TRUE(sso->requests().empty());
}

TEST_F(OrvLoginViewControllerTest, AnErrorStatusFromTheProbeIsStillAnAnswer) {
    // A 503 still proves that the server can be reached. Only a probe with no answer at all raises
    // the alert; any doubt about the status is left to the sign-on page.
    session->on("/external-session/60001",
                [](const httplib::Request&, httplib::Response& res) { res.status = 503; });
    auto page = startPage();
    EXPECT_EQ(shownUrl(*page), signOnAddress());
    EXPECT_EQ(driver.topAlert(), nullptr);
}

TEST_F(OrvLoginViewControllerTest, SettingUpTheViewKeepsOnlyTheOpenCasidCookie) {
    auto storage = CookieStorage::shared();
    // Set to the opposite first, so that the policy found later is the page's doing and not a
    // default.
    storage->setCookieAcceptPolicy(platform::net::CookieAcceptPolicy::Never);
    storage->setCookie({"open-casid", "keep", "127.0.0.20"});
    storage->setCookie({"JSESSIONID", "old", "127.0.0.20"});
    storage->setCookie({"session_key", "old", "127.0.0.21"});
    // A cookie list is planted in both places, the user defaults and the kept login cookies;
    // setting up the view has to empty both.
    platform::UserDefaults::standard().setString("stale", "LoginCookies");
    KibLoginCookies::store({{"session_key", "stale", "127.0.0.21"}}, "");
    auto page = platform::make<OrvLoginViewController>();
    // Asking for the view is what loads it and runs the set-up. No address has been given, so no
    // probe gets in the way.
    page->view();
    const auto left = storage->cookies();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].name, "open-casid");
    EXPECT_EQ(storage->cookieAcceptPolicy(), platform::net::CookieAcceptPolicy::Always);
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey("LoginCookies"));
    EXPECT_TRUE(KibLoginCookies::isEmpty());
    // The same set-up gives the Tovra module its key, app name and secret, so a module login can
    // start from this page.
    EXPECT_EQ(Tovra::selfKey(), kClientKey);
    EXPECT_EQ(Tovra::appName(), "岚桥学苑");
    EXPECT_TRUE(Tovra::hasAppSecret());
    auto webView = page->loginWebView();
    EXPECT_EQ(webView->superview(), page->view());
    EXPECT_EQ(webView->frame(), page->view()->bounds());
    EXPECT_TRUE(webView->scalesPageToFit());
}

TEST_F(OrvLoginViewControllerTest, ArrivalIsJudgedOnTheLoadingAddressWithoutItsQuery) {
    struct Case {
        const char* name;
        std::string url;
        bool cookies;
        bool told;
    };
    // The query is cut off and the rest has to match in full: "?from=sso&x=1" still counts as an
    // arrival, "/more" does not. The right address without the sign-on cookies is no login either.
    const Case cases[] = {
        {"the loading address", loadingUrl(), true, true},
        {"with a query", loadingUrl() + "?from=sso&x=1", true, true},
        {"no sign-on cookies", loadingUrl(), false, false},
        {"a longer path", loadingUrl() + "/more", true, false},
        {"another page of the host", session->address() + "/other/form.html", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        listener->logins.clear();
        auto page = startPage();
        auto storage = CookieStorage::shared();
        // Cleared after the page has started and before the load, so that what the listener hears
        // depends only on the cookies this row sets.
        storage->deleteAllCookies();
        if (c.cookies) {
            storage->setCookie({"remoteuserid", "10001", "127.0.0.21"});
            storage->setCookie({"remoteuser", "zhangwei", "127.0.0.21"});
            storage->setCookie({"session_key", "sk-10001", "127.0.0.21"});
        }
        page->loginWebView()->loadRequest(platform::URLRequest::requestWithURL(c.url));
        settleAll();
        ASSERT_EQ(listener->logins.size(), c.told ? 1u : 0u);
        if (c.told) EXPECT_EQ(listener->logins[0].userName, "zhangwei");
    }
}

TEST_F(OrvLoginViewControllerTest, TheLoginCookiesAreStoredOnlyAtTheFirstArrival) {
    auto page = startPage();
    auto webView = page->loginWebView();
    // The ticket names the user the session server signs on: this one is 10001, the later one
    // 10002.
    webView->loadRequest(
        platform::URLRequest::requestWithURL(loadingUrl() + "?ticket=ST-10001-zhangwei"));
    settleAll();
    auto keptValues = [] {
        std::vector<std::string> values;
        for (const auto& kept : KibLoginCookies::load()) values.push_back(kept.cookie.value);
        return values;
    };
    const auto first = keptValues();
    ASSERT_FALSE(first.empty());
    // A second arrival, now as another user. The listener is told again, but the kept cookies stay
    // those of the first arrival.
    webView->loadRequest(
        platform::URLRequest::requestWithURL(loadingUrl() + "?ticket=ST-10002-lina"));
    settleAll();
    EXPECT_EQ(listener->logins.size(), 2u);
    EXPECT_EQ(listener->logins[1].userId, "10002");
    // Equal lists show that the second user's cookies neither replaced the first ones nor were
    // added to them.
    EXPECT_EQ(keptValues(), first);
}

TEST_F(OrvLoginViewControllerTest, TheRememberedLoginStaysOnTheSignOnHost) {
    remember("zhangwei", "demo-pass-1");
    auto page = startPage(true);
    EXPECT_EQ(field(*page, "uname"), "zhangwei");
    // Typed but not submitted. The page still takes the text when the form is left, which is why
    // password() gives "typed-pass" at the end.
    EXPECT_TRUE(driver.webFill("pwd", "typed-pass"));
    // Another host's form of the same ids gets nothing, and what is typed there is not taken.
    page->loginWebView()->loadRequest(
        platform::URLRequest::requestWithURL(session->address() + "/other/form.html"));
    settleAll();
    EXPECT_EQ(field(*page, "uname"), "");
    EXPECT_EQ(field(*page, "pwd"), "");
    // The same field ids on a foreign host: a check by id alone would take this name and password
    // for the sign-on's.
    EXPECT_TRUE(driver.webFill("uname", "someone"));
    EXPECT_TRUE(driver.webFill("pwd", "other-site-secret"));
    EXPECT_TRUE(driver.webSubmit());
    settleAll();
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("preLoginUserName"), "zhangwei");
    EXPECT_EQ(page->password(), "typed-pass");
    // The typed password is held by the page but was never accepted, so it must not reach the
    // keychain.
    EXPECT_FALSE(rememberedPassword());
}

// A password is remembered only once the sign-on service took it. A refused one, typed or
// posted again from memory, is forgotten (the name stays), so the next start posts nothing.
TEST_F(OrvLoginViewControllerTest, ARefusedPasswordIsForgottenAndNeverPostedAgain) {
    struct Case {
        const char* what;
        std::optional<std::string> rememberedBefore;
        bool typed;
    } cases[] = {
        {"typed", std::nullopt, true},
        {"remembered, changed since", "stale-pass", false},
    };
    for (const auto& c : cases) {
        restartApp();
        listener->logins.clear();
        // Takes away what the row before may have left, so the typed row begins with no remembered
        // password.
        platform::Keychain::standard().removeItem(OrvLoginViewController::kPreLoginUserPSWItem, "");
        if (c.rememberedBefore) remember("zhangwei", *c.rememberedBefore);
        // The first row submits the wrong password through the form; the second has its stale one
        // posted by the start itself.
        auto page = c.typed ? signOnAs("zhangwei", "wrong") : startPage();
        EXPECT_TRUE(listener->logins.empty()) << c.what;
        EXPECT_EQ(shownUrl(*page).rfind(loginUrl(), 0), 0u) << c.what;
        EXPECT_FALSE(rememberedPassword()) << c.what;
        // The name is no secret and stays, so the form comes back with it filled in and the
        // password empty.
        EXPECT_EQ(platform::UserDefaults::standard().stringForKey("preLoginUserName"), "zhangwei")
            << c.what;
        EXPECT_EQ(field(*page, "uname"), "zhangwei") << c.what;
        EXPECT_EQ(field(*page, "pwd"), "") << c.what;
        EXPECT_EQ(OrvUserDefault::sharedUserDefault()->sessionKey(), std::nullopt) << c.what;

        restartApp();
        sso->clear();
        // A restart keeps the keychain, so a password that had wrongly stayed there would show up
        // here as a POST.
        startPage();
        const auto seen = sso->requestsTo("/cas/login");
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(seen[0].method, "GET") << c.what;
        EXPECT_TRUE(listener->logins.empty()) << c.what;
    }
}

TEST_F(OrvLoginViewControllerTest, LeavingDropsTheProbeTheRequestAndTheWebView) {
    auto page = startPage();
    // Called directly, without taking the page off the window, so the releases below are the work
    // of this one method.
    page->viewWillDisappear(false);
    EXPECT_EQ(page->redirectConnection(), nullptr);
    EXPECT_EQ(page->redirectRequest(), std::nullopt);
    EXPECT_EQ(page->loginWebView(), nullptr);
    EXPECT_EQ(page->userId(), std::nullopt);
}

TEST_F(OrvLoginViewControllerTest, SettingOneAddressStartsOnlyOnceBothAreKnown) {
    auto page = platform::make<OrvLoginViewController>();
    page->setLoginUrl(loginUrl());
    // With one address known there is nothing to probe yet, so no connection may exist.
    EXPECT_EQ(page->redirectConnection(), nullptr);
    // The second address completes the pair, and the probe starts at once, before the page is
    // shown.
    page->setLoadingUrl(loadingUrl());
    ASSERT_NE(page->redirectConnection(), nullptr);
    EXPECT_EQ(page->redirectConnection()->url(), loadingUrl());
    show(page);
    EXPECT_EQ(shownUrl(*page), signOnAddress());
}

}  // namespace
}  // namespace login::test
