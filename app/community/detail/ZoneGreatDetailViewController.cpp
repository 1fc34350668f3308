/*
 * Runs a page built from a web view and a social bar, both fed from the single topic in the first
 * slot of topics_. setZoneTopic stores the opener's topic and asks for its detail; the answer
 * passes through detailArrived to resetZoneTopic, which swaps the topic, loads its web page and
 * redraws the bar. The praise and collect actions work on the same slot, so they follow the swap.
 * The bar and web view are made in viewDidLoad, so the view must be loaded before a topic is set.
 */
#include "app/community/detail/ZoneGreatDetailViewController.h"
#include "app/framework/base/KibPageFit.h"

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/detail/ZoneGreatCommentViewController.h"
#include "app/community/detail/ZoneTopicAddresses.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/pages/ZoneTopicSocialActions.h"
#include "app/community/views/WyxCircleSocialView.h"
#include "app/framework/base/TemplateRefusal.h"
#include "app/framework/router/ZoneLinkModels.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {

bool greatDetailPageFlag(const nlohmann::json& value) {
    // A flag that cannot be read as a boolean counts as false, so the bar shows it as not praised
    // or not collected.
    return platform::Json::boolean(value).value_or(false);
}

}  // namespace

// The list starts with one blank topic and the setters replace that entry instead of appending, so
// zoneTopic() can take front() even before a topic is set.
ZoneGreatDetailViewController::ZoneGreatDetailViewController()
    : topics_{std::make_shared<ZoneTopic>()} {
    // The actions get the list by reference, so they see the topic that resetZoneTopic puts in
    // later. The index they report is ignored because the page shows a single topic.
    actions_ = std::make_unique<ZoneTopicSocialActions>(ZoneTopicSocialActions::Host{
        [this]() -> std::vector<std::shared_ptr<ZoneTopic>>& { return topics_; },
        [this](std::size_t) { updateSocialView(); }, nullptr});
}

ZoneGreatDetailViewController::~ZoneGreatDetailViewController() {
    // The notification block holds a raw this, so its registration must not outlive the page.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ZoneGreatDetailViewController::viewDidLoad() {
    ZoneRootViewController::viewDidLoad();
    initView();
    initNavgationBar();
    platform::NotificationCenter::defaultCenter().addObserver(
        this, kDismissNotification, nullptr,
        [this](const platform::Notification&) { didDoneButtonClicked(); });
}

void ZoneGreatDetailViewController::initView() {
    const auto screen = platform::Screen::mainScreen().bounds().size;
    // The page as it stands under the status and navigation bars; wherever its owner places
    // it, the social bar stays at its foot.
    KibPageFit::standBelowBars(*view());
    // With kBottomSpace at 104, a 568-high screen gives a web view 464 high. In a page view 504
    // high the 40-high bar starts at 504 - 40 = 464, just where the web view ends.
    templateWebView_ = platform::make<TemplateWebView>(
        platform::Rect{0, 0, screen.width, screen.height - kBottomSpace});
    // The page owns the web view and the bar, so both get it as a weak delegate; a strong one
    // would form a cycle that keeps all three alive.
    templateWebView_->setDelegate(platform::WeakRef<TemplateWebViewDelegate>(this));
    templateWebView_->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                                          platform::autoresizing::FlexibleHeight);
    view()->addSubview(templateWebView_);
    socialView_ = WyxCircleSocialView::viewFromXIB();
    socialView_->setDelegate(platform::WeakRef<KibSocialViewDelegate>(this));
    socialView_->setBackgroundColor(platform::Color::whiteColor());
    UIView_Extension::addBorderLine(*socialView_, 1, platform::Color::lightGrayColor());
    const auto bounds = view()->bounds();
    socialView_->setFrame({0, bounds.height() - kSocialHeight, bounds.width(), kSocialHeight});
    // The flexible top margin lets the space above the bar take up a change of height, so the
    // frame worked out from the present bounds keeps its distance from the bottom edge.
    socialView_->setAutoresizingMask(platform::autoresizing::FlexibleTopMargin |
                                     platform::autoresizing::FlexibleWidth);
    view()->addSubview(socialView_);
}

// Runs from viewDidLoad and again from setIsPresent, so it sets whole item lists and never appends
// to them.
void ZoneGreatDetailViewController::initNavgationBar() {
    navigationItem().setTitle(kTitle);
    navigationItem().setRightBarButtonItems({});
    if (!isPresent_) {
        setLeftBarButtonBack();
        return;
    }
    auto done = platform::Button::buttonWithType(platform::ButtonType::Custom);
    done->setFrame(platform::Rect(0, 0, 39, 39));
    done->setTitle(std::string(kDoneTitle), platform::control_state::Normal);
    // Equal and opposite side insets move the title 5 points to the left without narrowing its
    // space.
    if (platform::Device::currentDevice().systemVersionNumber() >= 7)
        done->setTitleEdgeInsets(platform::EdgeInsets(0, -5, 0, 5));
    done->addTarget(this, &ZoneGreatDetailViewController::didDoneButtonClicked,
                    platform::control_events::TouchUpInside);
    navigationItem().setLeftBarButtonItems({platform::BarButtonItem::withCustomView(done)});
}

void ZoneGreatDetailViewController::setIsPresent(bool isPresent) {
    // The flag has to change before the bar is rebuilt, since initNavgationBar picks the back or
    // the done button by it.
    isPresent_ = isPresent;
    initNavgationBar();
}

std::string ZoneGreatDetailViewController::fullGreatTopicUrlWithTopicId(
    const std::string& topicId) {
    return ZoneTopicAddresses::addressOf(ZoneTopicAddresses::kGreatPath, topicId);
}

void ZoneGreatDetailViewController::setZoneTopic(const std::shared_ptr<ZoneTopic>& topic) {
    // A null topic is ignored and the former one stays, which keeps the slot in topics_ non-null
    // for zoneTopic().
    if (!topic) return;
    topics_.front() = topic;
    // requestDetail reads the id from zoneTopic(), so the new topic must already be in place. The
    // call is virtual: the modified page asks its own service here.
    getTopicDetail();
    // The request is only stored here. It gives loadDataAgain something to load even when the
    // detail never arrives.
    redirectRequest_ = platform::URLRequest::requestWithURL(
        fullGreatTopicUrlWithTopicId(platform::Json::text(topic->topicId()).value_or("")));
    updateSocialView();
}

void ZoneGreatDetailViewController::getTopicDetail() {
    requestDetail(false);
}

void ZoneGreatDetailViewController::requestDetail(bool modified) {
    // The answer may come after the page is gone, so both callbacks lock a weak reference first. A
    // null topic in the answer is dropped, leaving the opener's topic and counts in place.
    platform::WeakRef<ZoneGreatDetailViewController> weak(this);
    auto done = [weak](const std::shared_ptr<ZoneTopic>& topic) {
        if (auto page = weak.lock(); page && topic) page->detailArrived(topic);
    };
    // A topic the server refuses (one that does not exist) says so instead of a blank page.
    auto refused = [weak](const OrvRequestError& error) {
        if (auto page = weak.lock()) TemplateRefusal::show(*page, error);
    };
    auto engine = ZoneHTTPEngine::sharedEngine();
    const auto id = platform::Json::text(zoneTopic()->topicId());
    getTopicDetailRequest_ = modified ? engine->getTopicDetailModifiedWithTopicId(id, done, refused)
                                      : engine->getTopicDetailWithTopicId(id, done, refused);
}

// The hook between the answer and the display: this class shows the topic as it came, a subclass
// may first carry values over from the old one.
void ZoneGreatDetailViewController::detailArrived(const std::shared_ptr<ZoneTopic>& topic) {
    resetZoneTopic(topic);
}

void ZoneGreatDetailViewController::resetZoneTopic(const std::shared_ptr<ZoneTopic>& topic) {
    if (!topic) return;
    hideEmptyView();
    // The swap comes before updateSocialView, which reads the topic back through zoneTopic(). The
    // address is built afresh from the id of the topic that arrived.
    topics_.front() = topic;
    redirectRequest_ = platform::URLRequest::requestWithURL(
        fullGreatTopicUrlWithTopicId(platform::Json::text(topic->topicId()).value_or("")));
    templateWebView_->webViewLoadRequest(*redirectRequest_);
    updateSocialView();
}

void ZoneGreatDetailViewController::loadDataAgain() {
    // Before the first topic is set there is no request, and a retry does nothing.
    if (redirectRequest_) templateWebView_->webViewLoadRequest(*redirectRequest_);
}

void ZoneGreatDetailViewController::updateSocialView() {
    const auto& topic = *zoneTopic();
    socialView_->setIsPraised(greatDetailPageFlag(topic.voted()));
    socialView_->setPraiseCount(topic.voteCount());
    socialView_->setCommentCount(topic.reviewCount());
    socialView_->setIsCollected(greatDetailPageFlag(topic.collected()));
    socialView_->setCollectCount(topic.collectCount());
}

void ZoneGreatDetailViewController::pushViewController(
    const std::shared_ptr<platform::ViewController>& page, bool animated) {
    // Without a navigation controller the new page is dropped silently.
    if (auto* navigation = navigationController()) navigation->pushViewController(page, animated);
}

// Only a page presented on its own closes ("完成", or the app going to the background); a pushed
// one stays, and so does the screen that pushed it.
void ZoneGreatDetailViewController::didDoneButtonClicked() {
    if (isPresent_) dismissViewControllerAnimated(true, nullptr);
}

void ZoneGreatDetailViewController::viewWillDisappear(bool animated) {
    ZoneRootViewController::viewWillDisappear(animated);
    // This also runs when a page pushed from here covers this one, so the opener can be told
    // several times for one visit. If the opener is gone, nothing is sent.
    if (auto delegate = delegate_.lock())
        delegate->ZoneGreatDetailViewControllerUpdateSocialView(zoneTopic(), indexPath_);
    platform::NotificationCenter::defaultCenter().removeObserver(this, kDismissNotification);
}

bool ZoneGreatDetailViewController::templateWebViewShouldStartLoadWithRequest(
    const platform::URLRequest& request, platform::WebViewNavigationType navigationType) {
    // Loads that are not taps, such as redirectRequest_ itself, must pass, or the topic's own page
    // would never appear.
    if (navigationType != platform::WebViewNavigationType::LinkClicked) return true;
    switch (ZoneTopicAddresses::linkOf(request.URL)) {
        case ZoneTopicAddresses::Link::WebPage: {
            // The app-wide page loads only http and https and gives the login cookies only to
            // the organisation's own hosts.
            auto page = platform::make<ZoneHomePageImgViewController>();
            page->setUrlString(request.URL);
            pushViewController(page, true);
            return false;
        }
        case ZoneTopicAddresses::Link::AppLink:
            // The link is handed to the router, and false then stops the web view from loading it
            // as well.
            handleJumpWith(ZoneLinkModels::operationWithLinkUrl(request.URL));
            return false;
        case ZoneTopicAddresses::Link::Refused:
            // A page of the server must not reach the phone's dialler or its files.
            return false;
    }
    // Reached only by a value outside the enum, which is refused too.
    return false;
}

// Index 0 toggles praise, 1 opens the comments and 2 toggles collect; any other index does
// nothing. The topic's trainingId is passed on as the circle id in all three cases.
void ZoneGreatDetailViewController::socialViewClickedAtIndex(long long index) {
    const auto circle = platform::Json::text(zoneTopic()->trainingId());
    if (index == 0) actions_->togglePraise(zoneTopic(), circle);
    if (index == 2) actions_->toggleCollect(zoneTopic(), circle);
    if (index != 1) return;
    auto comments = platform::make<ZoneGreatCommentViewController>();
    comments->setCircleId(circle);
    // The view controller and the delegate interface are unrelated base classes, so a dynamic cast
    // is needed to cross from one to the other.
    comments->setDelegate(std::dynamic_pointer_cast<ZoneGreatCommentViewControllerDelegate>(
        platform::sharedFrom(static_cast<platform::ViewController*>(this))));
    comments->setZoneTopic(zoneTopic());
    pushViewController(comments, true);
}

void ZoneGreatDetailViewController::ZoneGreatCommentViewControllerUpdateSocialView(
    const std::shared_ptr<ZoneTopic>&, platform::IndexPath) {
    // The arguments are not needed: the bar is redrawn from zoneTopic(), the pointer that was
    // handed to the comments page when it opened.
    updateSocialView();
}

void ZoneGreatDetailModifiedViewController::getTopicDetail() {
    requestDetail(true);
}

// The old flags must be copied before resetZoneTopic, which replaces the topic that zoneTopic()
// returns. If the list's topic is praised and the fresh one is not, the bar still shows praise,
// while the counts are the fresh ones. requestDetail has already ruled out a null topic.
void ZoneGreatDetailModifiedViewController::detailArrived(const std::shared_ptr<ZoneTopic>& fresh) {
    fresh->setVoted(zoneTopic()->voted());
    fresh->setCollected(zoneTopic()->collected());
    resetZoneTopic(fresh);
}
