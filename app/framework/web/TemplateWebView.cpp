#include "app/framework/web/TemplateWebView.h"

#include "app/session/utility/Utility.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/HTTPOperation.h"
#include "platform/net/URLConnection.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Object.h"
#include "platform/web/WebPageLoader.h"

namespace {

constexpr double kIndicatorSide = 20;

// The probe sends what the page load will send: method, header fields and body.
std::shared_ptr<platform::net::HTTPOperation> probeFor(const platform::URLRequest& request) {
    auto client = platform::WebPageLoader::httpClient();
    auto operation = client->operation(request.URL, {}, request.HTTPMethod);
    for (const auto& [name, value] : request.allHTTPHeaderFields.fields()) {
        operation->setHeader(name, value);
    }
    if (!request.HTTPBody.empty()) {
        const auto type = request.allHTTPHeaderFields.find("Content-Type").value_or("");
        operation->setCustomBodyEncoder(
            [body = request.HTTPBody](const platform::net::HTTPParameters&) { return body; }, type);
    }
    operation->setTimeout(request.timeoutInterval);
    return operation;
}

}  // namespace

TemplateWebView::TemplateWebView(const platform::Rect& frame) : View(frame) {
    webView_ = platform::make<platform::WebView>(bounds());
    webView_->setDelegate(
        platform::WeakRef<platform::WebViewDelegate>(static_cast<WebViewDelegate*>(this)));
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleHeight);
    addSubview(webView_);
}

TemplateWebView::~TemplateWebView() {
    cancelProbe();
}

void TemplateWebView::cancelProbe() {
    if (redirectConnection_) redirectConnection_->cancel();
}

void TemplateWebView::webViewLoadRequest(const platform::URLRequest& request) {
    cancelProbe();
    redirectRequest_ = request;
    // The connection is the view's own, and its handlers never run once it is gone.
    redirectConnection_ = std::make_unique<platform::net::URLConnection>(
        platform::WebPageLoader::httpClient(), probeFor(request),
        [this](const platform::net::HTTPResponse&) { connection_didReceiveResponse(); },
        [this](const platform::net::HTTPError& error) { connection_didFailWithError(error); });
    redirectConnection_->start();
}

void TemplateWebView::connection_didFailWithError(const platform::net::HTTPError&) {}

void TemplateWebView::connection_didReceiveResponse() {
    cancelProbe();
    if (!redirectRequest_) return;
    const std::string& url = redirectRequest_->URL;
    if (auto root = siteRootOf(url)) {
        Utility::storeLoginCookiesForUrl(url);
        Utility::storeLoginCookiesForUrl(*root);
    }
    webView_->loadRequest(*redirectRequest_);
}

std::optional<std::string> TemplateWebView::siteRootOf(const std::string& url) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= url.size() && parts.size() < 2) {
        auto end = url.find('/', start);
        if (end == std::string::npos) end = url.size();
        if (end > start) parts.push_back(url.substr(start, end - start));
        start = end + 1;
    }
    if (parts.size() < 2) return std::nullopt;
    return parts[0] + "//" + parts[1];
}

bool TemplateWebView::webView_shouldStartLoadWithRequest(
    platform::WebView&, const platform::URLRequest& request,
    platform::WebViewNavigationType navigationType) {
    auto owner = delegate();
    return owner ? owner->templateWebViewShouldStartLoadWithRequest(request, navigationType) : true;
}

void TemplateWebView::webViewDidStartLoad(platform::WebView&) {
    if (!activityView_) {
        activityView_ = std::make_shared<platform::ActivityIndicatorView>(
            platform::ActivityIndicatorViewStyle::Gray);
        activityView_->setBounds({0, 0, kIndicatorSide, kIndicatorSide});
        activityView_->setCenter({bounds().width() / 2, bounds().height() / 2});
        addSubview(activityView_);
    }
    activityView_->startAnimating();
}

void TemplateWebView::webView_didFailLoadWithError(platform::WebView&, const platform::WebError&) {
    if (activityView_) activityView_->stopAnimating();
}

void TemplateWebView::webViewDidFinishLoad(platform::WebView& webView) {
    webView.setScalesPageToFit(true);
    if (auto owner = delegate()) owner->TemplateWebViewDidFinishedLoad(webView);
    if (activityView_) activityView_->stopAnimating();
}
