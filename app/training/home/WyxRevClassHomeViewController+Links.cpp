/*
 * Decides where taps and web links on the training home page lead. Lists, the offline class and
 * the centre buttons are pushed on the navigation stack through pushPage, while the online class
 * is presented over the page after a short delay. Links in the web area are split by scheme: web
 * addresses load in place, and the rest are cancelled there and passed to jumpWithURLString, which
 * opens an app page or ignores them.
 */
#include "app/framework/KibPageRegistry.h"
#include "app/framework/model/KibHomePageOperation.h"
#include "app/framework/router/ZoneLinkModels.h"
#include "app/framework/router/ZoneRoutedPages.h"
#include "app/framework/web/WyxKibWebViewController.h"
#include "app/session/exam/KibJumpAppHelper.h"
#include "app/session/utility/Utility.h"
#include "app/training/KibClassArgument.h"
#include "app/training/home/WyxRevClassHomeClassView.h"
#include "app/training/home/WyxRevClassHomeViewController.h"
#include "app/training/lists/WyxClassListMoreController.h"
#include "app/training/lists/WyxOnlineClassListController.h"
#include "app/training/main/WyxClassMainViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClass.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"

#include <algorithm>
#include <cctype>

namespace {

// The joined lists a "kib://" link of the web area may name, by their content type.
constexpr long kJoinedCommunities = 0;
constexpr long kJoinedCircles = 1;

std::string schemeOf(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos) return "";
    std::string scheme = address.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

void WyxRevClassHomeViewController::pushPage(
    const std::shared_ptr<platform::ViewController>& page) {
    // Without a navigation controller the page is simply dropped.
    if (auto* navigation = navigationController()) navigation->pushViewController(page, true);
}

void WyxRevClassHomeViewController::openOfflineList() {
    pushPage(platform::make<WyxClassListMoreController>());
}

void WyxRevClassHomeViewController::openOnlineList() {
    pushPage(platform::make<WyxOnlineClassListController>());
}

// Nothing happens until a class has been loaded. A user_checked of 1 shows a status message
// instead of the class; other values open it.
void WyxRevClassHomeViewController::openOfflineClass() {
    if (!currentOfflineClass_) return;
    if (currentOfflineClass_->user_checked() == 1)
        return platform::StatusOverlay::showErrorWithStatus(kUnderReview);
    auto page = platform::make<WyxClassMainViewController>();
    page->setMainClass(currentOfflineClass_);
    pushPage(page);
}

void WyxRevClassHomeViewController::openOnlineClass() {
    if (!currentOnlineClass_) return;
    // The page is built at the moment of the tap, so it shows that class even if
    // currentOnlineClass_ changes during the delay.
    auto tabs =
        ZoneRoutedPages::page("WyxClassDetailTabBarController",
                              {{"onlineClass", KibClassArgument::ofOnline(*currentOnlineClass_)}});
    platform::WeakRef<WyxRevClassHomeViewController> weakSelf(this);
    // The block keeps the new page alive but holds this one weakly: if the home page is gone when
    // the delay ends, nothing is presented.
    platform::RunLoop::main().postAfter(kPresentDelay, [weakSelf, tabs] {
        if (auto self = weakSelf.lock()) self->presentViewController(tabs, true, nullptr);
    });
}

// The button's tag picks the page, so tags and cases must be kept in step. Just the two signup
// pages receive this page as their origin; the help page takes a web address put together from the
// configured community address and a fixed path.
void WyxRevClassHomeViewController::centerBtnClicked(platform::Button& sender) {
    KibPageLinks links;
    links.origin = platform::sharedFrom<platform::ViewController>(this);
    switch (sender.tag()) {
        case 0:
            return pushPage(ZoneRoutedPages::page("SignupInputViewController", {}, links));
        case 1:
            return pushPage(ZoneRoutedPages::page("SignupScanViewController", {}, links));
        case 2: {
            auto help = platform::make<WyxKibWebViewController>();
            help->setUrlString(platform::Settings::shared().string("community.address") +
                               kHelpPath);
            return pushPage(help);
        }
        default:
            return;
    }
}

// An address without a scheme is not loaded in place, because schemeOf returns "" for it.
bool WyxRevClassHomeViewController::loadsInPlace(const std::string& address) {
    const std::string scheme = schemeOf(address);
    return scheme == "http" || scheme == "https";
}

// WebKit requires the decision handler to be called exactly once, so each path calls it once. For
// app links that happens before the jump, which may open another page.
void WyxRevClassHomeViewController::webView_decidePolicyForNavigationAction(
    platform::WKWebView&, const platform::WKNavigationAction& action,
    std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) {
    const std::string& address = action.request.URL;
    if (loadsInPlace(address)) return decisionHandler(platform::WKNavigationActionPolicy::Allow);
    decisionHandler(platform::WKNavigationActionPolicy::Cancel);
    jumpWithURLString(address);
}

void WyxRevClassHomeViewController::jumpWithURLString(const std::string& urlString) {
    // An address that cannot be decoded becomes "", matches neither prefix below and is ignored.
    const std::string decoded = Utility::decodeUrlToUTF8(urlString).value_or("");
    KIB_LOG_INFO("jumurl == " + decoded);
    if (decoded.starts_with("zevuzeredo://")) return KibJumpAppHelper::jumpToZevuzeRedo();
    if (!decoded.starts_with("kib://")) return;
    const auto operation = Utility::parseJumpUrl(decoded);
    // A link that cannot be parsed, or has no identify text, gives "" and goes on to the general
    // handling at the end.
    const std::string identify =
        operation ? platform::Json::text(operation->identify()).value_or("") : "";
    if (identify == "community" || identify == "circle") {
        // Both kinds share one page and differ by the content type alone: "community" sends 0 and
        // "circle" sends 1.
        const long type = identify == "community" ? kJoinedCommunities : kJoinedCircles;
        ZoneRoutedPages::push(
            *this, ZoneRoutedPages::page("KibJoinedCicleViewController", {{"contentType", type}}));
        return;
    }
    handleJumpWith(ZoneLinkModels::operationWithLinkUrl(decoded));
}
