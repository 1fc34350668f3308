#pragma once

#include <functional>
#include <string>

#include "app/framework/web/ZoneHomePageImgViewController.h"

// The app-wide web page for an owner that wants to follow it: told the address of every
// navigation (whatever the page decided) and each finished load, and able to remove the share
// button.
class WyxKibWebViewController : public ZoneHomePageImgViewController {
  public:
    static constexpr const char* kClassName = "WyxKibWebViewController";

    using DecideToLoad = std::function<void(const std::string& address)>;
    using DidFinishLoad = std::function<void(platform::WKWebView& webView)>;

    void hideShareBtn();
    void setDecideToLoad(DecideToLoad callback) { decideToLoad_ = std::move(callback); }
    const DecideToLoad& decideToLoad() const { return decideToLoad_; }
    void setDidFinishLoad(DidFinishLoad callback) { didFinishLoad_ = std::move(callback); }
    const DidFinishLoad& didFinishLoad() const { return didFinishLoad_; }

    void webView_decidePolicyForNavigationAction(
        platform::WKWebView& webView, const platform::WKNavigationAction& action,
        std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) override;
    void webView_didFinishNavigation(platform::WKWebView& webView,
                                     const platform::WKNavigation* navigation) override;

  private:
    DecideToLoad decideToLoad_;
    DidFinishLoad didFinishLoad_;
};
