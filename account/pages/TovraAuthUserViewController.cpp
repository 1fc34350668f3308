/*
 * Shows a service page in a web view and turns its script calls and the back-swipe into results
 * for the caller's block. openCommon sets the address and cookies, which must be in place before
 * viewDidLoad builds the views, binds the bridge and starts the load. Navigations pass through
 * webView_shouldStartLoadWithRequest, which records the current page that methodWithJsonPara later
 * checks. Closing and signing out meet in dismissWith, which sets ended_, reports a code and
 * empties the controller after the dismissal.
 */
#include "account/pages/TovraAuthUserViewController.h"

#include <algorithm>
#include <cctype>

#include "account/core/TovraSDKgetDomailListResponseModel.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/pages/TovraHTMLLoadViewController.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

namespace {

using Json = nlohmann::json;

// The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
// char may hold in non-ASCII text.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A script argument: a JSON text as the page passes it, or an object it passed as is.
std::optional<Json> dictionaryOf(const Json& argument) {
    if (argument.is_object()) return argument;
    if (!argument.is_string()) return std::nullopt;
    auto parsed = TovraUtil::getDictionary(argument.get<std::string>());
    // Text that parses to something other than an object, such as [1], counts as no answer.
    if (!parsed || !parsed->is_object()) return std::nullopt;
    return parsed;
}

}  // namespace

std::string TovraAuthUserViewController::myPageAddress() {
    return TovraSettings::webAddress() + "/sdk/wap/index.do";
}

std::shared_ptr<TovraAuthUserViewController> TovraAuthUserViewController::openMyPage(
    const Json& cookies, int type) {
    // A type other than 0 gives a null pointer, so callers must test the result before presenting
    // it.
    if (type != 0) return nullptr;
    return openMyPage(cookies);
}

std::shared_ptr<TovraAuthUserViewController> TovraAuthUserViewController::openMyPage(
    const Json& cookies) {
    return openCommon(cookies, myPageAddress(), "我的");
}

std::shared_ptr<TovraAuthUserViewController> TovraAuthUserViewController::openCommon(
    const Json& cookies, const std::string& url, const std::string&) {
    auto page = platform::make<TovraAuthUserViewController>();
    page->setRequestPage(url);
    // A list that is not an array, null included, becomes an empty one.
    page->setCookies(cookies.is_array() ? cookies : Json::array());
    return page;
}

// Runs before startRequest stores this page's own list, so the module's cookies from an earlier
// page do not mix with it.
TovraAuthUserViewController::TovraAuthUserViewController() {
    // Only what the module stored goes: the app's own sign-on cookies stay.
    TovraUtil::clearCookies();
}

// The web view and the bridge have shared owners and may outlive the controller, so both are
// detached from it. They are null when the view never loaded or clearData has already run.
TovraAuthUserViewController::~TovraAuthUserViewController() {
    if (webView_) webView_->setDelegate(nullptr);
    if (bridge_) bridge_->unbind();
    TovraUtil::clearCookies();
}

void TovraAuthUserViewController::viewDidLoad() {
    if (auto* navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    makeWebView();
    makeProgressView();
    view()->addSubview(webView_);
    // Added after the web view so that the bar is drawn above it.
    view()->addSubview(bar_);
    auto me = platform::sharedFrom(this);
    // The controller owns the bridge, so the bridge gets weak pointers back; strong ones would
    // form a cycle and keep the destructor from running.
    bridge_ = TovraJsBridge::bridgeForWebView(
        webView_, std::weak_ptr<platform::WebViewDelegate>(
                      std::static_pointer_cast<platform::WebViewDelegate>(me)));
    // These names, spelled as they are, must match the keys in scriptMethods.
    bridge_->bind(std::weak_ptr<TovraJsBridgeTarget>(me),
                  {"methodWithJsonPara:", "loginOut:", "myPageColse:"});
    // Starts only once the bridge is bound, so that the page's first script calls find it.
    startRequest();
    if (auto* navigation = navigationController()) {
        auto& swipe = navigation->interactivePopGestureRecognizer();
        swipe->setDelegate(platform::WeakRef<platform::GestureRecognizerDelegate>(this));
        swipe->addTarget(this, &TovraAuthUserViewController::handleGesture);
    }
}

void TovraAuthUserViewController::makeWebView() {
    webView_ = platform::make<platform::WebView>(platform::Screen::mainScreen().bounds());
    webView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                  platform::autoresizing::FlexibleHeight);
    webView_->setScalesPageToFit(true);
}

void TovraAuthUserViewController::makeProgressView() {
    bar_ = platform::make<platform::ProgressView>(platform::ProgressViewStyle::Default);
    bar_->setBackgroundColor(platform::Color::blackColor());
    // For a view 320 wide this is a strip from x 0, y 20, 320 wide and 5 high. It stays hidden at
    // first.
    bar_->setFrame(platform::Rect(0, 20, view()->bounds().size.width, 5));
    bar_->setProgressTintColor(platform::Color::greenColor());
    bar_->setHidden(true);
    progress_ = std::make_unique<TovraPageProgress>(bar_);
}

void TovraAuthUserViewController::startRequest() {
    // The cookies must be in the store before the request is made, or the first load would go out
    // without them.
    TovraUtil::storeCookies(cookies_);
    webView_->loadRequest(platform::URLRequest::requestWithURL(
        requestPage_, platform::URLRequestCachePolicy::ReturnCacheDataElseLoad, kPageTimeout));
}

// A file address is decided by the package test alone and never falls through to the host tests.
// Other addresses pass by sharing the start page's origin or by being on a trusted host.
bool TovraAuthUserViewController::isAllowed(const std::string& address) const {
    // A file only of the module's own packages, as on the login pages.
    if (address.rfind("file:", 0) == 0) return TovraHTMLLoadViewController::isPackageFile(address);
    if (TovraUtil::isSameOrigin(address, requestPage_)) return true;
    return TovraSDKgetDomailListResponseModel::isTrustPageHost(address);
}

bool TovraAuthUserViewController::webView_shouldStartLoadWithRequest(
    platform::WebView&, const platform::URLRequest& request, platform::WebViewNavigationType) {
    const auto address = lowered(request.URL);
    // Only addresses beginning with "http" are recorded, in lower case; a load of about:blank
    // leaves the last one standing. The decision below uses the address as it was written.
    if (address.rfind("http", 0) == 0) currentPage_ = address;
    return isAllowed(request.URL);
}

void TovraAuthUserViewController::webViewDidStartLoad(platform::WebView&) {
    progress_->start();
}

void TovraAuthUserViewController::webViewDidFinishLoad(platform::WebView& webView) {
    progress_->stop();
    const auto title = webView.stringByEvaluatingJavaScriptFromString("document.title");
    // Takes the part between the first two dashes: "A-My page-1" gives "My page", and "A-B" gives
    // "B". A title without a dash leaves the controller's title unchanged.
    const auto dash = title.find('-');
    if (dash == std::string::npos) return;
    const auto rest = title.substr(dash + 1);
    setTitle(rest.substr(0, rest.find('-')));
}

// A failed load only stops the progress; the block hears nothing and the page stays open.
void TovraAuthUserViewController::webView_didFailLoadWithError(platform::WebView&,
                                                               const platform::WebError&) {
    progress_->stop();
}

// --- The page's requests

const TovraJsBridgeTarget::MethodTable& TovraAuthUserViewController::scriptMethods() const {
    // The table is built on first use and kept. Its handlers hold a weak reference because the
    // table is a member of the page they call; a strong one would keep the page alive for good.
    if (methods_.empty()) {
        platform::WeakRef<TovraAuthUserViewController> weak(
            const_cast<TovraAuthUserViewController*>(this));
        const auto first = [](const Arguments& arguments) {
            // A call without arguments passes JSON null, which methodWithJsonPara then drops as no
            // answer.
            return arguments.empty() ? Json() : arguments.front();
        };
        methods_ = {
            {"methodWithJsonPara:",
             [weak, first](const Arguments& a) {
                 if (auto page = weak.lock()) page->methodWithJsonPara(first(a));
             }},
            {"loginOut:",
             [weak, first](const Arguments& a) {
                 if (auto page = weak.lock()) page->loginOut(first(a));
             }},
            {"myPageColse:",
             [weak, first](const Arguments& a) {
                 if (auto page = weak.lock()) page->myPageColse(first(a));
             }},
        };
    }
    return methods_;
}

void TovraAuthUserViewController::methodWithJsonPara(const Json& argument) {
    // Once an end has begun, or while the recorded page is not an allowed one, the call is
    // ignored.
    if (ended_ || !isAllowed(currentPage_)) return;
    const auto answer = dictionaryOf(argument);
    if (!answer) return;
    const auto code = TovraUtil::resultCode(*answer);
    // Not an end: ended_ stays false and nothing is dismissed. The error carries this controller
    // so that the block can act on the open page.
    if (code == kOtherLogin) {
        TovraUtil::clearCookies();
        auto error = TovraUtil::createError("其他登录方式", kOtherLogin);
        error.page = platform::sharedFrom<platform::ViewController>(this);
        return report(std::nullopt, error);
    }
    // Honoured only on the start page; from a deeper page the code is dropped.
    if (code == kLeave) {
        if (isStartPage()) runJavaScriptClose(true);
        return;
    }
    if (code == kSignOut) return loginOut(argument);
    if (code == kClose) return myPageColse(argument);
    // An answer with another code goes to the block as a result without an error, and the page
    // stays open.
    report(*answer, std::nullopt);
}

void TovraAuthUserViewController::loginOut(const Json&) {
    if (ended_) return;
    runJavaScriptLogout();
}

void TovraAuthUserViewController::myPageColse(const Json&) {
    if (ended_) return;
    runJavaScriptClose(true);
}

bool TovraAuthUserViewController::isStartPage() const {
    if (currentPage_.empty()) return true;
    const auto start = lowered(requestPage_);
    return start.size() > 7 && lowered(currentPage_).find(start.substr(7)) != std::string::npos;
}

bool TovraAuthUserViewController::gestureRecognizerShouldBegin(platform::GestureRecognizer&) {
    return !gestureReurned_;
}

void TovraAuthUserViewController::handleGesture(platform::GestureRecognizer&) {
    // A recognizer can fire many times during one swipe; only the first call may end the page.
    if (gestureReurned_ || ended_) return;
    gestureReurned_ = true;
    // The cookies are left in the store for now; clearData removes them after the dismissal.
    runJavaScriptClose(false);
}

// --- The ends

void TovraAuthUserViewController::report(const std::optional<Json>& result,
                                         const std::optional<TovraError>& error) {
    // A missing result reaches the block as JSON null. Without a block the outcome is dropped.
    if (block_) block_(result.value_or(Json()), "", Json(), error, "");
}

void TovraAuthUserViewController::runJavaScriptClose(bool clearFirst) {
    if (clearFirst) TovraUtil::clearCookies();
    dismissWith(kClose);
}

void TovraAuthUserViewController::runJavaScriptLogout() {
    // Sign-out also empties the controller's own list, not just the store.
    cookies_ = Json::array();
    TovraUtil::clearCookies();
    dismissWith(kSignOut);
}

void TovraAuthUserViewController::dismissWith(std::int64_t code) {
    // Set before the block runs, so that script calls or swipes arriving from then on cannot
    // report a second end.
    ended_ = true;
    report(std::nullopt, TovraUtil::createErrorWithCode(code));
    // The completion runs later and must not assume that the controller still exists.
    platform::WeakRef<TovraAuthUserViewController> weak(this);
    dismissViewControllerAnimated(true, [weak] {
        if (auto page = weak.lock()) page->clearData();
    });
}

void TovraAuthUserViewController::clearData() {
    if (webView_) {
        // The delegate goes before stopLoading, so that stopping cannot call back into load
        // handlers that use progress_, which is released below.
        webView_->setDelegate(nullptr);
        webView_->stopLoading();
    }
    if (bridge_) bridge_->unbind();
    // The recognizer belongs to the navigation controller and can outlast this page, so it must
    // stop asking it.
    if (auto* navigation = navigationController())
        navigation->interactivePopGestureRecognizer()->setDelegate({});
    webView_.reset();
    bar_.reset();
    progress_.reset();
    requestPage_.clear();
    currentPage_.clear();
    cookies_ = Json::array();
    // Releasing the block also frees what it captured, which may include this page.
    block_ = nullptr;
    TovraUtil::clearCookies();
}
