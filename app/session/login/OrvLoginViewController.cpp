/*
 * Runs the sign-on page from its set-up to its teardown and starts each login. Once both addresses
 * are known, a login begins either with the account module's refresh or with a probe of the
 * loading address. An answer to the probe leads to loadLocalHtmlWithPara, which chooses between
 * the plain sign-on page, a partner's binding address and a re-post of the remembered login.
 * Creating the view clears old cookies and cached pages before the web view exists, and leaving
 * the page cancels what is still running and drops the web view and the session values.
 */
#include "app/session/login/OrvLoginViewController.h"

#include "app/session/cookies/KibLoginCookies.h"

#include "account/Tovra.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/login/KibLoginSettings.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/PercentEscapeSet.h"
#include "platform/foundation/URLEscaping.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/HTTPError.h"
#include "platform/net/HTTPOperation.h"
#include "platform/net/HTTPResponse.h"
#include "platform/net/URLConnection.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/web/WebPageLoader.h"
#include "platform/web/WebResponseCache.h"

namespace {

platform::UserDefaults& loginPageDefaults() {
    return platform::UserDefaults::standard();
}

// Escaped for a query value: what may not stand in an address, and ":" and "/" as well.
std::string queryEscaped(const std::string& text) {
    return platform::URLEscaping::escape(text,
                                         platform::PercentEscapeSet::legacyURL().escaping(":/"));
}

std::string formEscaped(const std::string& text) {
    // This is applied to each form value by itself, so the "&" and "=" that part the fields stay
    // as they are.
    return platform::URLEscaping::escape(text, platform::PercentEscapeSet::queryValue());
}

std::optional<std::string> nonEmpty(std::optional<std::string> text) {
    // A stored empty text counts as missing, so a login with an empty name or password is not
    // posted.
    if (text && text->empty()) return std::nullopt;
    return text;
}

}  // namespace

OrvLoginViewController::~OrvLoginViewController() {
    if (redirectConnection_) redirectConnection_->cancel();
    if (refreshOperation_) refreshOperation_->cancel();
}

void OrvLoginViewController::passwordChanged(const std::string& password) {
    auto& keychain = platform::Keychain::standard();
    // Only an item that already exists is replaced: a user whose password was not remembered does
    // not get it stored by changing it.
    if (password.empty() || !keychain.item(kPreLoginUserPSWItem, "")) return;
    keychain.setItem(kPreLoginUserPSWItem, "", password);
}

void OrvLoginViewController::setIsLogout(bool isLogout) {
    isLogout_ = isLogout;
    // Setting the flag back to false does not bring the password back; it has to be typed again.
    if (isLogout) platform::Keychain::standard().removeItem(kPreLoginUserPSWItem, "");
}

void OrvLoginViewController::setLoginUrl_loadingUrl(const std::string& loginUrl,
                                                    const std::string& loadingUrl) {
    loginUrl_ = loginUrl;
    loadingUrl_ = loadingUrl;
    // The silent way skips the probe. It comes back to startProbe through fallBackToSignOn when it
    // fails, and both addresses are stored by then.
    if (loginPageDefaults().boolForKey(kLatestLoginTovraKey)) {
        refreshTovraToken();
        return;
    }
    startProbe();
}

void OrvLoginViewController::setLoginUrl(const std::string& loginUrl) {
    loginUrl_ = loginUrl;
    // The two setters may be called in either order; the login starts with the one that completes
    // the pair. Later calls start it anew.
    if (!loadingUrl_.empty()) setLoginUrl_loadingUrl(loginUrl_, loadingUrl_);
}

void OrvLoginViewController::setLoadingUrl(const std::string& loadingUrl) {
    loadingUrl_ = loadingUrl;
    if (!loginUrl_.empty()) setLoginUrl_loadingUrl(loginUrl_, loadingUrl_);
}

void OrvLoginViewController::startProbe() {
    // An earlier probe is cancelled, since its late answer would load the sign-on page a second
    // time.
    if (redirectConnection_) redirectConnection_->cancel();
    platform::WeakRef<OrvLoginViewController> weak(this);
    redirectConnection_ = std::make_shared<platform::net::URLConnection>(
        platform::WebPageLoader::httpClient(), loadingUrl_,
        [weak](const platform::net::HTTPResponse& response) {
            if (auto self = weak.lock()) self->connection_didReceiveResponse(response);
        },
        [weak](const platform::net::HTTPError& error) {
            if (auto self = weak.lock()) self->connection_didFailWithError(error);
        });
    // The connection is stored before it starts, so the response handler finds it in the member
    // and can cancel it.
    redirectConnection_->start();
}

void OrvLoginViewController::connection_didReceiveResponse(const platform::net::HTTPResponse&) {
    loadLocalHtmlWithPara(std::nullopt);
    // The arrival of a response is all the probe needs to know, so the rest of the transfer is
    // dropped.
    if (redirectConnection_) redirectConnection_->cancel();
}

void OrvLoginViewController::connection_didFailWithError(const platform::net::HTTPError& error) {
    // Nothing is loaded after a failed probe, and no retry starts here; setting an address again
    // begins a new one.
    KIB_LOG_ERROR("login probe failed: " + error.localizedDescription);
    auto alert = std::make_shared<platform::AlertView>(kProbeFailedTitle, "", nullptr,
                                                       std::string(kProbeFailedButton));
    alert->show();
}

void OrvLoginViewController::viewDidLoad() {
    platform::ViewController::viewDidLoad();
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyle::Default,
                                                                 true);
    Tovra::initWithSelfKey(KibLoginSettings::clientKey(), KibLoginSettings::clientSecret(),
                           KibLoginSettings::kAppName);
    // The list lives in the keychain; an earlier build kept it in the user defaults.
    KibLoginCookies::remove();
    loginPageDefaults().removeObjectForKey(kLoginCookiesKey);
    loginPageDefaults().synchronize();
    // The web views' one response cache: no sign-on page is ever shown from it again.
    platform::WebResponseCache::shared().removeAllCachedResponses();
    auto storage = platform::net::CookieStorage::shared();
    for (const auto& cookie : storage->cookies()) {
        // Cookies of the previous session would let the web view arrive as the old user, so all
        // but the kept one go before any page is loaded.
        if (cookie.name != kKeptCookieName) storage->deleteCookie(cookie);
    }
    storage->setCookieAcceptPolicy(platform::net::CookieAcceptPolicy::Always);
    // A web view that already exists is kept with its delegate rather than being added a second
    // time.
    if (!loginWebView_) {
        loginWebView_ = platform::make<platform::WebView>(view()->bounds());
        loginWebView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                           platform::autoresizing::FlexibleHeight);
        loginWebView_->setScalesPageToFit(true);
        loginWebView_->setDelegate(
            platform::WeakRef<platform::WebViewDelegate>(static_cast<WebViewDelegate*>(this)));
        view()->addSubview(loginWebView_);
    }
}

std::shared_ptr<platform::WebView> OrvLoginViewController::loginWebView() {
    // Asking for the view loads it if needed, which runs viewDidLoad and makes the web view. The
    // first call therefore also brings the cookie and cache clean-up with it.
    view();
    return loginWebView_;
}

void OrvLoginViewController::loadLocalHtmlWithPara(const std::optional<std::string>& para) {
    // With no extra text the address simply ends in "&". The login address appears twice: as the
    // page to open and, escaped, as the form's action.
    const std::string address = loginUrl_ + "?domain=velmar&service=" + queryEscaped(loadingUrl_) +
                                "&loginAction=" + queryEscaped(loginUrl_) + "&" + para.value_or("");
    redirectRequest_ = platform::URLRequest::requestWithURL(address);
    const auto thirdUid = CookieManager::getThirdUid();
    if (thirdUid) {
        CookieManager::deleteCookie(false);
        if (auto binding = CookieManager::getSSOURL(*thirdUid)) {
            // The binding address replaces the sign-on page when there is one; otherwise the plain
            // request made above stays.
            redirectRequest_ = platform::URLRequest::requestWithURL(*binding);
        }
    }
    // The web view is fetched before the stored values are read, so the set-up in viewDidLoad has
    // run by the time either request is loaded.
    auto webView = loginWebView();
    const auto name = nonEmpty(loginPageDefaults().stringForKey(kPreLoginUserNameKey));
    const auto secret = nonEmpty(platform::Keychain::standard().item(kPreLoginUserPSWItem, ""));
    // The re-post needs both stored values and gives way to a partner's user id and to a logout.
    // In those cases the request prepared above is loaded and the user signs on there.
    if (name && secret && !thirdUid && !isLogout_) {
        auto post = platform::URLRequest::requestWithURL(address);
        post.HTTPMethod = "POST";
        post.HTTPBody = "username=" + formEscaped(*name) + "&password=" + formEscaped(*secret) +
                        "&captcha=" + formEscaped(KibLoginSettings::captchaToken());
        post.setValue_forHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
        // Set before the load, so that if the service answers with its form again,
        // forgetRefusedPassword takes it as a refusal and removes the stored password.
        loginSent_ = true;
        webView->loadRequest(post);
        return;
    }
    webView->loadRequest(*redirectRequest_);
}

void OrvLoginViewController::viewWillDisappear(bool animated) {
    platform::ViewController::viewWillDisappear(animated);
    if (redirectConnection_) redirectConnection_->cancel();
    redirectConnection_.reset();
    if (refreshOperation_) refreshOperation_->cancel();
    refreshOperation_.reset();
    redirectRequest_.reset();
    if (loginWebView_) {
        // The delegate is detached first, so stopping the load does not call back into a page that
        // is being taken down.
        loginWebView_->setDelegate(nullptr);
        loginWebView_->stopLoading();
        loginWebView_->removeFromSuperview();
    }
    loginWebView_.reset();
    // The values of the finished sign-on are cleared, so a later arrival check cannot succeed with
    // an earlier user's id or session key.
    userId_.reset();
    userName_.reset();
    sessionKey_.reset();
}
