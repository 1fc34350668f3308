#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "account/TovraError.h"
#include "account/core/TovraSDKGetDeviceDataModel.h"
#include "account/pages/TovraSDKGatewayLoginModel.h"
#include "account/pages/TovraWebNativeObject.h"
#include "account/pages/TovraWebNativeObjectDelegate.h"
#include "platform/ui/ViewController.h"
#include "platform/web/WebScriptContextDelegate.h"
#include "platform/web/WebView.h"

class LoginConfigMode;

namespace platform {
class ProgressView;
class ScriptContext;
class Timer;
}  // namespace platform

// The account module's full-screen login page: one of the package's local pages ("login.html",
// "sms_login.html", "auto_login.html", "error.html") in a web view, its script bridge
// "JSKitOnClient", the mobile-network login model, and the end that hands the outcome to the
// module-wide callback and closes the page. Only pages of the built-in or the current
// downloaded package, and outside pages on trusted hosts, are loaded; only they get the bridge.
class TovraHTMLLoadViewController : public platform::ViewController,
                                    public platform::WebViewDelegate,
                                    public platform::WebScriptContextDelegate,
                                    public TovraWebNativeObjectDelegate,
                                    public TovraSDKGatewayLoginModelDelegate {
  public:
    using Json = nlohmann::json;
    static constexpr double kTickInterval = 0.8;
    static constexpr long kMostTicks = 38;
    static constexpr double kPageTimeout = 6;

    ~TovraHTMLLoadViewController() override;

    const std::string& fileName() const { return fileName_; }
    void setFileName(std::string fileName) { fileName_ = std::move(fileName); }
    bool presentModel() const { return presentModel_; }
    void setPresentModel(bool presentModel) { presentModel_ = presentModel; }
    const std::shared_ptr<const LoginConfigMode>& configMode() const { return config_; }
    void setConfigMode(std::shared_ptr<const LoginConfigMode> config) {
        config_ = std::move(config);
    }

    const std::shared_ptr<platform::WebView>& webView() const { return webView_; }
    const std::shared_ptr<platform::ProgressView>& progressViewIndicator();
    double progress() const { return progress_; }
    long requestTime() const { return requestTime_; }
    bool md5IsOk() const { return md5IsOk_.load(); }
    std::string currentLocalOpenPage() const;
    const std::shared_ptr<TovraSDKGatewayLoginModel>& gatewayLoginModel() const { return gateway_; }
    // A copy of the login result collected so far.
    Json authLoginSuitCallBacks() const;

    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    bool prefersStatusBarHidden() const override { return false; }
    int preferredStatusBarUpdateAnimation() const { return 2; }

    // The bridge's operations.
    Text getClientInitData() override;
    Text isNetworkAvailable(const Text& argument) override;
    Text redirectJs(const Text& json) override;
    Text loginWay(const Text& json) override;
    Text basicLoginCallBack(const Text& text) override;
    Text autoLoginSuccess() override;
    Text loginSuccess(const Text& json) override;
    Text methodWithJsonPara(const Text& json) override;
    Text getDeviceData() override;
    Text getAccessCodeData() override;
    Text preGetMobile(const Text& json) override;
    Text encryptParams(const Text& json) override;
    Text decryptResult(const Text& json) override;
    Text getCurrTimeStamp() override;
    Text delAccessCodeData() override;
    Text getUserGUID() override;
    // Sends the page the script of a gateway login's outcome.
    void gatewayLoginSuccess(const std::optional<Json>& result,
                             const std::optional<TovraError>& error);

    void didRequestNetwork(const std::string& url, const std::optional<Json>& result,
                           const std::optional<TovraError>& error, bool bridgeVersion) override;

    // The web view's questions and events.
    bool webView_shouldStartLoadWithRequest(platform::WebView& webView,
                                            const platform::URLRequest& request,
                                            platform::WebViewNavigationType type) override;
    void webViewDidFinishLoad(platform::WebView& webView) override;
    void webView_didFailLoadWithError(platform::WebView& webView,
                                      const platform::WebError& error) override;
    void webView_didCreateJavaScriptContext(
        platform::WebContentView& webView,
        const std::shared_ptr<platform::ScriptContext>& context) override;

    // Scripts sent to the page.
    void TovraJSMethodCallBackbridgePreGetMobile(const std::string& json);
    void tovraSDKJSMethodCallbackGetMobile(const std::string& json);
    void tovraSDKJsMethodCallbackGetMobileNum(const std::string& json);
    void TovraJSMethodCheckUserLogin(bool found);
    void tovraSDkJSMethodCallbackNetworkStatus(const std::string& json);
    void didBecomeActiveNotifier();

    // The end: the module-wide callback once, then the page closes.
    void dismissViewController(const std::optional<Json>& result,
                               const std::optional<TovraError>& error);
    void dismissViewControllerWhenClose(const Text& text);

    void startProgressAnimating();
    void updateProgressView();
    void clearProgress();

    // Whether the address is a page of the built-in or the current downloaded package.
    static bool isPackageFile(const std::string& address);
    // A page name the package may hold: relative, without "..", without a scheme.
    static bool isPackageName(const std::string& name);

  protected:
    // What the mini window does differently, on the same bridge, scripts, progress and ends.
    // The local pages the window shows, its error page, the start data's mini entries.
    virtual bool isLocalPageName(const std::string& name) const;
    virtual std::string errorPageName() const { return "error.html"; }
    virtual bool miniForm() const { return false; }
    // The login pages an outside address names are shown from the package instead.
    virtual bool replacesOutsidePage(const std::string& name) const;
    // An allowed outside page is about to load.
    virtual void willLoadOutsidePage() {}
    // The page in view got its script context (after the bridge went in where trusted).
    virtual void didUpdateContext() {}
    virtual void makeWebView();
    virtual void loadFirstPage();
    // After the page's script that ended the login has run: the callback, then the page goes.
    virtual void endWith(const std::optional<Json>& result, const std::optional<TovraError>& error);
    // Hands the outcome to the module-wide callback, once.
    static void callBlock(const std::optional<Json>& result,
                          const std::optional<TovraError>& error);

    std::shared_ptr<TovraHTMLLoadViewController> self();
    void loadFile(const std::string& path, bool reload);
    void loadErrorPage();
    void updateJSContextObj();
    void installBridge(const std::shared_ptr<platform::ScriptContext>& context);
    bool isTrustedPage(const std::string& address) const;
    void redirectJsAtMainThread(const Text& json);
    void tovraSDKExcuteJSMethod(const std::string& script);
    void setSuit(std::optional<Json> suit);
    void changeWindow();
    bool decide(const std::string& address);
    void configureWebView();

    std::string fileName_;
    bool presentModel_ = false;
    std::shared_ptr<const LoginConfigMode> config_;
    std::shared_ptr<platform::WebView> webView_;
    std::shared_ptr<platform::ProgressView> progressView_;
    std::shared_ptr<platform::Timer> timer_;
    double progress_ = 0;
    long requestTime_ = 0;
    std::shared_ptr<TovraSDKGatewayLoginModel> gateway_;
    TovraSDKGetDeviceDataModel deviceData_;
    std::shared_ptr<TovraWebNativeObject> nativeObject_;
    std::weak_ptr<platform::ScriptContext> jsContext_;
    std::atomic<bool> md5IsOk_{true};
    // Written by the page's calls and read by its end, which may run on different threads.
    mutable std::mutex mutex_;
    std::string currentLocalOpenPage_;
    Json suit_ = Json::object();
};
