#pragma once

#include <memory>
#include <string>

#include "account/core/TovraResponseBlock.h"
#include "account/pages/TovraPageProgress.h"
#include "account/pages/TovraWebNativeObject.h"
#include "account/pages/TovraWebNativeObjectDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/web/URLRequest.h"
#include "platform/web/WebScriptContextDelegate.h"
#include "platform/web/WebView.h"

namespace platform {
class ProgressView;
class ScriptContext;
}  // namespace platform

// The account service's QR pre-login page for a scanned code: the signed request in a web
// view, the bridge "JSKitOnClient" for the page's two calls (its start data and its outcome),
// the built-in error page on any failed load. The outcome goes to the block once the page has
// been dismissed. Only the module's package files, the service's own host and trusted hosts are
// loaded; only they get the bridge.
class TovraQRLoginViewController : public platform::ViewController,
                                   public platform::WebViewDelegate,
                                   public platform::WebScriptContextDelegate,
                                   public TovraWebNativeObjectDelegate {
  public:
    static constexpr const char* kTag = "TovraQRLoginVIewController.return";

    void setRequest(platform::URLRequest request) { request_ = std::move(request); }
    const platform::URLRequest& request() const { return request_; }
    void setBlock(TovraResponseBlock block) { block_ = std::move(block); }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ProgressView>& progressViewIndicator() const { return bar_; }
    bool progressRunning() const { return progress_ && progress_->isRunning(); }

    void viewDidLoad() override;

    Text getClientInitData() override;
    Text methodWithJsonPara(const Text& json) override;

    bool webView_shouldStartLoadWithRequest(platform::WebView& webView,
                                            const platform::URLRequest& request,
                                            platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override;
    void webView_didCreateJavaScriptContext(
        platform::WebContentView& webView,
        const std::shared_ptr<platform::ScriptContext>& context) override;

    // A page the QR page may show: a file of the module's packages, the service's own host or a
    // trusted host.
    static bool isTrustedPage(const std::string& address);

  private:
    void finish(const Text& json);

    platform::URLRequest request_;
    TovraResponseBlock block_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ProgressView> bar_;
    std::unique_ptr<TovraPageProgress> progress_;
    std::shared_ptr<TovraWebNativeObject> nativeObject_;
    std::weak_ptr<platform::ScriptContext> jsContext_;
    bool ended_ = false;
};
