#pragma once

#include <memory>
#include <string>

#include "app/session/login/OrvLoginViewController.h"

namespace platform {
class View;
}

// The login page for a user handed over with a login name and password: a white loading cover
// hides the web view while the sign-on pages load, and the sign-on service's login form is
// filled with the given name and password and sent once, when its page has loaded. A completed
// sign-on reaches the listener as on the plain login page; a refused one leaves the form and
// the service's message in sight.
class KibAutoLoginViewController : public OrvLoginViewController {
  public:
    static constexpr const char* kLoadingText = "加载中...";

    // The cover, made and added to the page's view on first use.
    const std::shared_ptr<platform::View>& loadingView();

    void viewWillAppear(bool animated) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override;

    const std::string& loginName() const { return loginName_; }
    void setLoginName(std::string loginName) { loginName_ = std::move(loginName); }
    // The given password (password() is the one read from the sign-on form, as on every login
    // page).
    const std::string& autoLoginPassword() const { return givenPassword_; }
    void setPassword(std::string password) { givenPassword_ = std::move(password); }

  private:
    std::string loginName_;
    std::string givenPassword_;
    // The given login went out once; a refusal is not answered with the same login again.
    bool formSent_ = false;
    std::shared_ptr<platform::View> loadingView_;
};
