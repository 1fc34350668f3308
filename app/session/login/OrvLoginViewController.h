#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/session/login/OrvLoginViewControllerDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"
#include "platform/web/URLRequest.h"
#include "platform/web/WebView.h"

namespace platform::net {
class HTTPOperation;
class URLConnection;
struct HTTPError;
struct HTTPResponse;
}  // namespace platform::net

// The page through which every user signs in: the organisation's single sign-on page in a web
// view. It remembers what was typed there, can post it again on the next visit, and knows a
// completed sign-on by the web view's arrival at the gateway session address, whose cookies carry
// the user and the session key. A user whose last login went through the account module signs
// in again with the stored refresh token instead, without any page.
//
// The remembered name and password are read from, and filled into, pages of the sign-on host
// only; the password lives in the keychain. A password is remembered only once the sign-on
// service took it: one it refused is forgotten, so no start ever posts it again.
class OrvLoginViewController : public platform::ViewController, public platform::WebViewDelegate {
  public:
    // The stored values the page shares with the rest of the app.
    static constexpr const char* kPreLoginUserNameKey = "preLoginUserName";
    static constexpr const char* kPreLoginUserPSWItem = "preLoginUserPSW";
    // Where an earlier build kept the sign-on cookies in the user defaults; now only removed
    // (they live in the keychain, see KibLoginCookies).
    static constexpr const char* kLoginCookiesKey = "LoginCookies";
    static constexpr const char* kLatestLoginTovraKey = "LatestLoginTovra";
    static constexpr const char* kTovraResultKey = "TovraResult";
    static constexpr const char* kTovraOpenIdKey = "TovraOpenId";
    // The one cookie that outlives the page's set-up.
    static constexpr const char* kKeptCookieName = "open-casid";

    static constexpr const char* kProbeFailedTitle = "页面加载失败，请检查网络后重试";
    static constexpr const char* kProbeFailedButton = "确定";

    ~OrvLoginViewController() override;

    // The signed-in user changed the password in the app: a remembered password is replaced by
    // the new one, so that no later start posts the old one.
    static void passwordChanged(const std::string& password);

    // Opened by a logout: the remembered password is forgotten and nothing is posted again.
    bool isLogout() const { return isLogout_; }
    void setIsLogout(bool isLogout);

    // Stores both addresses and starts a login at once.
    void setLoginUrl_loadingUrl(const std::string& loginUrl, const std::string& loadingUrl);
    void setLoginUrl(const std::string& loginUrl);
    void setLoadingUrl(const std::string& loadingUrl);
    const std::string& loginUrl() const { return loginUrl_; }
    const std::string& loadingUrl() const { return loadingUrl_; }

    std::shared_ptr<OrvLoginViewControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<OrvLoginViewControllerDelegate> delegate) {
        delegate_ = std::move(delegate);
    }

    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    bool shouldAutorotate() const override { return false; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::interface_orientation_mask::Portrait;
    }

    // Loads the sign-on page (with the extra query text), the partner's binding address, or the
    // re-post of the remembered name and password.
    void loadLocalHtmlWithPara(const std::optional<std::string>& para);

    bool webView_shouldStartLoadWithRequest(
        platform::WebView& webView, const platform::URLRequest& request,
        platform::WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override {}

    // The probe's ends: an answer of any status, or none at all.
    void connection_didReceiveResponse(const platform::net::HTTPResponse& response);
    // A server the platform's default trust evaluation refuses is a failure; the probe answers
    // no challenge of its own.
    void connection_didFailWithError(const platform::net::HTTPError& error);

    // The account module's road: its login pages, the signed sign-on with a result, and the
    // silent sign-on with the stored refresh token.
    void loginWithCellular();
    void TovraLoginSuccess(const nlohmann::ordered_json& result);
    void refreshTovraToken();

    // What a navigation to `url` makes the page do, by the first rule that matches.
    enum class Navigation { RestartLogin, CellularLogin, WeakPasswordReset, RefreshToken, Allow };
    static Navigation navigationFor(const std::string& url, bool latestLoginTovra,
                                    bool resetedPassword);

    bool resetedPassword() const { return resetedPassword_; }
    void setResetedPassword(bool reseted) { resetedPassword_ = reseted; }
    const std::shared_ptr<platform::net::URLConnection>& redirectConnection() const {
        return redirectConnection_;
    }
    const std::optional<platform::URLRequest>& redirectRequest() const { return redirectRequest_; }
    const std::optional<std::string>& userName() const { return userName_; }
    const std::optional<std::string>& userId() const { return userId_; }
    const std::optional<std::string>& sessionKey() const { return sessionKey_; }
    const std::optional<std::string>& password() const { return password_; }
    // The web view, made with the page's view (loaded here when it is not yet).
    std::shared_ptr<platform::WebView> loginWebView();

  protected:
    // Page finished, in parts: a refused login noticed, the remembered name and password put
    // back into the sign-on page's form, and the arrival check at the loading address.
    void forgetRefusedPassword(platform::WebView& webView);
    void fillRememberedCredentials(platform::WebView& webView);
    void checkArrival(platform::WebView& webView);
    // True for an address of the sign-on host (the login address's scheme, host and port).
    bool isSignOnPage(const std::string& url) const;
    // True for the login address itself, whatever its query: the form's page, and where the
    // sign-on service answers a refused login.
    bool isLoginFormPage(const std::string& url) const;

    bool isLogout_ = false;
    std::string loginUrl_;
    std::string loadingUrl_;
    platform::WeakRef<OrvLoginViewControllerDelegate> delegate_;

  private:
    void startProbe();
    // The sign-on page after the silent road could not be taken or failed: the road is given
    // up for this and later starts, and the login starts as a first one does.
    void fallBackToSignOn();
    void storeTovraResult(const nlohmann::ordered_json& result);
    void rememberFormValues(platform::WebView& webView);
    void storeLoginCookies();

    bool resetedPassword_ = false;
    std::shared_ptr<platform::net::URLConnection> redirectConnection_;
    std::optional<platform::URLRequest> redirectRequest_;
    std::optional<std::string> userName_;
    std::optional<std::string> userId_;
    std::optional<std::string> sessionKey_;
    std::optional<std::string> password_;
    // A login left for the sign-on service (the form sent, or the remembered login posted
    // again) and not answered yet.
    bool loginSent_ = false;
    std::shared_ptr<platform::WebView> loginWebView_;
    std::shared_ptr<platform::net::HTTPOperation> refreshOperation_;
};
