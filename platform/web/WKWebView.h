#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Observable.h"
#include "platform/ui/WeakRef.h"
#include "platform/web/WebContentView.h"

namespace platform {

class WKWebView;

enum class WKNavigationType {
    LinkActivated = 0,
    FormSubmitted = 1,
    BackForward = 2,
    Reload = 3,
    FormResubmitted = 4,
    Other = -1,
};

enum class WKNavigationActionPolicy { Cancel = 0, Allow = 1 };

struct WKFrameInfo {
    bool mainFrame = true;
    URLRequest request;
    bool isMainFrame() const { return mainFrame; }
};

// A navigation the view asks its delegate about: the request with its header fields, its
// kind, and the frame it is to show in (none for a link that opens a new window).
struct WKNavigationAction {
    URLRequest request;
    WKNavigationType navigationType = WKNavigationType::Other;
    std::optional<WKFrameInfo> targetFrame;
    WKFrameInfo sourceFrame;
};

// One navigation, as the delegate calls name it.
struct WKNavigation {
    long identifier = 0;
};

struct URLProtectionSpace {
    std::string host;
    long port = 443;
    std::string protocol = "https";
    std::string authenticationMethod = "NSURLAuthenticationMethodServerTrust";
};

struct URLAuthenticationChallenge {
    URLProtectionSpace protectionSpace;
    long previousFailureCount = 0;
};

enum class URLSessionAuthChallengeDisposition {
    UseCredential = 0,
    PerformDefaultHandling = 1,
    CancelAuthenticationChallenge = 2,
    RejectProtectionSpace = 3,
};

// The newer view's navigation listener; every method is optional and one not overridden gives
// the platform's answer (allow; default handling of a challenge).
class WKNavigationDelegate {
  public:
    virtual ~WKNavigationDelegate() = default;
    virtual void webView_decidePolicyForNavigationAction(
        WKWebView& webView, const WKNavigationAction& action,
        std::function<void(WKNavigationActionPolicy)> decisionHandler) {
        decisionHandler(WKNavigationActionPolicy::Allow);
    }
    virtual void webView_didStartProvisionalNavigation(WKWebView& webView,
                                                       const WKNavigation* navigation) {}
    virtual void webView_didCommitNavigation(WKWebView& webView, const WKNavigation* navigation) {}
    virtual void webView_didFinishNavigation(WKWebView& webView, const WKNavigation* navigation) {}
    virtual void webView_didFailProvisionalNavigation(WKWebView& webView,
                                                      const WKNavigation* navigation,
                                                      const WebError& error) {}
    virtual void webView_didFailNavigation(WKWebView& webView, const WKNavigation* navigation,
                                           const WebError& error) {}
    virtual void webView_didReceiveAuthenticationChallenge(
        WKWebView& webView, const URLAuthenticationChallenge& challenge,
        std::function<void(URLSessionAuthChallengeDisposition)> completionHandler) {
        completionHandler(URLSessionAuthChallengeDisposition::PerformDefaultHandling);
    }
};

// The newer view's page-interface listener: a script's alert, confirm and prompt panels.
// Without a listener (or one that does not override them) a panel is dismissed at once, as on
// the platform. The page's script waits for no one here: a confirm or prompt takes the answer
// given before the call returns, else false or none.
class WKUIDelegate {
  public:
    virtual ~WKUIDelegate() = default;
    virtual void webView_runJavaScriptAlertPanelWithMessage(
        WKWebView& webView, const std::string& message, const WKFrameInfo& frame,
        std::function<void()> completionHandler) {
        completionHandler();
    }
    virtual void webView_runJavaScriptConfirmPanelWithMessage(
        WKWebView& webView, const std::string& message, const WKFrameInfo& frame,
        std::function<void(bool)> completionHandler) {
        completionHandler(false);
    }
    virtual void webView_runJavaScriptTextInputPanelWithPrompt(
        WKWebView& webView, const std::string& prompt, const std::string& defaultText,
        const WKFrameInfo& frame,
        std::function<void(const std::optional<std::string>&)> completionHandler) {
        completionHandler(std::nullopt);
    }
};

struct WKPreferences {
    bool javaScriptEnabled = true;
};

struct WKWebViewConfiguration {
    WKPreferences preferences;
};

// The newer web view: navigation questions answered later through a decision handler, with
// the request, its header fields and the target frame; asynchronous script evaluation whose
// completions come on the main run loop in call order; the estimated progress and the title as
// observable values. A navigation allowed with no target frame opens no new window here, so it
// loads nothing (a page that wants it in place clears its links' targets). Challenges of secure
// servers go to the delegate; whatever it answers, the server's certificate is verified (a
// cancelled challenge cancels the load). The configuration's preference turns the pages' own
// scripts off (see ScriptHost).
class WKWebView : public WebContentView {
  public:
    using JavaScriptCompletion = std::function<void(const std::optional<ScriptValue>& result,
                                                    const std::optional<WebError>& error)>;

    explicit WKWebView(const Rect& frame = {}, WKWebViewConfiguration configuration = {});

    std::shared_ptr<WKNavigationDelegate> navigationDelegate() const {
        return navigationDelegate_.lock();
    }
    void setNavigationDelegate(WeakRef<WKNavigationDelegate> delegate) {
        navigationDelegate_ = std::move(delegate);
    }
    std::shared_ptr<WKUIDelegate> UIDelegate() const { return uiDelegate_.lock(); }
    void setUIDelegate(WeakRef<WKUIDelegate> delegate) { uiDelegate_ = std::move(delegate); }
    const WKWebViewConfiguration& configuration() const { return configuration_; }

    std::shared_ptr<WKNavigation> loadRequest(const URLRequest& request);
    std::shared_ptr<WKNavigation> loadHTMLString(const std::string& html,
                                                 const std::string& baseURL);
    void stopLoading() { loader().stopLoading(); }
    std::shared_ptr<WKNavigation> reload();
    bool canGoBack() const { return loader().canGoBack(); }
    bool canGoForward() const { return loader().canGoForward(); }
    std::shared_ptr<WKNavigation> goBack();
    std::shared_ptr<WKNavigation> goForward();
    bool isLoading() const { return loader().isLoading(); }
    // The shown page's address ("" before one).
    std::string URL() const { return loader().currentURL(); }

    const std::string& title() const { return title_.get(); }
    Observable<std::string>& titleObservable() { return title_; }
    double estimatedProgress() const { return progress_.get(); }
    Observable<double>& estimatedProgressObservable() { return progress_; }

    // Evaluated in the page shown when its turn comes; the completion gets the value (none for
    // undefined), or an error when the script raised or its value is a page object.
    void evaluateJavaScript(const std::string& script, JavaScriptCompletion completion);

  private:
    void decidePolicy(const WebNavigation& navigation,
                      std::function<void(bool allow)> decide) override;
    void loadStarted(const WebNavigation& navigation) override;
    void loadCommitted(const WebNavigation& navigation) override;
    void loadFinished(const WebNavigation& navigation) override;
    void loadFailed(const WebNavigation& navigation, const WebError& error) override;
    void progressChanged(double progress) override;
    void authenticate(const WebNavigation& navigation, const std::string& host,
                      std::function<void(bool proceed)> answer) override;
    void scriptAlert(const std::string& message) override;
    bool scriptConfirm(const std::string& message) override;
    std::optional<std::string> scriptPrompt(const std::string& message,
                                            const std::string& value) override;
    void scriptTitleChanged() override { updateTitle(); }
    WKFrameInfo shownFrame() const;

    std::shared_ptr<WKNavigation> navigationFor(long identifier);
    void forget(long identifier) { navigations_.erase(identifier); }
    void updateTitle();

    WKWebViewConfiguration configuration_;
    WeakRef<WKNavigationDelegate> navigationDelegate_;
    WeakRef<WKUIDelegate> uiDelegate_;
    Observable<std::string> title_;
    Observable<double> progress_{0.0};
    std::map<long, std::shared_ptr<WKNavigation>> navigations_;
    std::map<long, bool> committed_;
};

}  // namespace platform
