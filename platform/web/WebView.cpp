/*
 * Passes the older web view's calls to the loader it inherits and turns the loader's navigation
 * callbacks into delegate calls. Each path that can run a listener or a script first takes a
 * strong reference to the view, so the view outlives the call even if that code drops its last
 * owner.
 */
#include "platform/web/WebView.h"

namespace platform {

WebView::WebView(const Rect& frame) : WebContentView(frame) {}

void WebView::loadRequest(const URLRequest& request) {
    loader().loadRequest(request);
}

void WebView::loadHTMLString(const std::string& html, const std::string& baseURL) {
    loader().loadHTMLString(html, baseURL);
}

std::optional<URLRequest> WebView::request() const {
    auto page = loader().page();
    if (!page) return std::nullopt;
    // Working on a copy lets the answer carry the page's address while the page's own request
    // keeps the one it was made with.
    URLRequest shown = page->request;
    shown.URL = page->URL;
    return shown;
}

std::string WebView::stringByEvaluatingJavaScriptFromString(const std::string& script) {
    auto keep = sharedFrom(this);
    const ScriptOutcome outcome = loader().evaluate(script);
    return outcome.exception ? "" : outcome.value.evaluationText();
}

void WebView::decidePolicy(const WebNavigation& navigation, std::function<void(bool)> decide) {
    auto keep = sharedFrom(this);
    bool allow = true;
    if (auto listener = delegate()) {
        allow = listener->webView_shouldStartLoadWithRequest(
            *this, navigation.request, static_cast<WebViewNavigationType>(navigation.kind));
    }
    // The answer is recorded before decide runs, so the record is in place when the load goes on
    // or is refused. Without a listener the recorded answer is true.
    recordDecision(navigation, static_cast<int>(navigation.kind), allow);
    decide(allow);
}

void WebView::loadStarted(const WebNavigation&) {
    auto keep = sharedFrom(this);
    if (auto listener = delegate()) listener->webViewDidStartLoad(*this);
}

void WebView::loadFinished(const WebNavigation&) {
    auto keep = sharedFrom(this);
    if (auto listener = delegate()) listener->webViewDidFinishLoad(*this);
}

void WebView::loadFailed(const WebNavigation&, const WebError& error) {
    auto keep = sharedFrom(this);
    if (auto listener = delegate()) listener->webView_didFailLoadWithError(*this, error);
}

}  // namespace platform
