#include "account/pages/TovraHTMLLoadViewController.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "account/LoginConfigMode.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraSDKPreGetMobileResponseModel.h"
#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraCryptoBridge.h"
#include "account/crypto/TovraEncryptorXXTEA.h"
#include "account/package/TovraFileManager.h"
#include "account/package/TovraMD5Check.h"
#include "account/pages/TovraScriptText.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/web/ScriptContext.h"
#include "platform/web/WebAddress.h"

namespace fs = std::filesystem;

namespace {

using Json = nlohmann::json;
constexpr const char* kCanGetMobileCompleted = "TovraSDKCanGetMobileCompleted";
constexpr const char* kLocalPages[] = {"auto_login.html", "error.html", "login.html",
                                       "sms_login.html"};
constexpr const char* kReplacedPages[] = {"sms_login.html", "login.html", "auto_login.html"};

std::shared_ptr<TovraGlobalDataManager> data() {
    return TovraGlobalDataManager::sharedAppKey();
}

template <std::size_t N>
bool among(const std::string& name, const char* const (&names)[N]) {
    for (const char* candidate : names) {
        if (name == candidate) return true;
    }
    return false;
}

Json htmlLoadPageDictionaryOf(const std::optional<std::string>& text) {
    auto parsed = TovraUtil::getDictionary(text);
    return parsed && parsed->is_object() ? *parsed : Json::object();
}

std::string cutAtQuery(const std::string& address) {
    return address.substr(0, address.find('?'));
}

std::string lastPart(const std::string& address) {
    const auto cut = cutAtQuery(address);
    return cut.substr(cut.find_last_of('/') + 1);
}

std::string firstPart(const std::string& address) {
    const auto cut = cutAtQuery(address);
    return cut.substr(0, cut.find('/'));
}

bool within(const fs::path& root, const fs::path& file) {
    std::error_code error;
    const auto base = fs::weakly_canonical(root, error);
    if (error) return false;
    const auto relative = file.lexically_relative(base);
    return !relative.empty() && *relative.begin() != "..";
}

bool loginListContains(const std::shared_ptr<const LoginConfigMode>& config, const Json& openId) {
    if (!config || !openId.is_string()) return false;
    const auto& list = config->loginList();
    return list.is_array() && std::find(list.begin(), list.end(), openId) != list.end();
}

}  // namespace

TovraHTMLLoadViewController::~TovraHTMLLoadViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (timer_) timer_->invalidate();
}

std::shared_ptr<TovraHTMLLoadViewController> TovraHTMLLoadViewController::self() {
    return platform::WeakRef<TovraHTMLLoadViewController>(this).lock();
}

std::string TovraHTMLLoadViewController::currentLocalOpenPage() const {
    std::lock_guard lock(mutex_);
    return currentLocalOpenPage_;
}

nlohmann::json TovraHTMLLoadViewController::authLoginSuitCallBacks() const {
    std::lock_guard lock(mutex_);
    return suit_;
}

void TovraHTMLLoadViewController::setSuit(std::optional<Json> suit) {
    std::lock_guard lock(mutex_);
    suit_ = suit ? std::move(*suit) : Json::object();
}

const std::shared_ptr<platform::ProgressView>&
TovraHTMLLoadViewController::progressViewIndicator() {
    if (!progressView_) {
        progressView_ =
            platform::make<platform::ProgressView>(platform::ProgressViewStyle::Default);
        progressView_->setFrame(platform::Rect(0, -1, view()->bounds().size.width, 2));
        progressView_->setProgressTintColor(platform::Color(0, 0.56, 1, 1));
        progressView_->setTrackTintColor(platform::Color::whiteColor());
        progressView_->setHidden(true);
    }
    return progressView_;
}

void TovraHTMLLoadViewController::viewDidLoad() {
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    view()->setBackgroundColor(platform::Color::whiteColor());
    makeWebView();
    webView_->addSubview(progressViewIndicator());
    auto& center = platform::NotificationCenter::defaultCenter();
    platform::WeakRef<TovraHTMLLoadViewController> weak(this);
    center.addObserver(this, kCanGetMobileCompleted, nullptr, [weak](const auto&) {
        auto page = weak.lock();
        if (!page || page->jsContext_.expired()) return;
        if (auto model = data()->preGetMobileResponseModel())
            page->tovraSDKJsMethodCallbackGetMobileNum(model->getAccessCodeData());
    });
    center.addObserver(this, TovraMD5Check::kMismatchNotification, nullptr, [weak](const auto&) {
        if (auto page = weak.lock()) page->md5IsOk_.store(false);
    });
    center.addObserver(this, TovraGlobalDataManager::kDidBecomeActiveNotification, nullptr,
                       [weak](const auto&) {
                           if (auto page = weak.lock()) page->didBecomeActiveNotifier();
                       });
    nativeObject_ = std::make_shared<TovraWebNativeObject>();
    auto me = self();
    nativeObject_->setNativeDelegate(std::weak_ptr<TovraWebNativeObjectDelegate>(me));
    nativeObject_->setOriginCheck([weak] {
        auto page = weak.lock();
        if (!page || !page->webView_) return false;
        auto context = page->webView_->javaScriptContext();
        return context && page->isTrustedPage(context->URL());
    });
    gateway_ = std::make_shared<TovraSDKGatewayLoginModel>();
    gateway_->setDelegate(std::weak_ptr<TovraSDKGatewayLoginModelDelegate>(me));
    gateway_->setFileName(fileName_);
    gateway_->setConfigMode(config_);
    md5IsOk_.store(true);
    const auto name = fileName_.substr(fileName_.find_last_of('/') + 1);
    {
        std::lock_guard lock(mutex_);
        currentLocalOpenPage_ = name;
    }
    gateway_->setFirstLoginMode(name.find("sms_login") != std::string::npos    ? "smsLogin"
                                : name.find("auto_login") != std::string::npos ? "autoLogin"
                                                                               : "accountLogin");
    view()->addSubview(webView_);
    loadFirstPage();
}

void TovraHTMLLoadViewController::loadFirstPage() {
    // The first page is the module's own choice; it loads as HTML with its file as base.
    std::ifstream in(fileName_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    webView_->loadHTMLString(text.str(), platform::WebAddress::fileURL(fileName_));
}

bool TovraHTMLLoadViewController::isLocalPageName(const std::string& name) const {
    return among(name, kLocalPages);
}

bool TovraHTMLLoadViewController::replacesOutsidePage(const std::string& name) const {
    return among(name, kReplacedPages);
}

void TovraHTMLLoadViewController::makeWebView() {
    platform::Rect frame;
    if (platform::Device::currentDevice().systemVersionNumber() >= 11) {
        frame = platform::Rect(0, 0, view()->bounds().size.width, view()->bounds().size.height);
    } else {
        const auto screen = platform::Screen::mainScreen().bounds();
        frame = platform::Rect(0, 20, screen.size.width, screen.size.height - 20);
    }
    webView_ = platform::make<platform::WebView>(frame);
    configureWebView();
}

void TovraHTMLLoadViewController::configureWebView() {
    webView_->setDelegate(platform::WeakRef<platform::WebViewDelegate>(this));
    webView_->setScriptContextDelegate(platform::WeakRef<platform::WebScriptContextDelegate>(this));
    webView_->setBackgroundColor(platform::Color::whiteColor());
    webView_->scrollView()->setBounces(false);
}

void TovraHTMLLoadViewController::viewDidAppear(bool animated) {
    platform::ViewController::viewDidAppear(animated);
    TovraCryptoBridge::notePageOnTop();
    if (platform::Device::currentDevice().systemVersionNumber() < 11 || !webView_) return;
    webView_->setFrame(platform::safeAreaLayoutFrame(*view()));
    if (progressView_)
        progressView_->setFrame(platform::Rect(0, -1, view()->bounds().size.width, 2));
}

// --- Where the page may go

bool TovraHTMLLoadViewController::isPackageName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find(':') != std::string::npos ||
        name.find('\\') != std::string::npos)
        return false;
    for (const auto& part : fs::path(name)) {
        if (part == "..") return false;
    }
    return true;
}

bool TovraHTMLLoadViewController::isPackageFile(const std::string& address) {
    if (platform::WebAddress::scheme(address) != "file") return false;
    // Already in its canonical form: the page's bridge asks this on every call.
    const auto path = platform::WebAddress::confinedFile(cutAtQuery(address));
    if (!path) return false;
    if (auto bundle = TovraFileManager::getBaseBundleResourcePath("");
        bundle && within(*bundle, *path))
        return true;
    auto current = TovraFileManager::getCurrentVersionHtmlPath();
    return current && TovraFileManager::isCurrentVersionHtmlDirectoryExist() &&
           within(*current, *path);
}

bool TovraHTMLLoadViewController::isTrustedPage(const std::string& address) const {
    const auto scheme = platform::WebAddress::scheme(address);
    if (scheme == "file") return isPackageFile(address);
    return (scheme == "http" || scheme == "https") &&
           TovraSDKgetDomailListResponseModel::isTrustPageHost(address);
}

void TovraHTMLLoadViewController::loadFile(const std::string& path, bool reload) {
    if (!webView_) return;
    auto request = platform::URLRequest::requestWithURL(platform::WebAddress::fileURL(path));
    if (reload) {
        request.cachePolicy = platform::URLRequestCachePolicy::ReloadIgnoringLocalCacheData;
        request.timeoutInterval = kPageTimeout;
    }
    webView_->loadRequest(request);
}

void TovraHTMLLoadViewController::loadErrorPage() {
    const auto path = gateway_->combineFileName(errorPageName());
    if (!path.empty() && TovraMD5Check::fileMd5Check(path)) loadFile(path, false);
}

bool TovraHTMLLoadViewController::webView_shouldStartLoadWithRequest(
    platform::WebView&, const platform::URLRequest& request, platform::WebViewNavigationType) {
    return decide(request.URL);
}

bool TovraHTMLLoadViewController::decide(const std::string& address) {
    if (!md5IsOk_.load()) return false;
    const auto errorAddress = TovraSettings::staticPageAddress() + "/error/404.html";
    if (address.rfind("https://", 0) == 0 && cutAtQuery(address) == errorAddress) {
        const auto path = gateway_->combineFileName(errorPageName());
        if (TovraMD5Check::fileMd5Check(path)) loadFile(path, false);
        return false;
    }
    const auto first = firstPart(address);
    const auto last = lastPart(address);
    if (first.rfind("http", 0) == 0) {
        if (replacesOutsidePage(last)) {
            const auto path = gateway_->combineFileName(last);
            if (TovraMD5Check::fileMd5Check(path)) loadFile(path, true);
            return false;
        }
        if (!TovraSDKgetDomailListResponseModel::isTrustPageHost(address)) return false;
        willLoadOutsidePage();
        startProgressAnimating();
        return true;
    }
    // Only the package's own files: no script or data addresses, no other file of the sandbox.
    if (!isPackageFile(address)) return false;
    if (isLocalPageName(last)) {
        {
            std::lock_guard lock(mutex_);
            currentLocalOpenPage_ = last;
        }
        platform::WorkQueue::global().async([cut = cutAtQuery(address)] {
            if (!TovraMD5Check::fileMd5Check(cut))
                platform::NotificationCenter::defaultCenter().post(
                    TovraMD5Check::kMismatchNotification);
        });
    }
    return true;
}

void TovraHTMLLoadViewController::webViewDidFinishLoad(platform::WebView&) {
    updateJSContextObj();
    clearProgress();
}

void TovraHTMLLoadViewController::webView_didFailLoadWithError(platform::WebView&,
                                                               const platform::WebError& error) {
    if (error.code == -999) return;
    clearProgress();
    loadErrorPage();
}

// --- The script context and the bridge

void TovraHTMLLoadViewController::webView_didCreateJavaScriptContext(
    platform::WebContentView&, const std::shared_ptr<platform::ScriptContext>& context) {
    if (!TovraUtil::isScriptContextCallbackOn()) return;
    installBridge(context);
}

void TovraHTMLLoadViewController::updateJSContextObj() {
    if (webView_) installBridge(webView_->javaScriptContext());
}

void TovraHTMLLoadViewController::installBridge(
    const std::shared_ptr<platform::ScriptContext>& context) {
    if (!context) return;
    jsContext_ = context;
    if (isTrustedPage(context->URL()))
        context->setObject(TovraWebNativeObject::kScriptName, nativeObject_->scriptObject());
    didUpdateContext();
}

// Page scripts and the module's answers all run on the main loop here, so scripts go at once.
void TovraHTMLLoadViewController::tovraSDKExcuteJSMethod(const std::string& script) {
    if (webView_) webView_->stringByEvaluatingJavaScriptFromString(script);
}

void TovraHTMLLoadViewController::TovraJSMethodCallBackbridgePreGetMobile(const std::string& json) {
    tovraSDKExcuteJSMethod(TovraScriptText::call("callBackbridgePreGetMobile", json));
}

void TovraHTMLLoadViewController::tovraSDKJSMethodCallbackGetMobile(const std::string& json) {
    tovraSDKExcuteJSMethod(TovraScriptText::call("preGetMobileUtil.callBackGetMobile", json));
}

void TovraHTMLLoadViewController::tovraSDKJsMethodCallbackGetMobileNum(const std::string& json) {
    tovraSDKExcuteJSMethod(TovraScriptText::call("preGetMobileUtil.callBackGetMobileNum", json));
}

void TovraHTMLLoadViewController::TovraJSMethodCheckUserLogin(bool found) {
    tovraSDKExcuteJSMethod(found ? "checkUserLogin('true')" : "checkUserLogin('false')");
}

void TovraHTMLLoadViewController::tovraSDkJSMethodCallbackNetworkStatus(const std::string& json) {
    const auto page = currentLocalOpenPage();
    if (page == "auto_login.html") return;
    const std::string object = page == "sms_login.html" ? "sms_login" : "commLogin";
    tovraSDKExcuteJSMethod(TovraScriptText::call(object + ".callBackNetWorkStatus", json));
}

void TovraHTMLLoadViewController::didBecomeActiveNotifier() {
    const auto status = data()->deviceCurrentStatusInfo();
    std::string type = "other";
    bool canAutoLogin = false;
    if (!status.networkType.empty()) {
        canAutoLogin = TovraUtil::isWWANOpen();
        type = std::string(status.networkType == "WiFi" ? "wifi" : "") + "+" +
               (canAutoLogin ? status.wwanType : "");
    }
    tovraSDkJSMethodCallbackNetworkStatus(
        TovraUtil::dictionaryToJson(Json{{"NetworkType", type}, {"canAutoLogin", canAutoLogin}}));
}

void TovraHTMLLoadViewController::didRequestNetwork(const std::string&,
                                                    const std::optional<Json>& result,
                                                    const std::optional<TovraError>&,
                                                    bool bridgeVersion) {
    const auto answer = result && result->is_object() ? *result : Json{{"result", "-1"}};
    const auto json = TovraUtil::dictionaryToJson(answer);
    if (bridgeVersion) {
        TovraJSMethodCallBackbridgePreGetMobile(json);
    } else {
        tovraSDKJSMethodCallbackGetMobile(json);
    }
}

// --- The bridge's operations

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::getClientInitData() {
    return gateway_->getClientInitData(miniForm());
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::isNetworkAvailable(const Text&) {
    return gateway_->isNetworkAvailable();
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::redirectJs(const Text& json) {
    platform::WeakRef<TovraHTMLLoadViewController> weak(this);
    // The page moves once the script that asked has ended.
    platform::RunLoop::main().post([weak, json] {
        if (auto page = weak.lock()) page->redirectJsAtMainThread(json);
    });
    return "";
}

void TovraHTMLLoadViewController::redirectJsAtMainThread(const Text& json) {
    const auto argument = htmlLoadPageDictionaryOf(json);
    auto to = argument.find("toUrl");
    if (to == argument.end() || !to->is_string() || !webView_) return;
    const auto target = to->get<std::string>();
    if (target.rfind("http", 0) == 0) {
        webView_->loadRequest(platform::URLRequest::requestWithURL(
            target, platform::URLRequestCachePolicy::ReloadIgnoringLocalCacheData, kPageTimeout));
        return;
    }
    if (!isPackageName(target)) return;
    const auto path = gateway_->combineFileName(target);
    fileName_ = path;
    if (TovraMD5Check::fileMd5Check(path)) loadFile(path, false);
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::loginWay(const Text& json) {
    gateway_->loginWay(json);
    return "";
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::basicLoginCallBack(
    const Text& text) {
    dismissViewControllerWhenClose(text);
    return "";
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::autoLoginSuccess() {
    dismissViewController(authLoginSuitCallBacks(), std::nullopt);
    return "";
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::loginSuccess(const Text& json) {
    if (!json) return "";
    const auto answer = htmlLoadPageDictionaryOf(json);
    auto result = answer;
    const auto returned = answer.find("returnParas");
    const auto pairs = TovraSDKGatewayLoginModel::getParamValueFromUrl(
        returned != answer.end() && returned->is_string() ? returned->get<std::string>()
                                                          : std::string());
    if (pairs && pairs->contains("paras")) {
        const auto opened = TovraEncryptorXXTEA::XXTEADEncryptStr(
            (*pairs)["paras"].get<std::string>(), data()->appSecret());
        if (auto inner = TovraSDKGatewayLoginModel::getParamValueFromUrl(opened)) {
            for (const auto& [key, value] : inner->items()) result[key] = value;
        }
    }
    result.erase("responseData");
    const auto code = TovraUtil::resultCode(answer);
    if (answer.contains("result") && code != TovraUtil::kUnreadableResult && code != 0) {
        TovraJSMethodCheckUserLogin(false);
        dismissViewController(std::nullopt, TovraUtil::createErrorWithCode(-8994011));
        return "";
    }
    if (loginListContains(config_, result.value("openId", Json()))) {
        setSuit(std::nullopt);
        TovraJSMethodCheckUserLogin(true);
        return "";
    }
    setSuit(result);
    dismissViewController(authLoginSuitCallBacks(), std::nullopt);
    TovraJSMethodCheckUserLogin(false);
    return "";
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::methodWithJsonPara(
    const Text& json) {
    const auto answer = htmlLoadPageDictionaryOf(json);
    if (TovraUtil::resultCode(answer) == -7002) {
        dismissViewController(std::nullopt, TovraUtil::createErrorWithCode(-899404));
    } else {
        dismissViewController(answer, std::nullopt);
    }
    return "";
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::getDeviceData() {
    return deviceData_.getDeviceData();
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::getAccessCodeData() {
    return gateway_->getAccessCodeData();
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::preGetMobile(const Text& json) {
    gateway_->preGetMobile(json);
    return "";
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::encryptParams(const Text& json) {
    return gateway_->encryptParams(json);
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::decryptResult(const Text& json) {
    auto value = gateway_->decryptResult(json);
    std::optional<TovraError> error;
    if (value) {
        setSuit(*value);
    } else {
        error = TovraError(-1, "decreptError");
        error->domain = "local error";
    }
    auto info = gateway_->getGateWayLoginInfo(value, error);
    return info.empty() ? "{}" : info;
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::getCurrTimeStamp() {
    return gateway_->getCurrTimeStamp();
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::delAccessCodeData() {
    gateway_->delAccessCodeData();
    return "";
}

TovraWebNativeObjectDelegate::Text TovraHTMLLoadViewController::getUserGUID() {
    return data()->fakeUUID();
}

void TovraHTMLLoadViewController::gatewayLoginSuccess(const std::optional<Json>& result,
                                                      const std::optional<TovraError>& error) {
    tovraSDKExcuteJSMethod(gateway_->gatewayLoginSuccess(result, error));
}

// --- The end

void TovraHTMLLoadViewController::dismissViewControllerWhenClose(const Text& text) {
    dismissViewController(
        std::nullopt,
        TovraUtil::createErrorWithCode(text && *text == "triggerByClick" ? -8994014 : -899405));
}

void TovraHTMLLoadViewController::dismissViewController(const std::optional<Json>& result,
                                                        const std::optional<TovraError>& error) {
    platform::WeakRef<TovraHTMLLoadViewController> weak(this);
    // After the page's script that ended it has run.
    platform::RunLoop::main().post([weak, result, error] {
        if (auto page = weak.lock()) page->endWith(result, error);
    });
}

void TovraHTMLLoadViewController::callBlock(const std::optional<Json>& result,
                                            const std::optional<TovraError>& error) {
    auto module = data();
    // Taken once: a page ends its login a single time.
    if (auto block = module->block()) {
        module->setBlock(nullptr);
        block(result.value_or(Json()), "", Json(), error, "");
    }
}

void TovraHTMLLoadViewController::endWith(const std::optional<Json>& result,
                                          const std::optional<TovraError>& error) {
    callBlock(result, error);
    if (presentModel_) {
        dismissViewControllerAnimated(true, nullptr);
    } else {
        changeWindow();
    }
}

void TovraHTMLLoadViewController::changeWindow() {
    fileName_.clear();
    if (auto original = data()->orignalKeyWindow()) original->makeKeyAndVisible();
    clearProgress();
    if (webView_) {
        webView_->stopLoading();
        webView_->setDelegate(nullptr);
        webView_->removeFromSuperview();
        webView_.reset();
    }
}

// --- Progress over outside pages

void TovraHTMLLoadViewController::startProgressAnimating() {
    if (timer_ && timer_->isValid()) clearProgress();
    platform::WeakRef<TovraHTMLLoadViewController> weak(this);
    timer_ = platform::RunLoop::main().scheduleTimer(kTickInterval, true, [weak](platform::Timer&) {
        if (auto page = weak.lock()) page->updateProgressView();
    });
    progress_ = 0;
    updateProgressView();
    progressViewIndicator()->setHidden(false);
}

void TovraHTMLLoadViewController::updateProgressView() {
    progressViewIndicator()->setProgress(static_cast<float>(progress_), true);
    progress_ += ((0.9 - progress_) * 2) / 3;
    ++requestTime_;
    if (requestTime_ < kMostTicks) return;
    if (webView_) webView_->stopLoading();
    clearProgress();
    loadErrorPage();
}

void TovraHTMLLoadViewController::clearProgress() {
    if (progressView_) {
        progressView_->setProgress(0, false);
        progressView_->setHidden(true);
    }
    progress_ = 0;
    requestTime_ = 0;
    if (timer_ && timer_->isValid()) timer_->invalidate();
    timer_.reset();
}
