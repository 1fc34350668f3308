#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/session/login/OrvLoginViewControllerDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

namespace platform {
class WebView;
}

// The page through which every user signs in: the organisation's single sign-on page in a web
// view. It remembers what was typed there, can post it again on the next visit, and knows a
// completed sign-on by the web view's arrival at the gateway session address, whose cookies carry
// the user and the session key.
class OrvLoginViewController : public platform::ViewController {
  public:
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

  protected:
    bool isLogout_ = false;
    std::string loginUrl_;
    std::string loadingUrl_;
    platform::WeakRef<OrvLoginViewControllerDelegate> delegate_;
};
