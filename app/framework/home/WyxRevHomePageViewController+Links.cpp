#include <cstdlib>

#include "app/framework/controls/KibImageCacheKey.h"
#include "app/framework/controls/WyxGuideView.h"
#include "app/framework/home/WyxRevHomeADView.h"
#include "app/framework/home/WyxRevHomePageViewController.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/framework/model/WyxRevHomeNavBtnModel.h"
#include "app/framework/router/ZoneLinkModels.h"
#include "app/framework/router/ZoneRoutedPages.h"
#include "app/framework/web/WyxKibWebViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Button_WebCache.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"

namespace {

constexpr const char* kClassHome = "WyxRevClassHomeViewController";
constexpr int kHelpPictureCount = 4;
// The screen height whose help pictures are the 640 × 960 set.
constexpr double kShortScreenHeight = 480;

// Every home page shares the one count; a reset of the shared instances starts it again.
unsigned& retryCount() {
    // The count and its reset hook are function statics: the hook is registered once, at the first
    // call, and later calls only hand back the count.
    static unsigned count = 0;
    static const bool registered = [] {
        platform::SharedInstances::registerReset("WyxRevHomePageViewController.retries",
                                                 [] { count = 0; });
        return true;
    }();
    (void)registered;
    return count;
}

// A screen exactly 480 points high gets "helper_640-960-1" to "helper_640-960-4"; every other
// height gets the "helper_640-1136-" names.
std::vector<std::string> helpPictureNames() {
    const bool shortScreen =
        platform::Screen::mainScreen().bounds().size.height == kShortScreenHeight;
    const std::string prefix = shortScreen ? "helper_640-960-" : "helper_640-1136-";
    std::vector<std::string> names;
    for (int i = 1; i <= kHelpPictureCount; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

}  // namespace

unsigned WyxRevHomePageViewController::bannerRetryCount() {
    return retryCount();
}

void WyxRevHomePageViewController::resetBannerRetryCount() {
    retryCount() = 0;
}

// Each failure asks again until the shared count reaches kBannerRetries. A success does not put
// the count back, so later failures have only the remaining retries until resetBannerRetryCount
// runs.
void WyxRevHomePageViewController::requestHomeBanner() {
    platform::WeakRef<WyxRevHomePageViewController> weakSelf(this);
    KibHTTPEngine::sharedEngine()->homeRev_requestKibHomeBannerWithcompletionBlock(
        [weakSelf](Photos photos) {
            if (auto self = weakSelf.lock()) self->setPhotos(std::move(photos));
        },
        [weakSelf](const OrvRequestError&) {
            auto self = weakSelf.lock();
            if (!self || retryCount() >= kBannerRetries) return;
            self->requestHomeBanner();
            ++retryCount();
        });
}

// The button is shown on success and on failure alike. A failure leaves the model as it was, so
// the picture and link of the last good answer stay in use.
void WyxRevHomePageViewController::requestNavLeftBtn() {
    platform::WeakRef<WyxRevHomePageViewController> weakSelf(this);
    auto showButton = [weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->navigationItem().setLeftBarButtonItem(
            platform::BarButtonItem::withCustomView(self->navLeftBtn()));
    };
    KibHTTPEngine::sharedEngine()->homeRev_requestNavLeftBtnWithcompletionBlock(
        [weakSelf, showButton](const KibHTTPEngine::Payload& items) {
            auto self = weakSelf.lock();
            if (!self) return;
            // Only the first item counts. An answer that is missing, not an array or empty clears
            // the model, which brings back the built-in help.
            const bool hasItem = items && items->is_array() && !items->empty();
            self->setNavBtnModel(hasItem ? makeModel<WyxRevHomeNavBtnModel>(items->front())
                                         : nullptr);
            showButton();
        },
        [showButton](const OrvRequestError&) { showButton(); });
}

// Builds the button once and hands out the same one afterwards, but sets its picture on each call.
// A caller that has changed the model must therefore call this again for the change to show.
std::shared_ptr<platform::Button> WyxRevHomePageViewController::navLeftBtn() {
    if (!navLeftBtn_) {
        navLeftBtn_ = std::make_shared<platform::Button>(
            platform::Rect{0, 0, kHelpButtonSide, kHelpButtonSide});
        navLeftBtn_->mas_makeConstraints([](platform::ConstraintMaker& make) {
            make.size().equalTo(platform::Size{kHelpButtonSide, kHelpButtonSide});
        });
        navLeftBtn_->setAccessibilityIdentifier("helpBtn");
        navLeftBtn_->addTarget(this, &WyxRevHomePageViewController::helperBtnClicked,
                               platform::control_events::TouchUpInside);
    }
    // The server's picture needs a model that is open and an address that is text; in any other
    // case the built-in image is used.
    const auto picture = navBtnModel_ && navBtnModel_->isOpen() != 0
                             ? platform::Json::text(navBtnModel_->imgUrl())
                             : std::nullopt;
    if (picture) {
        // The loader's key rule is shared across the app, so it is set right before this load too.
        KibImageCacheKey::useLastCharacters();
        platform::Button_WebCache::setImageWithURL(*navLeftBtn_, *picture,
                                                   platform::control_state::Normal, nullptr,
                                                   platform::web_image::CacheMemoryOnly);
    } else {
        navLeftBtn_->setImage(platform::Image::imageNamed(kBuiltInHelpImage),
                              platform::control_state::Normal);
    }
    return navLeftBtn_;
}

void WyxRevHomePageViewController::jumpWithURLString(const std::string& urlString) {
    const std::string decoded = Utility::decodeUrlToUTF8(urlString).value_or("");
    KIB_LOG_INFO("jumurl == " + decoded);
    if (!decoded.starts_with("kib://")) return;
    handleJumpWith(ZoneLinkModels::operationWithLinkUrl(decoded));
}

// The event is sent before the checks, so a tap on a picture without a usable link is counted too.
// A link that is not text becomes empty and ends in jumpWithURLString.
void WyxRevHomePageViewController::bannerSelected(long index) {
    platform::AnalyticsClient::shared().event(kBannerEvent, kBannerEventLabel);
    if (index < 0 || static_cast<std::size_t>(index) >= photos_.size() || !photos_[index]) return;
    jumpWithURLString(platform::Json::text(photos_[index]->linkUrl()).value_or(""));
}

void WyxRevHomePageViewController::webView_decidePolicyForNavigationAction(
    platform::WKWebView&, const platform::WKNavigationAction& action,
    std::function<void(platform::WKNavigationActionPolicy)> decisionHandler) {
    const std::string& address = action.request.URL;
    if (address.starts_with("http"))
        return decisionHandler(platform::WKNavigationActionPolicy::Allow);
    decisionHandler(platform::WKNavigationActionPolicy::Cancel);
    jumpWithURLString(address);
}

void WyxRevHomePageViewController::helperBtnClicked() {
    // Without an open model the tap shows the built-in pictures. An open model whose picture is
    // not text has the built-in image but still follows its link.
    if (!navBtnModel_ || navBtnModel_->isOpen() == 0) return showBuiltInHelp();
    openHelpLink(platform::Json::text(navBtnModel_->linkUrl()).value_or(""));
}

// Unlike jumpWithURLString, this takes the link undecoded and accepts any link that begins with
// "kib". An empty link matches no prefix and ends in the error message.
void WyxRevHomePageViewController::openHelpLink(const std::string& link) {
    if (link.starts_with("http") || link.starts_with("www")) {
        auto page = platform::make<WyxKibWebViewController>();
        // The bottom bar flag has to be set before the push, since the navigation controller reads
        // it while pushing.
        page->setHidesBottomBarWhenPushed(true);
        page->setUrlString(link);
        if (auto* stack = navigationController()) stack->pushViewController(page, true);
    } else if (link.starts_with("kib")) {
        handleJumpWith(ZoneLinkModels::operationWithLinkUrl(link));
    } else {
        platform::StatusOverlay::showErrorWithStatus(kBadHelpLinkText);
    }
}

void WyxRevHomePageViewController::showBuiltInHelp() {
    const auto screen = platform::Screen::mainScreen().bounds().size;
    // The guide gets the full screen size as its frame, and its enter button is hidden before it
    // is shown.
    auto guide = platform::make<WyxGuideView>(platform::Rect{0, 0, screen.width, screen.height},
                                              helpPictureNames());
    guide->enterBtn()->setHidden(true);
    guide->showInView(nullptr);
}

void WyxRevHomePageViewController::centerBtnClicked(platform::Button&) {
    // The page is made from its class name, so this code does not depend on the class itself.
    auto page = ZoneRoutedPages::page(kClassHome);
    page->setHidesBottomBarWhenPushed(true);
    if (auto* stack = navigationController()) stack->pushViewController(page, true);
}
