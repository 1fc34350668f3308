/*
 * Shows a login page in a web view and turns its outcome into one callback. viewDidLoad builds the
 * view, bar and bridge object; the web view's callbacks then run the bar and hand the bridge to
 * new script contexts. The page reports through methodWithJsonPara, which posts to the main loop,
 * and finish dismisses the controller before calling the block. The request has to be set before
 * the view loads, because viewDidLoad loads it at once. isTrustedPage decides for navigation,
 * bridge hand-over and each bridge call alike.
 */
#include "account/pages/TovraQRLoginViewController.h"

#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/package/TovraFileManager.h"
#include "account/pages/TovraHTMLLoadViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/WebAddress.h"

// The scheme picks the rule: a file must belong to the packages, http and https must match the
// service's origin or a trusted host. Anything else, "about:blank" for example, is refused.
bool TovraQRLoginViewController::isTrustedPage(const std::string& address) {
    const auto scheme = platform::WebAddress::scheme(address);
    if (scheme == "file") return TovraHTMLLoadViewController::isPackageFile(address);
    if (scheme != "http" && scheme != "https") return false;
    if (TovraUtil::isSameOrigin(address, TovraSettings::openApiAddress())) return true;
    return TovraSDKgetDomailListResponseModel::isTrustPageHost(address);
}

void TovraQRLoginViewController::viewDidLoad() {
    const auto screen = platform::Screen::mainScreen().bounds().size;
    // The height gives back the 5 points of the top offset, so the bottom edges meet: on a
    // 667-point screen, 5 + 662 = 667.
    webView_ =
        platform::make<platform::WebView>(platform::Rect(0, 5, screen.width, screen.height - 5));
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    webView_->setDelegate(platform::WeakRef<platform::WebViewDelegate>(this));
    webView_->setScriptContextDelegate(platform::WeakRef<platform::WebScriptContextDelegate>(this));
    webView_->setScalesPageToFit(true);
    webView_->setBackgroundColor(platform::Color::whiteColor());
    view()->addSubview(webView_);
    bar_ = platform::make<platform::ProgressView>(platform::ProgressViewStyle::Default);
    bar_->setFrame(platform::Rect(0, 20, view()->bounds().size.width, 5));
    bar_->setProgressTintColor(platform::Color(0, 0.56, 1, 1));
    bar_->setTrackTintColor(platform::Color::whiteColor());
    bar_->setHidden(true);
    // Added after the web view, which also covers the strip from y 20 to 25, so the bar is drawn
    // on top.
    view()->addSubview(bar_);
    progress_ = std::make_unique<TovraPageProgress>(bar_);
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    webView_->loadRequest(request_);
    nativeObject_ = std::make_shared<TovraWebNativeObject>();
    nativeObject_->setNativeDelegate(std::weak_ptr<TovraWebNativeObjectDelegate>(
        std::static_pointer_cast<TovraWebNativeObjectDelegate>(platform::sharedFrom(this))));
    platform::WeakRef<TovraQRLoginViewController> weak(this);
    // Runs at each bridge call and reads the context's address then, so earlier approval does not
    // carry over. The capture is weak because this controller owns the bridge object; a controller
    // or context that is gone counts as a refusal.
    nativeObject_->setOriginCheck([weak] {
        auto page = weak.lock();
        auto context = page ? page->jsContext_.lock() : nullptr;
        return context && isTrustedPage(context->URL());
    });
}

bool TovraQRLoginViewController::webView_shouldStartLoadWithRequest(
    platform::WebView&, const platform::URLRequest& request, platform::WebViewNavigationType) {
    if (!isTrustedPage(request.URL)) return false;
    if (platform::WebAddress::scheme(request.URL) != "file") progress_->start();
    return true;
}

void TovraQRLoginViewController::webViewDidFinishLoad(platform::WebView&) {
    // Also arrives for package files, for which start was not called, so stop has to cope without
    // a matching start.
    progress_->stop();
}

void TovraQRLoginViewController::webView_didFailLoadWithError(platform::WebView&,
                                                              const platform::WebError&) {
    progress_->stop();
    // Every failure, a cancelled load too, shows the built-in error page.
    if (auto page = TovraFileManager::getBaseBundleResourcePath("error.html"))
        webView_->loadRequest(
            platform::URLRequest::requestWithURL(platform::WebAddress::fileURL(*page)));
}

void TovraQRLoginViewController::webView_didCreateJavaScriptContext(
    platform::WebContentView&, const std::shared_ptr<platform::ScriptContext>& context) {
    if (!context || !TovraUtil::isScriptContextCallbackOn()) return;
    // Remembered for untrusted pages too, so the origin check judges the latest context and not an
    // earlier trusted one.
    jsContext_ = context;
    if (isTrustedPage(context->URL()))
        context->setObject(TovraWebNativeObject::kScriptName, nativeObject_->scriptObject());
}

TovraWebNativeObjectDelegate::Text TovraQRLoginViewController::getClientInitData() {
    return std::string("{\"closeEorrorPage\":\"true\"}");
}

TovraWebNativeObjectDelegate::Text TovraQRLoginViewController::methodWithJsonPara(
    const Text& json) {
    platform::WeakRef<TovraQRLoginViewController> weak(this);
    // After the page's script that asked has ended.
    platform::RunLoop::main().post([weak, json] {
        if (auto page = weak.lock()) page->finish(json);
    });
    return std::string();
}

// ended_ stays set, so a page that reports twice causes one dismissal and one callback.
void TovraQRLoginViewController::finish(const Text& json) {
    if (ended_) return;
    ended_ = true;
    // Moved into the completion and cleared here, so the controller no longer holds what the block
    // captured.
    auto block = std::move(block_);
    block_ = nullptr;
    dismissViewControllerAnimated(true, [block, json] {
        if (!block) return;
        // A missing, empty or unreadable text leaves no value and takes the error path below.
        const auto value = json && !json->empty() ? TovraUtil::getDictionary(json) : std::nullopt;
        if (value) return block(*value, "", nlohmann::json(), std::nullopt, kTag);
        block(nlohmann::json(), "", nlohmann::json(), TovraUtil::createErrorWithCode(-899406),
              kTag);
    });
}
