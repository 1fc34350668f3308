#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/core/TovraResponseBlock.h"
#include "account/pages/TovraJsBridge.h"
#include "account/pages/TovraPageProgress.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebView.h"

namespace platform {
class ProgressView;
}

// The signed-in user's own page on the account service, the "my page": the service's page in a
// web view with the user's cookies, its script bridge "JSKitOnClient" over "jscall" frames, and
// the ends the page asks for (close, sign-out, another account type) or a back-swipe makes. Only
// the module's package files, the page's own host and trusted hosts are loaded and answered.
// The cookie store is cleared of the module's own cookies, never of the app's.
class TovraAuthUserViewController : public platform::ViewController,
                                    public platform::WebViewDelegate,
                                    public platform::GestureRecognizerDelegate,
                                    public TovraJsBridgeTarget {
  public:
    using Json = nlohmann::json;
    static constexpr int kOtherLogin = -7003;
    static constexpr int kLeave = -7002;
    static constexpr int kSignOut = -7001;
    static constexpr int kClose = -5001;
    static constexpr double kPageTimeout = 60;

    // The page of the kind (0, the my page) with the cookie list; none for another kind.
    static std::shared_ptr<TovraAuthUserViewController> openMyPage(const Json& cookies, int type);
    static std::shared_ptr<TovraAuthUserViewController> openMyPage(const Json& cookies);
    static std::shared_ptr<TovraAuthUserViewController> openCommon(const Json& cookies,
                                                                   const std::string& url,
                                                                   const std::string& title);
    // The my page's address: the service's web host, "/sdk/wap/index.do".
    static std::string myPageAddress();

    TovraAuthUserViewController();
    ~TovraAuthUserViewController() override;

    void setBlock(TovraResponseBlock block) { block_ = std::move(block); }
    const std::string& requestPage() const { return requestPage_; }
    void setRequestPage(std::string page) { requestPage_ = std::move(page); }
    const std::string& currentPage() const { return currentPage_; }
    const Json& cookies() const { return cookies_; }
    void setCookies(Json cookies) { cookies_ = std::move(cookies); }
    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ProgressView>& progressViewIndicator() const { return bar_; }
    const std::shared_ptr<TovraJsBridge>& bridge() const { return bridge_; }
    bool gestureReurned() const { return gestureReurned_; }
    double progress() const { return progress_ ? progress_->progress() : 0; }

    void viewDidLoad() override;

    // The page's script methods: the first argument, a JSON text (or object).
    const MethodTable& scriptMethods() const override;
    void methodWithJsonPara(const Json& argument);
    void loginOut(const Json& argument);
    void myPageColse(const Json& argument);
    bool isStartPage() const;
    void handleGesture(platform::GestureRecognizer& recognizer);

    bool webView_shouldStartLoadWithRequest(platform::WebView& webView,
                                            const platform::URLRequest& request,
                                            platform::WebViewNavigationType type) override;
    void webViewDidStartLoad(platform::WebView& webView) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override;
    bool gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) override;

  private:
    void makeWebView();
    void makeProgressView();
    void startRequest();
    bool isAllowed(const std::string& address) const;
    void report(const std::optional<Json>& result, const std::optional<TovraError>& error);
    void runJavaScriptClose(bool clearFirst);
    void runJavaScriptLogout();
    void dismissWith(std::int64_t code);
    void clearData();

    TovraResponseBlock block_;
    std::string requestPage_;
    std::string currentPage_;
    Json cookies_ = Json::array();
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ProgressView> bar_;
    std::unique_ptr<TovraPageProgress> progress_;
    std::shared_ptr<TovraJsBridge> bridge_;
    bool gestureReurned_ = false;
    bool ended_ = false;
    mutable MethodTable methods_;
};
