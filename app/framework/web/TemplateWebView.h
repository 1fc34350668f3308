#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"
#include "platform/web/URLRequest.h"
#include "platform/web/WebView.h"

namespace platform {
class ActivityIndicatorView;
namespace net {
class URLConnection;
struct HTTPError;
}  // namespace net
}  // namespace platform

// The owner of a TemplateWebView; both operations are optional.
class TemplateWebViewDelegate {
  public:
    virtual ~TemplateWebViewDelegate() = default;
    // False refuses the load; a listener that does not answer lets every load go.
    virtual bool templateWebViewShouldStartLoadWithRequest(
        const platform::URLRequest& request, platform::WebViewNavigationType navigationType) {
        return true;
    }
    virtual void TemplateWebViewDidFinishedLoad(platform::WebView& webView) {}
};

// A view around the older web view that first probes a page's address, then stores the
// signed-in user's login cookies for the address and its site root (only for the organisation's
// own hosts), then loads the page. A probe that gets no answer leaves the view empty. Links
// followed inside the page are not probed again. Main thread only.
class TemplateWebView : public platform::View, public platform::WebViewDelegate {
  public:
    explicit TemplateWebView(const platform::Rect& frame = {});
    ~TemplateWebView() override;

    // Replaces any probe and pending request of an earlier call.
    void webViewLoadRequest(const platform::URLRequest& request);

    bool webView_shouldStartLoadWithRequest(
        platform::WebView& webView, const platform::URLRequest& request,
        platform::WebViewNavigationType navigationType) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;

    // The probe's ends: no answer at all, or an answer (of any status).
    void connection_didFailWithError(const platform::net::HTTPError& error);
    void connection_didReceiveResponse();

    // "scheme://host[:port]" of an address, from its first two path components; none when the
    // address has fewer (no host).
    static std::optional<std::string> siteRootOf(const std::string& url);

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    std::shared_ptr<TemplateWebViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(platform::WeakRef<TemplateWebViewDelegate> delegate) {
        delegate_ = std::move(delegate);
    }
    const platform::net::URLConnection* redirectConnection() const {
        return redirectConnection_.get();
    }
    const std::optional<platform::URLRequest>& redirectRequest() const { return redirectRequest_; }
    const std::shared_ptr<platform::ActivityIndicatorView>& activityView() const {
        return activityView_;
    }

  private:
    void cancelProbe();

    std::shared_ptr<platform::WebView> webView_;
    platform::WeakRef<TemplateWebViewDelegate> delegate_;
    std::unique_ptr<platform::net::URLConnection> redirectConnection_;
    std::optional<platform::URLRequest> redirectRequest_;
    std::shared_ptr<platform::ActivityIndicatorView> activityView_;
};
