/*
 * Builds the home page and keeps it up to date: a header with the banner and the portal row, and a
 * web view below it. viewDidLoad creates the views before it sends any request, because setPhotos
 * and loadHomePage use the banner and the web view without a null check. The banner and web page
 * load once there and again on each return to the foreground with this page on top. The left
 * button is also asked for each time the page appears.
 */
#include "app/framework/home/WyxRevHomePageViewController.h"

#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/controls/WyxRevHomeCenterBtn.h"
#include "app/framework/home/WyxRevHomeADView.h"
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/framework/model/WyxRevHomeNavBtnModel.h"
#include "app/session/extensions/UIView_Extension.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScrollView.h"

namespace {

// Bottom border lines of the portal row and the web view.
constexpr int kBottomLine = 2;
const platform::Color kLineColor = platform::Color::colorWithWhite(0.667, 0.75);
constexpr double kPortalMargin = 10;
constexpr double kWebViewGap = 15;

}  // namespace

WyxRevHomePageViewController::WyxRevHomePageViewController() = default;

// A page whose view never loaded has no web view, hence the test. The scroll view's delegate is
// cleared in case that view outlives the page, and the observer must go because its block holds a
// bare pointer to this page.
WyxRevHomePageViewController::~WyxRevHomePageViewController() {
    if (webView_) webView_->scrollView()->setDelegate(nullptr);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// The setting is read on each call, so a changed address takes effect at the next load.
std::string WyxRevHomePageViewController::homePageAddress() {
    return platform::Settings::shared().string("community.address") + kHomePath;
}

void WyxRevHomePageViewController::initNav() {
    auto scan = std::make_shared<platform::Button>();
    scan->setImage(platform::Image::imageNamed("Scan code"), platform::control_state::Normal);
    scan->sizeToFit();
    scan->setAccessibilityIdentifier("scanBtn");
    addScanAction(*scan);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(scan));
    navigationItem().setTitle(kTitle);
}

void WyxRevHomePageViewController::initView() {
    // The header comes first: addWebView pins the web view to header_ and portalRow_, which
    // addHeader creates.
    addHeader();
    addWebView();
}

void WyxRevHomePageViewController::addHeader() {
    auto* page = view().get();
    header_ = std::make_shared<platform::ScrollView>();
    header_->setShowsVerticalScrollIndicator(false);
    page->addSubview(header_);
    header_->mas_makeConstraints([page](platform::ConstraintMaker& make) {
        make.left().top().right().equalTo(page);
        make.height().equalTo(kHeaderHeight);
    });
    auto content = std::make_shared<platform::View>();
    header_->addSubview(content);
    auto* header = header_.get();
    // Pinning all edges to the scroll view makes this view's size the scrollable size. The equal
    // width rules out sideways scrolling, and the height comes from the banner and portal row
    // stacked inside, so the header scrolls only if they need more than kHeaderHeight.
    content->mas_makeConstraints([header](platform::ConstraintMaker& make) {
        make.edges().equalTo(header);
        make.width().equalTo(header);
    });

    adView_ = platform::make<WyxRevHomeADView>();
    adView_->setClipsToBounds(true);
    adView_->setBackgroundColor(TemplateStatusViews::pageBackground());
    content->addSubview(adView_);
    auto* box = content.get();
    adView_->mas_makeConstraints([box](platform::ConstraintMaker& make) {
        make.left().top().right().equalTo(box);
        make.height().equalTo(kBannerHeight);
    });
    // The page owns the banner and the banner owns this block, so a strong reference here would
    // keep both alive for good.
    platform::WeakRef<WyxRevHomePageViewController> weakSelf(this);
    adView_->setSelectBlock([weakSelf](long index) {
        if (auto self = weakSelf.lock()) self->bannerSelected(index);
    });
    // The row hangs from the banner's lower edge, so the banner must already be in the content
    // view.
    addPortalRow(content);
}

void WyxRevHomePageViewController::addPortalRow(const std::shared_ptr<platform::View>& content) {
    portalRow_ = std::make_shared<platform::View>();
    portalRow_->setBackgroundColor(platform::Color::whiteColor());
    UIView_Extension::addBorderLine(*portalRow_, kBottomLine, kLineColor);
    content->addSubview(portalRow_);
    auto* banner = adView_.get();
    auto* box = content.get();
    portalRow_->mas_makeConstraints([banner, box](platform::ConstraintMaker& make) {
        make.top().equalTo(banner->mas_bottom());
        make.left().right().equalTo(banner);
        make.height().equalTo(kPortalRowHeight);
        // This closes the chain from the content's top to its bottom. Without it the content view
        // would have no height and the header could not tell how far to scroll.
        make.bottom().equalTo(box->mas_bottom());
    });

    auto portal = std::make_shared<WyxRevHomeCenterBtn>();
    portal->setTitle(kPortalTitle, platform::control_state::Normal);
    portal->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
    portal->setTitleColor(platform::Color::darkGrayColor(), platform::control_state::Normal);
    portal->setImage(platform::Image::imageNamed("Study yard"), platform::control_state::Normal);
    portal->addTarget(this, &WyxRevHomePageViewController::centerBtnClicked,
                      platform::control_events::TouchUpInside);
    portalRow_->addSubview(portal);
    // The row's buttons share its width; today it holds the one.
    auto* row = portalRow_.get();
    portal->mas_makeConstraints([row](platform::ConstraintMaker& make) {
        make.top().bottom().equalTo(row);
        make.left().equalTo(row).offset(kPortalMargin);
        // The right offset is negative because it is measured from the row's right edge: a row 320
        // points wide gives a button of 300.
        make.right().equalTo(row).offset(-kPortalMargin);
    });
}

void WyxRevHomePageViewController::addWebView() {
    webView_ =
        platform::make<platform::WKWebView>(platform::Rect{}, platform::WKWebViewConfiguration{});
    // The page takes on several delegate roles, so the cast picks the one wanted before the weak
    // reference is made.
    webView_->setNavigationDelegate(platform::WeakRef<platform::WKNavigationDelegate>(
        static_cast<platform::WKNavigationDelegate*>(this)));
    UIView_Extension::addBorderLine(*webView_, kBottomLine, kLineColor);
    webView_->setBackgroundColor(platform::Color::clearColor());
    // A web view paints its own backdrop while it is opaque; with this off, the clear colour lets
    // the page behind show through.
    webView_->setOpaque(false);
    webView_->scrollView()->setBounces(false);
    // As this scroll view's delegate, the page is asked for a view to zoom and answers with none.
    webView_->scrollView()->setDelegate(platform::WeakRef<platform::ScrollViewDelegate>(
        static_cast<platform::ScrollViewDelegate*>(this)));
    auto* page = view().get();
    page->addSubview(webView_);
    auto* header = header_.get();
    auto* row = portalRow_.get();
    // The top is tied to the header and not to the row, because the row moves when the header
    // scrolls while the header's own lower edge stays put. The row lends only its left and right
    // edges.
    webView_->mas_makeConstraints([page, header, row](platform::ConstraintMaker& make) {
        make.top().equalTo(header->mas_bottom()).offset(kWebViewGap);
        make.left().right().equalTo(row);
        make.bottom().equalTo(page->mas_bottom());
    });
}

void WyxRevHomePageViewController::viewDidLoad() {
    ZoneRootViewController::viewDidLoad();
    initNav();
    initView();
    // The requests start only now that the views they fill exist.
    requestHomeBanner();
    loadHomePage();
    // The block holds this page by a bare pointer, so it relies on the destructor removing the
    // observer.
    platform::NotificationCenter::defaultCenter().addObserver(
        this, platform::UIApplicationWillEnterForegroundNotification, nullptr,
        [this](const platform::Notification&) { enterForeground(); });
}

// This runs each time the page comes back into sight, so the left button is fetched anew after a
// visit to another page.
void WyxRevHomePageViewController::viewDidAppear(bool animated) {
    ZoneRootViewController::viewDidAppear(animated);
    requestNavLeftBtn();
}

void WyxRevHomePageViewController::loadHomePage() {
    webView_->loadRequest(Utility::addCookiesForUrlString(homePageAddress()));
}

// The page keeps the same list as the banner, because bannerSelected looks up the tapped index in
// photos_. Changing one without the other would open the wrong link.
void WyxRevHomePageViewController::setPhotos(Photos photos) {
    photos_ = std::move(photos);
    adView_->setPhotos(photos_);
}

void WyxRevHomePageViewController::enterForeground() {
    auto* stack = navigationController();
    // With another page pushed on top, or no navigation controller, nothing is reloaded.
    if (!stack || stack->topViewController() != this) return;
    // The count goes back to zero before the request, so that its failures have the full number of
    // retries again.
    resetBannerRetryCount();
    requestHomeBanner();
    loadHomePage();
    requestNavLeftBtn();
}

// Storing the model does not touch the button; its picture follows at the next navLeftBtn call,
// which requestNavLeftBtn brings about right after this.
void WyxRevHomePageViewController::setNavBtnModel(std::shared_ptr<WyxRevHomeNavBtnModel> model) {
    navBtnModel_ = std::move(model);
}

void WyxRevHomePageViewController::webView_didFinishNavigation(platform::WKWebView&,
                                                               const platform::WKNavigation*) {}

std::shared_ptr<platform::View> WyxRevHomePageViewController::viewForZoomingInScrollView(
    platform::ScrollView&) {
    // With no view to scale, a pinch does not zoom the web page.
    return nullptr;
}
