/*
 * Follows the web view through the sign-on and decides from the addresses it visits what the page
 * does next. Before a load, navigationFor picks an action; when a load starts, the typed name and
 * password are picked up. When a page has finished, a refused password is dropped, the form is
 * filled and the arrival at the loading address is checked. These steps share password_ and
 * loginSent_: the password stays in memory until the arrival proves it good, and the form's return
 * while a login is out counts as a refusal. An arrival hands the session to the app and its
 * listener and stores the cookies.
 */
#include <algorithm>

#include "app/gateway/OrvUserDefault.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "app/session/login/KibLoginSettings.h"
#include "app/session/login/KibScriptString.h"
#include "app/session/login/OrvLoginViewController.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"

namespace {

platform::UserDefaults& loginPageWebDefaults() {
    return platform::UserDefaults::standard();
}

bool contains(const std::string& url, const std::string& part) {
    // A search for an empty text succeeds at once, so an address missing from the settings has to
    // count as not contained.
    return !part.empty() && url.find(part) != std::string::npos;
}

// The address up to its first "?", without surrounding white space.
std::string withoutQuery(const std::string& url) {
    std::string base = url.substr(0, url.find('?'));
    const auto first = base.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = base.find_last_not_of(" \t\r\n");
    return base.substr(first, last - first + 1);
}

std::string shownURL(const platform::WebView& webView) {
    auto request = webView.request();
    // A web view without a request yields the empty text, which passes neither the host test nor
    // the login form and arrival tests.
    return request ? request->URL : "";
}

}  // namespace

OrvLoginViewController::Navigation OrvLoginViewController::navigationFor(const std::string& url,
                                                                         bool latestLoginTovra,
                                                                         bool resetedPassword) {
    // Without a portal in the settings its home would be "/", which every address contains.
    const bool hasPortal = !platform::Settings::shared().string("portal.address").empty();
    if (hasPortal && contains(url, KibLoginSettings::portalHomeUrl())) {
        return Navigation::RestartLogin;
    }
    if (contains(url, KibLoginSettings::accountOpenPlatformUrl())) {
        return Navigation::CellularLogin;
    }
    if (contains(url, "weakpasswordreset")) return Navigation::WeakPasswordReset;
    // This stands after the address rules, so a restart, the account module's login or the reset
    // page itself still goes ahead while the flag is set. The first other address after a
    // weak-password reset leads to the refresh, provided the last login went through the account
    // module.
    if (latestLoginTovra && resetedPassword) return Navigation::RefreshToken;
    return Navigation::Allow;
}

bool OrvLoginViewController::webView_shouldStartLoadWithRequest(platform::WebView& webView,
                                                                const platform::URLRequest& request,
                                                                platform::WebViewNavigationType) {
    switch (navigationFor(request.URL, loginPageWebDefaults().boolForKey(kLatestLoginTovraKey),
                          resetedPassword_)) {
        case Navigation::RestartLogin:
            CookieManager::deleteCookie();
            // The current load is stopped before the new login begins, and returning false keeps
            // the portal's home from opening in the sign-on page. The addresses are read from the
            // settings again, so a change made since the last start takes effect.
            webView.stopLoading();
            setLoginUrl_loadingUrl(KibLoginSettings::loginUrl(), KibLoginSettings::loadingUrl());
            return false;
        case Navigation::CellularLogin:
            loginWithCellular();
            return false;
        case Navigation::WeakPasswordReset:
            // The reset page itself may load; the flag takes effect at a later navigation.
            resetedPassword_ = true;
            return true;
        case Navigation::RefreshToken:
            refreshTovraToken();
            return false;
        case Navigation::Allow:
            return true;
    }
    return true;
}

bool OrvLoginViewController::isSignOnPage(const std::string& url) const {
    auto page = platform::URL::parse(url);
    auto signOn = platform::URL::parse(loginUrl_);
    // Two addresses without a host would compare equal below, so an empty host is ruled out first.
    if (!page || !signOn || signOn->host().empty()) return false;
    return page->scheme() == signOn->scheme() && page->host() == signOn->host() &&
           page->effectivePort() == signOn->effectivePort();
}

bool OrvLoginViewController::isLoginFormPage(const std::string& url) const {
    // The empty check matters because a web view that shows nothing also gives an empty address.
    // The login address is compared as stored, so it must have no query of its own to match.
    return !loginUrl_.empty() && withoutQuery(url) == loginUrl_;
}

void OrvLoginViewController::webViewDidStartLoad(platform::WebView& webView) {
    // What is typed into another site's form is not the sign-on password.
    if (isSignOnPage(shownURL(webView))) rememberFormValues(webView);
}

void OrvLoginViewController::rememberFormValues(platform::WebView& webView) {
    // The password waits for the sign-on service's answer before it is remembered.
    const std::string secret =
        webView.stringByEvaluatingJavaScriptFromString("document.getElementById('pwd').value");
    // An empty answer, as from a page without the field, leaves the password read earlier in
    // place. The pages between the form and the arrival therefore do not wipe it.
    if (!secret.empty()) {
        password_ = secret;
        loginSent_ = true;
    }
    const std::string name =
        webView.stringByEvaluatingJavaScriptFromString("document.getElementById('uname').value");
    if (!name.empty()) {
        // Unlike the password, the name is stored at once, since a refused login does not remove
        // it.
        loginPageWebDefaults().setString(name, kPreLoginUserNameKey);
        loginPageWebDefaults().synchronize();
    }
}

void OrvLoginViewController::webViewDidFinishLoad(platform::WebView& webView) {
    // Forgetting comes before filling; the other way round, the password just refused would be put
    // back into the form.
    forgetRefusedPassword(webView);
    fillRememberedCredentials(webView);
    checkArrival(webView);
}

void OrvLoginViewController::forgetRefusedPassword(platform::WebView& webView) {
    // The sign-on service answers a login it refuses with its form again; the name may stay.
    if (!loginSent_ || !isLoginFormPage(shownURL(webView))) return;
    loginSent_ = false;
    password_.reset();
    platform::Keychain::standard().removeItem(kPreLoginUserPSWItem, "");
}

void OrvLoginViewController::fillRememberedCredentials(platform::WebView& webView) {
    // The remembered login goes only into the sign-on host's own pages.
    if (!isSignOnPage(shownURL(webView))) return;
    // The name and password are filled independently, so after a refusal the form still shows the
    // name beside an empty password field.
    if (auto name = loginPageWebDefaults().stringForKey(kPreLoginUserNameKey)) {
        webView.stringByEvaluatingJavaScriptFromString(
            KibScriptString::assignValue("uname", *name));
    }
    if (auto secret = platform::Keychain::standard().item(kPreLoginUserPSWItem, "")) {
        webView.stringByEvaluatingJavaScriptFromString(
            KibScriptString::assignValue("pwd", *secret));
    }
}

void OrvLoginViewController::checkArrival(platform::WebView& webView) {
    // The query is ignored, so an arrival with parameters added to the loading address still
    // counts. Any other path or a trailing slash does not.
    if (loadingUrl_.empty() || withoutQuery(shownURL(webView)) != loadingUrl_) return;
    for (const auto& cookie : platform::net::CookieStorage::shared()->cookies()) {
        // When several cookies share a name, the last one in the list wins.
        if (cookie.name == "remoteuserid") userId_ = cookie.value;
        if (cookie.name == "remoteuser") userName_ = cookie.value;
        if (cookie.name == "session_key") sessionKey_ = cookie.value;
    }
    // The listener may replace this page as the window's root.
    auto keep = platform::sharedFrom(this);
    // The user id and session key are both required; a missing user name is passed on as empty
    // text.
    if (userId_ && sessionKey_) {
        loginSent_ = false;
        // A login posted from the keychain or made through the account module may leave nothing in
        // password_, and the stored item then stays as it is.
        if (password_ && !password_->empty()) {
            platform::Keychain::standard().setItem(kPreLoginUserPSWItem, "", *password_);
        }
        auto session = OrvUserDefault::sharedUserDefault();
        // The session is in place before the listener is called, so whatever the listener starts
        // can already use it.
        session->setSessionKey(*sessionKey_);
        session->setUserId(*userId_);
        loginPageWebDefaults().synchronize();
        if (auto listener = delegate()) {
            listener->loginViewController(*this, *userId_, userName_.value_or(""), password_);
        }
    }
    storeLoginCookies();
}

void OrvLoginViewController::storeLoginCookies() {
    // The list holds the gateway's session key: the keychain keeps it, with each cookie's own
    // domain, path and flags.
    const auto cookies = platform::net::CookieStorage::shared()->cookies();
    const bool signedOn = std::any_of(cookies.begin(), cookies.end(), [](const auto& cookie) {
        return cookie.name == "session_key" && !cookie.value.empty();
    });
    // A list that is already stored is kept; viewDidLoad removes the old one, so the first
    // signed-on arrival after it writes the new one.
    if (!signedOn || !KibLoginCookies::isEmpty()) return;
    KibLoginCookies::store(cookies, loadingUrl_);
}
