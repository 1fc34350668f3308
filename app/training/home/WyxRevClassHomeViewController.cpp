/*
 * Builds the training page as a button bar over a scroll view that holds two class cards and a web
 * area. Loading the view starts the pull header, whose block sends the offline and online class
 * requests side by side. A reply stores the first class of its list and passes it to its card, a
 * failure puts the card in its error state, and either way an end flag goes up. The header stops
 * once both flags are up. Card, header and network callbacks hold the page weakly; the
 * notification observers hold it bare and are removed on destruction.
 */
#include "app/training/home/WyxRevClassHomeViewController.h"

#include "app/framework/controls/WyxRevHomeCenterBtn.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/session/extensions/UIViewController_Extension.h"
#include "app/session/extensions/UIView_Extension.h"
#include "app/session/utility/Utility.h"
#include "app/training/home/WyxRevClassHomeClassView.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/model/WyxRevClassList.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RefreshNormalHeader.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr int kRevClassHomePageBottomLine = 2;
constexpr double kBarMargin = 10;
constexpr double kBarButtonGap = 5;
constexpr double kWebGap = 15;
constexpr double kWebBottom = 10;
const platform::Color kLineColor = platform::Color::colorWithWhite(0.667, 0.75);

struct CenterButton {
    const char* title;
    const char* image;
};
// The order here gives the buttons their tags 0, 1 and 2, which also fix their places in the bar.
// viewDidLayoutSubviews divides the width by a literal 3, so a change in the number of entries
// needs a change there too.
const CenterButton kCenterButtons[] = {
    {"搜索报名", "sousuo"}, {"扫码报名", "saoma"}, {"帮助", "bangzhu"}};

std::shared_ptr<KibPage> pageOf(int current, int size) {
    auto page = std::make_shared<KibPage>();
    page->setCurrent_page(current);
    page->setPage_size(size);
    return page;
}

}  // namespace

WyxRevClassHomeViewController::WyxRevClassHomeViewController() = default;

// The observer lambdas capture a bare this, so they must be gone before the object is. webView_ is
// still null if the view was never loaded, hence the check.
WyxRevClassHomeViewController::~WyxRevClassHomeViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (webView_) webView_->scrollView()->setDelegate(nullptr);
}

// The path begins with a slash, so the stored address has to end without one.
std::string WyxRevClassHomeViewController::operationsAddress() {
    return platform::Settings::shared().string("community.address") + kOperationsPath;
}

// The order matters: initData makes the page objects that the requests send, initView makes the
// scroll view and the cards, and after that beginRefreshing can set off the first load through the
// header's block.
void WyxRevClassHomeViewController::viewDidLoad() {
    ZoneRootViewController::viewDidLoad();
    setLeftBarButtonBack();
    navigationItem().setTitle(kTitle);
    initData();
    initView();
    scrollView_->mj_header()->beginRefreshing();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Reloads one card without starting the header; scrollShouldEndRefreshing copes with a header
    // that is at rest.
    center.addObserver(this, "OfflineClassSubmitSuccess", nullptr,
                       [this](const platform::Notification&) { requestOfflineTrainingClass(); });
    center.addObserver(this, "kOnlineClassSubmitSuccess", nullptr,
                       [this](const platform::Notification&) { requestOnlineTrainingClass(); });
}

void WyxRevClassHomeViewController::initData() {
    // The page size is 20 here against 1 for the online list, yet the reply handlers take just the
    // front item from either.
    offlinePage_ = pageOf(0, 20);
    onlinePage_ = pageOf(0, 1);
}

// addWebView puts the web view into scrollView_ and configureCallBack reaches into the cards, so
// addScrollArea has to come before both. The request is loaded last, when the navigation delegate
// is in place to decide on it.
void WyxRevClassHomeViewController::initView() {
    addButtonBar();
    addScrollArea();
    addWebView();
    configureCallBack();
    webView_->loadRequest(Utility::addCookiesForUrlString(operationsAddress()));
}

void WyxRevClassHomeViewController::addButtonBar() {
    buttonBar_ = std::make_shared<platform::View>();
    buttonBar_->setBackgroundColor(platform::Color::fromRGB255(3, 169, 244));
    UIView_Extension::addBorderLine(*buttonBar_, kRevClassHomePageBottomLine, kLineColor);
    view()->addSubview(buttonBar_);
    long tag = 0;
    for (const auto& center : kCenterButtons) {
        auto button = std::make_shared<WyxRevHomeCenterBtn>();
        button->setTag(tag++);
        button->setTitle(center.title, platform::control_state::Normal);
        button->setImage(platform::Image::imageNamed(center.image),
                         platform::control_state::Normal);
        button->titleLabel()->setFont(platform::Font::systemFontOfSize(15));
        button->setTitleColor(platform::Color::whiteColor(), platform::control_state::Normal);
        button->addTarget(this, &WyxRevClassHomeViewController::centerBtnClicked,
                          platform::control_events::TouchUpInside);
        buttonBar_->addSubview(button);
    }
}

void WyxRevClassHomeViewController::addScrollArea() {
    scrollView_ = std::make_shared<platform::ScrollView>();
    scrollView_->setAlwaysBounceVertical(true);
    view()->addSubview(scrollView_);
    platform::WeakRef<WyxRevClassHomeViewController> weakSelf(this);
    // The page owns the scroll view, which holds the header and its block; a strong capture here
    // would close a cycle and keep the page alive.
    scrollView_->setMj_header(platform::RefreshNormalHeader::headerWithRefreshingBlock([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->requestOfflineTrainingClass();
        self->requestOnlineTrainingClass();
    }));
    offlineClassView_ = platform::make<WyxRevClassHomeClassView>();
    offlineClassView_->setTitle("面授培训班", "没有正在进行的面授培训班");
    onlineClassView_ = platform::make<WyxRevClassHomeClassView>();
    onlineClassView_->setTitle("线上培训班", "没有正在进行的线上培训班");
    // The two more buttons read alike; a person names them by these.
    offlineClassView_->moreBtn()->setAccessibilityIdentifier("offlineMoreBtn");
    onlineClassView_->moreBtn()->setAccessibilityIdentifier("onlineMoreBtn");
    scrollView_->addSubview(offlineClassView_);
    scrollView_->addSubview(onlineClassView_);
}

void WyxRevClassHomeViewController::addWebView() {
    webView_ =
        platform::make<platform::WKWebView>(platform::Rect{}, platform::WKWebViewConfiguration{});
    // The cast picks one of the page's two delegate bases, so that the weak reference is built for
    // that interface. The scroll view's delegate below is set the same way.
    webView_->setNavigationDelegate(platform::WeakRef<platform::WKNavigationDelegate>(
        static_cast<platform::WKNavigationDelegate*>(this)));
    UIView_Extension::addBorderLine(*webView_, kRevClassHomePageBottomLine, kLineColor);
    webView_->setBackgroundColor(platform::Color::clearColor());
    // A clear background lets what lies behind show through only if the view is not opaque as
    // well.
    webView_->setOpaque(false);
    webView_->scrollView()->setBounces(false);
    webView_->scrollView()->setDelegate(platform::WeakRef<platform::ScrollViewDelegate>(
        static_cast<platform::ScrollViewDelegate*>(this)));
    scrollView_->addSubview(webView_);
}

// Frames are worked out afresh from the current bounds, so a rotation or resize needs no other
// handling. The views are used unchecked and must have been made by viewDidLoad.
void WyxRevClassHomeViewController::viewDidLayoutSubviews() {
    ZoneRootViewController::viewDidLayoutSubviews();
    const auto bounds = view()->bounds();
    const double width = bounds.width();
    buttonBar_->setFrame({0, 0, width, kButtonBarHeight});
    // With a width of 320 this gives (320 - 20) / 3 = 100, so the buttons start at 10, 110 and 210
    // and are 100 - 5 = 95 high.
    const double buttonWidth = (width - 2 * kBarMargin) / 3;
    for (std::size_t i = 0; i < buttonBar_->subviews().size(); ++i) {
        auto& button = buttonBar_->subviews()[i];
        // Subviews that are not buttons are passed over, and the tag rather than the loop index
        // sets the place, so such a view cannot shift the buttons.
        if (!dynamic_cast<platform::Button*>(button.get())) continue;
        button->setFrame({kBarMargin + buttonWidth * static_cast<double>(button->tag()), 0,
                          buttonWidth, kButtonBarHeight - kBarButtonGap});
    }
    // Bounds shorter than the bar would give a negative height: 80 - 100 = -20 is held at 0.
    scrollView_->setFrame(
        {0, kButtonBarHeight, width, std::max(0.0, bounds.height() - kButtonBarHeight)});
    const double card = WyxRevClassHomeClassView::kHeight;
    offlineClassView_->setFrame({0, 0, width, card});
    onlineClassView_->setFrame({0, card, width, card});
    webView_->setFrame({0, 2 * card + kWebGap, width, kWebHeight});
    // The gap, web area and bottom margin add 15 + 202 + 10 = 227 to the two cards. A new part has
    // to be counted here too, or the end of the page cannot be scrolled to.
    scrollView_->setContentSize({width, 2 * card + kWebGap + kWebHeight + kWebBottom});
}

void WyxRevClassHomeViewController::configureCallBack() {
    platform::WeakRef<WyxRevClassHomeViewController> weakSelf(this);
    // Turns a member function into a callback that does nothing once the page is gone, so a card
    // that outlives the page makes no dangling call.
    const auto on = [weakSelf](void (WyxRevClassHomeViewController::*action)()) {
        return [weakSelf, action] {
            if (auto self = weakSelf.lock()) ((*self).*action)();
        };
    };
    using P = WyxRevClassHomeViewController;
    offlineClassView_->setMoreBtnClicked(on(&P::openOfflineList));
    offlineClassView_->setMainViewTapped(on(&P::openOfflineClass));
    // Tapping a card's error view runs that card's request again and leaves the other card alone.
    offlineClassView_->setErrorViewTapped(on(&P::requestOfflineTrainingClass));
    onlineClassView_->setMoreBtnClicked(on(&P::openOnlineList));
    onlineClassView_->setMainViewTapped(on(&P::openOnlineClass));
    onlineClassView_->setErrorViewTapped(on(&P::requestOnlineTrainingClass));
}

// Keeps the page's class and the card's in step. The reply handler passes null for an empty list,
// which drops the class held from an earlier reply.
void WyxRevClassHomeViewController::setCurrentOfflineClass(std::shared_ptr<KibClass> klass) {
    currentOfflineClass_ = std::move(klass);
    offlineClassView_->setCurrentOfflineClass(currentOfflineClass_);
}

void WyxRevClassHomeViewController::setCurrentOnlineClass(std::shared_ptr<WyxRevClass> klass) {
    currentOnlineClass_ = std::move(klass);
    onlineClassView_->setCurrentOnlineClass(currentOnlineClass_);
}

// A new request takes the running one's place: the running one is cancelled first, so that
// its reply can never land after the new one's.
void WyxRevClassHomeViewController::requestOfflineTrainingClass() {
    if (offlineClassReq_) offlineClassReq_->cancel();
    // Lowered again for a repeated request, so that the header waits for this reply even if the
    // previous one had ended.
    offlineReqEnd_ = false;
    platform::WeakRef<WyxRevClassHomeViewController> weakSelf(this);
    offlineClassReq_ = KibHTTPEngine::sharedEngine()->revise_getClassListWithStatus(
        "0", std::nullopt, offlinePage_,
        [weakSelf](const std::shared_ptr<KibClassList>& list) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A missing list, missing items and an empty list all end as a null class. The
            // conditional yields a temporary optional, whose life the const reference extends to
            // the end of the handler.
            const auto& items = list ? list->items() : std::nullopt;
            self->setCurrentOfflineClass(items && !items->empty() ? items->front() : nullptr);
            self->offlineReqEnd_ = true;
            self->scrollShouldEndRefreshing();
        },
        [weakSelf](const OrvRequestError&) {
            auto self = weakSelf.lock();
            if (!self) return;
            // The flag goes up on failure too, or one failed request would leave the header
            // spinning. The class held from an earlier reply is kept; just the card changes.
            self->offlineReqEnd_ = true;
            self->offlineClassView_->configureErrorWithString(std::nullopt);
            self->scrollShouldEndRefreshing();
        });
}

// Runs like the offline request but with its own handle and flag, so that either one can be
// repeated without cancelling the other.
void WyxRevClassHomeViewController::requestOnlineTrainingClass() {
    if (onlineClassReq_) onlineClassReq_->cancel();
    onlineReqEnd_ = false;
    platform::WeakRef<WyxRevClassHomeViewController> weakSelf(this);
    onlineClassReq_ = KibHTTPEngine::sharedEngine()->online_revise_getOnlineClassListIsHistory(
        false, onlinePage_,
        [weakSelf](const std::shared_ptr<WyxRevClassList>& list) {
            auto self = weakSelf.lock();
            if (!self) return;
            const auto& content = list ? list->content() : std::nullopt;
            self->setCurrentOnlineClass(content && !content->empty() ? content->front() : nullptr);
            // Must be set before scrollShouldEndRefreshing, which reads it.
            self->onlineReqEnd_ = true;
            self->scrollShouldEndRefreshing();
        },
        [weakSelf](const OrvRequestError&) {
            auto self = weakSelf.lock();
            if (!self) return;
            self->onlineReqEnd_ = true;
            self->onlineClassView_->configureErrorWithString(std::nullopt);
            self->scrollShouldEndRefreshing();
        });
}

// Sends both requests directly, without setting the header in motion.
void WyxRevClassHomeViewController::loadDataAgain() {
    requestOfflineTrainingClass();
    requestOnlineTrainingClass();
}

void WyxRevClassHomeViewController::scrollShouldEndRefreshing() {
    // If the offline reply comes first, onlineReqEnd_ is still false and this returns; the online
    // reply then finds both flags true and stops the header.
    if (!offlineReqEnd_ || !onlineReqEnd_) return;
    const auto& header = scrollView_->mj_header();
    if (header->isRefreshing()) header->endRefreshing();
}

// The handles are empty until a first request has been sent.
void WyxRevClassHomeViewController::cancelRequests() {
    if (offlineClassReq_) offlineClassReq_->cancel();
    if (onlineClassReq_) onlineClassReq_->cancel();
}

// Asked as the page starts to leave: once it has left, it has no navigation controller left to
// be missing from, and the question would always answer no.
void WyxRevClassHomeViewController::viewWillDisappear(bool animated) {
    ZoneRootViewController::viewWillDisappear(animated);
    // Written afresh at each disappearance, so the answer from a pop that was called off does not
    // linger.
    leavingForGood_ = UIViewController_Extension::willBePopped(*this);
}

void WyxRevClassHomeViewController::viewDidDisappear(bool animated) {
    ZoneRootViewController::viewDidDisappear(animated);
    // A page pushed on top leaves the requests running, so the cards can fill while it covers
    // them; popping this page cancels them.
    if (leavingForGood_ || UIViewController_Extension::willBePopped(*this)) cancelRequests();
}

// With no view to zoom, pinching leaves the web area at its size.
std::shared_ptr<platform::View> WyxRevClassHomeViewController::viewForZoomingInScrollView(
    platform::ScrollView&) {
    return nullptr;
}
