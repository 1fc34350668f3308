#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/web/ScriptHost.h"
#include "platform/web/WebError.h"
#include "platform/web/WebPage.h"

namespace platform {

namespace net {
class HTTPClient;
}

// What a web view is told by its loader, and asked. Every call comes on the main run loop,
// never from inside the call that started the navigation.
class WebPageLoaderClient {
  public:
    virtual ~WebPageLoaderClient() = default;
    // Whether the navigation may go ahead; `decide` may be called later, once (later calls are
    // ignored).
    virtual void decidePolicy(const WebNavigation& navigation,
                              std::function<void(bool allow)> decide) = 0;
    virtual void loadStarted(const WebNavigation& navigation) = 0;
    // The new page has replaced the old one (scripts now see it).
    virtual void loadCommitted(const WebNavigation& navigation) {}
    virtual void loadFinished(const WebNavigation& navigation) = 0;
    virtual void loadFailed(const WebNavigation& navigation, const WebError& error) = 0;
    virtual void progressChanged(double progress) {}
    // A secure address's server is about to be trusted: `proceed` false cancels the load.
    // Verification of the server's certificate is on whatever the answer.
    virtual void authenticate(const WebNavigation& navigation, const std::string& host,
                              std::function<void(bool proceed)> answer) {
        answer(true);
    }
    virtual void scriptAlert(const std::string& message) {}
    // A script's confirm and prompt: the answer is needed at once (false and none without one).
    virtual bool scriptConfirm(const std::string& message) { return false; }
    virtual std::optional<std::string> scriptPrompt(const std::string& message,
                                                    const std::string& value) {
        return std::nullopt;
    }
    // A page shown has its script context, before its scripts run.
    virtual void scriptContextCreated(const std::shared_ptr<ScriptContext>& context) {}
    virtual void scriptTitleChanged() {}
};

// The loading machinery both web views share: navigations asked through the client's policy
// question, then loaded while the page being left stays loaded (so the client's start call and
// the scripts it evaluates still see that page); http and https through the web views' HTTP
// client with the shared cookie storage, redirects asked about hop by hop, files only inside
// the app's own folders, HTML strings, "about:" pages; the history of pages; forms submitted
// and links followed as navigations; the page's scripts run by the script host (switched off, the
// page's own scripts do not run, while the app's evaluations still do). A load finishes once
// the page's scripts have run.
//
// A new navigation that goes ahead while another load runs ends that load with -999. A load
// that has not finished after its request's time-out (on the main run loop's clock) fails with
// -1001. Main thread only.
class WebPageLoader {
  public:
    explicit WebPageLoader(WebPageLoaderClient& client);
    ~WebPageLoader();
    WebPageLoader(const WebPageLoader&) = delete;
    WebPageLoader& operator=(const WebPageLoader&) = delete;

    // The one HTTP client of every web view, made on first use; SharedInstances::resetAll()
    // drops it.
    static std::shared_ptr<net::HTTPClient> httpClient();

    // Each gives the navigation's identifier, which the client's calls carry.
    long load(WebNavigation navigation);
    long loadRequest(const URLRequest& request, WebNavigationKind kind = WebNavigationKind::Other);
    long loadHTMLString(const std::string& html, const std::string& baseURL);
    void stopLoading();
    long reload();
    bool canGoBack() const;
    bool canGoForward() const;
    long goBack();
    long goForward();
    bool isLoading() const;

    // The page on show (null before the first load finishes) and its address ("" then).
    std::shared_ptr<WebPage> page() const;
    std::string currentURL() const;
    HTMLDocument* document() const;
    const std::vector<std::shared_ptr<WebPage>>& history() const;
    long historyIndex() const;

    // A person's actions on the page: the page's click (and submit) handlers first, then, unless
    // one prevented it, what the element does.
    bool submitForm(HTMLElement& form, const HTMLElement* submitter);
    bool followLink(HTMLElement& anchor);
    void activate(HTMLElement& element);
    bool scriptsEnabled() const;
    void setScriptsEnabled(bool enabled);
    ScriptHost& scriptHost();
    ScriptOutcome evaluate(const std::string& script);

    // Test hooks: every request sent to a server or a file, in order.
    const std::vector<URLRequest>& sentRequests() const;

  private:
    struct Core;
    std::shared_ptr<Core> core_;
};

}  // namespace platform
