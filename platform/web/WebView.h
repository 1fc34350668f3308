#pragma once

#include <optional>
#include <string>

#include "platform/ui/WeakRef.h"
#include "platform/web/WebContentView.h"

namespace platform {

class WebView;

enum class WebViewNavigationType {
    LinkClicked = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = 5,
};

// The older web view's listener; every method is optional.
class WebViewDelegate {
  public:
    virtual ~WebViewDelegate() = default;
    // False refuses the load (nothing starts, nothing fails).
    virtual bool webView_shouldStartLoadWithRequest(WebView& webView, const URLRequest& request,
                                                    WebViewNavigationType navigationType) {
        return true;
    }
    virtual void webViewDidStartLoad(WebView& webView) {}
    virtual void webViewDidFinishLoad(WebView& webView) {}
    virtual void webView_didFailLoadWithError(WebView& webView, const WebError& error) {}
};

// The older web view: a delegate that answers each navigation at once, and script evaluation
// that hands back text at once. The delegate's questions and the start call come while the
// page being left is still shown, so a script evaluated in them reads that page's fields. A
// server's redirect is asked about too (as "other"); refusing it ends the load with
// WebKitErrorDomain 102. A page's own scripts run as ScriptHost says; a script's alert, confirm
// and prompt show nothing here (confirm answers false, prompt none).
class WebView : public WebContentView {
  public:
    explicit WebView(const Rect& frame = {});

    std::shared_ptr<WebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<WebViewDelegate> delegate) { delegate_ = std::move(delegate); }

    void loadRequest(const URLRequest& request);
    void loadHTMLString(const std::string& html, const std::string& baseURL);
    void stopLoading() { loader().stopLoading(); }
    void reload() { loader().reload(); }
    bool canGoBack() const { return loader().canGoBack(); }
    bool canGoForward() const { return loader().canGoForward(); }
    void goBack() { loader().goBack(); }
    void goForward() { loader().goForward(); }
    bool isLoading() const { return loader().isLoading(); }
    // The shown page's request, its address the one the page came from; none before a page.
    std::optional<URLRequest> request() const;

    // The script's value as text; "" for undefined, null, or a script that raised.
    std::string stringByEvaluatingJavaScriptFromString(const std::string& script);

    bool scalesPageToFit() const { return scalesPageToFit_; }
    void setScalesPageToFit(bool scales) { scalesPageToFit_ = scales; }

  private:
    void decidePolicy(const WebNavigation& navigation,
                      std::function<void(bool allow)> decide) override;
    void loadStarted(const WebNavigation& navigation) override;
    void loadFinished(const WebNavigation& navigation) override;
    void loadFailed(const WebNavigation& navigation, const WebError& error) override;

    WeakRef<WebViewDelegate> delegate_;
    bool scalesPageToFit_ = false;
};

}  // namespace platform
