/*
 * Shows one article in a web view, with a native title view that scrolls along above it and a bar
 * for comments and collecting below. setArticleId requests the record; the answer fills
 * subscription_, loads the content and lays out the views that initView made. Links pass through
 * webView_shouldStartLoadWithRequest, which hands most kinds to native code, and a finished load
 * yields the share model and the page title. Praise, collect and comment counts are kept in
 * subscription_, and the bars are refreshed from it. The callbacks hold the page weakly because
 * they can outlast it.
 */
#include "app/message/pages/WyxSubscribeDetailViewController.h"

#include <fstream>
#include <sstream>

#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/OrvRequestError.h"
#include "app/message/article/WyxSubscribeArticleHtml.h"
#include "app/message/model/KibShareModel.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/WyxSubscribeCommentListController.h"
#include "app/message/views/WyxSubscribeDetailBottomView.h"
#include "app/message/views/WyxSubscribeDetailCommentView.h"
#include "app/message/views/WyxSubscribeDetailTitleView.h"
#include "app/message/views/WyxTitleWebView.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/web/WebAddress.h"

using Effect = WyxSubscribeArticleHtml::Effect;

namespace {

// Gives nothing when the template is missing or cannot be opened, and pageOf takes that empty
// optional as it is. Binary mode keeps the file's line endings unchanged.
std::optional<std::string> templateText() {
    const auto file = WyxSubscribeArticleHtml::templateFile();
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream subscribeDetailPageText;
    subscribeDetailPageText << in.rdbuf();
    return subscribeDetailPageText.str();
}

std::string subscribeDetailPageText(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

WyxSubscribeDetailViewController::~WyxSubscribeDetailViewController() = default;

void WyxSubscribeDetailViewController::initNav() {
    setLeftBarButtonBack();
    auto share = std::make_shared<platform::Button>(platform::Rect{0, 0, 46, 35});
    share->setImage(platform::Image::imageNamed("subscribe_share"),
                    platform::control_state::Normal);
    share->setAccessibilityIdentifier("shareBtn");
    share->addTarget(this, &WyxSubscribeDetailViewController::shareBtnClicked,
                     platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(share));
}

void WyxSubscribeDetailViewController::initView() {
    view()->setBackgroundColor(platform::Color::whiteColor());
    webView_ = platform::make<WyxTitleWebView>(view()->bounds());
    // The page owns the web view, so the web view gets weak references back to it for both
    // delegate roles.
    webView_->setDelegate(platform::WeakRef<platform::WebViewDelegate>(
        static_cast<platform::WebViewDelegate*>(this)));
    webView_->scrollView()->setDelegate(platform::WeakRef<platform::ScrollViewDelegate>(
        static_cast<platform::ScrollViewDelegate*>(this)));
    webView_->scrollView()->setContentInset({});
    webView_->setBackgroundColor(platform::Color::clearColor());
    webView_->setOpaque(false);
    // The title view is placed above the web view's own top edge, at a negative y, so clipping
    // here or in a subview could cut it off.
    webView_->setClipsToBounds(false);
    for (const auto& subview : webView_->subviews()) subview->setClipsToBounds(false);
    titleView_ = platform::make<WyxSubscribeDetailTitleView>();
    titleView_->setBackgroundColor(platform::Color::clearColor());
    platform::WeakRef<WyxSubscribeDetailViewController> weakSelf(this);
    titleView_->setSubscribeBtnBlock([weakSelf] {
        auto self = weakSelf.lock();
        // A page that is gone gives a null navigation, which ends the call before self is used.
        // The account is looked up at the tap, so taps before the article arrives do nothing.
        auto* navigation = self ? self->navigationController() : nullptr;
        if (!navigation || !self->subscription_) return;
        navigation->pushViewController(
            KibPageRegistry::shared().pageWithClassName(
                "WyxSubscribeInfoViewController",
                {{"subscribeId", subscribeDetailPageText(self->subscription_->subscribeId())}}),
            true);
    });
    webView_->addSubview(titleView_);
    webView_->setTitleView(titleView_);
    view()->addSubview(webView_);
}

void WyxSubscribeDetailViewController::viewDidLoad() {
    WyxTemplateViewController::viewDidLoad();
    addKeyboardObserver();
}

// Starts the request at once. The answer uses the title and web views, so initView must have run
// by the time it comes.
void WyxSubscribeDetailViewController::setArticleId(const std::string& articleId) {
    articleId_ = articleId;
    requestArticleDetail();
}

void WyxSubscribeDetailViewController::requestArticleDetail() {
    platform::WeakRef<WyxSubscribeDetailViewController> weakSelf(this);
    pageRequests().keep(KibHTTPEngine::sharedEngine()->subscribe_requestArticleDetailWithArticleId(
        articleId_,
        [weakSelf](const KibHTTPEngine::Payload& answer) {
            auto self = weakSelf.lock();
            if (!self) return;
            // A reply that is no dictionary is an empty record.
            const bool record = answer && answer->is_object();
            // Must be set before the two calls below, which return early on a null article. An
            // empty record is not null, so the page is still laid out, with blank texts. A
            // repeated request replaces the whole record.
            self->subscription_ =
                makeModel<WyxSubscription>(record ? *answer : nlohmann::json::object());
            self->combineHtmlContentAndLoad();
            self->configureView();
            self->removeNetworkErrorView();
        },
        [weakSelf](const OrvRequestError&) {
            if (auto self = weakSelf.lock()) self->showNetworkErrorView();
        }));
}

void WyxSubscribeDetailViewController::combineHtmlContentAndLoad() {
    if (!subscription_) return;
    // Raised before either load starts, because the load asks webView_shouldStartLoadWithRequest
    // for leave and the flag lets it through.
    firstLoad_ = true;
    // With a type set, articlePureText holds an address that is loaded as a page of its own, with
    // cookies added. Otherwise the page is put together here from the record and the template.
    if (subscription_->articleType()) {
        webView_->loadRequest(Utility::addCookiesForUrlString(
            subscribeDetailPageText(subscription_->articlePureText())));
        return;
    }
    // The template's own address serves as the base, so relative paths in the page are resolved
    // next to the template file.
    const auto file = WyxSubscribeArticleHtml::templateFile();
    webView_->loadHTMLString(
        WyxSubscribeArticleHtml::pageOf(*subscription_, templateText(),
                                        ZoneHomePageImgViewController::defaultTitle()),
        file ? platform::WebAddress::fileURL(*file) : "");
}

void WyxSubscribeDetailViewController::configureView() {
    if (!subscription_) return;
    const double width = platform::Screen::mainScreen().bounds().width();
    titleView_->setSubscription(subscription_);
    titleView_->setBackgroundColor(view()->backgroundColor());
    // The height depends on the content, so the article must be set first. With a height of 120
    // the web view starts at y 120 and the title at -120 inside it, which is the top of the page.
    // The web view's height then leaves room for the bottom bar.
    titleViewHeight_ = titleView_->fittedHeight(width);
    titleView_->setFrame({0, -titleViewHeight_, width, titleViewHeight_});
    const auto page = view()->bounds();
    webView_->setFrame(
        {0, titleViewHeight_, page.width(), page.height() - titleViewHeight_ - kBarHeight});
    auto inset = webView_->scrollView()->scrollIndicatorInsets();
    // A negative inset lets the scroll indicator run up beside the title view as well.
    inset.top = -titleViewHeight_;
    webView_->scrollView()->setScrollIndicatorInsets(inset);

    // An earlier answer may have left a bar. bottomView_ is a weak reference and the view tree
    // keeps the bar alive, so taking it out of the tree is what removes it.
    if (auto old = bottomView_.lock()) old->removeFromSuperview();
    auto bar = WyxSubscribeDetailBottomView::viewFromXIB();
    bar->setFrame({0, page.height() - kBarHeight, page.width(), kBarHeight});
    bar->setAutoresizingMask(platform::autoresizing::FlexibleWidth |
                             platform::autoresizing::FlexibleTopMargin);
    bar->setIsCollect(subscription_->collected());
    bar->setCommentCount(subscription_->reviewCount());
    platform::WeakRef<WyxSubscribeDetailViewController> weakSelf(this);
    bar->setCollectBtnClicked([weakSelf] {
        if (auto self = weakSelf.lock()) self->handleCollectReq();
    });
    bar->setCommentBtnClicked([weakSelf] {
        // Builds the input bar on the first tap; the keyboard that comes up then lifts it through
        // keyboardWillMoveFrom.
        if (auto self = weakSelf.lock()) self->commentView()->textField()->becomeFirstResponder();
    });
    bar->setCommentCountBtnClicked([weakSelf] {
        if (auto self = weakSelf.lock()) self->openCommentList();
    });
    view()->addSubview(bar);
    // Stored after addSubview, which gives the bar an owner beyond this method.
    bottomView_ = bar;
}

// Moves the title with the text. At a height of 120, an offset of 0 gives y -120, fully in view;
// 50 gives -170, so 50 points have left at the top; and a pull down to -30 gives -90.
void WyxSubscribeDetailViewController::scrollViewDidScroll(platform::ScrollView& scrollView) {
    auto frame = titleView_->frame();
    frame.origin.y = -(scrollView.contentOffset().y + titleViewHeight_);
    titleView_->setFrame(frame);
}

// Reads the share values from script variables of the loaded page, by name. A page that sets no
// link is shared by the address it was loaded from, or by an empty one if there is no request.
void WyxSubscribeDetailViewController::webViewDidFinishLoad(platform::WebView& webView) {
    auto model = std::make_shared<KibShareModel>();
    for (const auto& global : KibShareModel::pageGlobals()) {
        model->setValue_forGlobal(webView.stringByEvaluatingJavaScriptFromString(global.name),
                                  global.name);
    }
    if (model->link().empty()) {
        const auto request = webView.request();
        model->setLink(request ? request->URL : "");
    }
    setShareModel(std::move(model));
}

// A null model or an empty title falls back to the default title, so the bar is not left blank.
void WyxSubscribeDetailViewController::setShareModel(std::shared_ptr<KibShareModel> model) {
    shareModel_ = std::move(model);
    const bool titled = shareModel_ && !shareModel_->title().empty();
    navigationItem().setTitle(titled ? shareModel_->title()
                                     : ZoneHomePageImgViewController::defaultTitle());
}

// Returning false keeps the article on screen while native code deals with the link. Just the Load
// case goes on to the checks after the switch.
bool WyxSubscribeDetailViewController::webView_shouldStartLoadWithRequest(
    platform::WebView&, const platform::URLRequest& request, platform::WebViewNavigationType type) {
    const auto& address = request.URL;
    switch (WyxSubscribeArticleHtml::effectOf(type, address)) {
        case Effect::Praise:
            handlePraiseWithIndexPath();
            return false;
        case Effect::Phone:
            platform::Application::sharedApplication().openURL(address);
            return false;
        case Effect::WebPage:
            pushWebPage(address);
            return false;
        case Effect::AppLink:
            routeAppLink(address);
            return false;
        case Effect::Nothing:
            return false;
        case Effect::Load:
            break;
    }
    // The article's own load is let through once without asking mayLoad, which might refuse it.
    // Links caught above do not use up the flag. Later loads must pass mayLoad, which is given the
    // bundle folder.
    if (firstLoad_) {
        firstLoad_ = false;
        return true;
    }
    return WyxSubscribeArticleHtml::mayLoad(address, WyxSubscribeArticleHtml::bundleFolder());
}

void WyxSubscribeDetailViewController::pushWebPage(const std::string& address) {
    if (auto* navigation = navigationController()) {
        navigation->pushViewController(
            KibPageRegistry::shared().pageWithClassName(ZoneHomePageImgViewController::kClassName,
                                                        {{"urlString", address}}),
            true);
    }
}

void WyxSubscribeDetailViewController::routeAppLink(const std::string& address) {
    auto link = std::make_shared<ZoneLink>();
    link->setLinkUrl(address);
    auto operation = std::make_shared<ZoneOperation>();
    operation->setLink(link);
    handleJumpWith(operation);
}

void WyxSubscribeDetailViewController::handlePraiseWithIndexPath() {
    platform::WeakRef<WyxSubscribeDetailViewController> weakSelf(this);
    actions_.toggle(
        WyxArticleSocialActions::Kind::Praise, subscription_,
        [weakSelf](const std::shared_ptr<WyxSubscription>& article, bool taken, bool state) {
            auto self = weakSelf.lock();
            // When the change was not taken, the opener and the page's script both stay as they
            // were.
            if (!self || !taken) return;
            if (self->praise_) self->praise_(self->indexPath_, state);
            // The count goes through integer(), so nothing but a number enters the script: 12
            // gives changeImage(12), and a missing count gives changeImage(0).
            const auto count = platform::Json::integer(article->voteCount());
            self->webView_->stringByEvaluatingJavaScriptFromString(
                "changeImage(" + std::to_string(count.value_or(0)) + ")");
        });
}

// The button has two sources: the model, once an answer arrives, and the expected state while a
// request runs. If collected is false and a request is under way, a second tap shows true, and the
// answer then sets whatever the model holds.
void WyxSubscribeDetailViewController::handleCollectReq() {
    if (!subscription_) return;
    const bool started =
        actions_.toggle(WyxArticleSocialActions::Kind::Collect, subscription_,
                        [weak = platform::WeakRef<WyxSubscribeDetailViewController>(this)](
                            const std::shared_ptr<WyxSubscription>& article, bool, bool) {
                            // Taken or not, the button shows what the model now holds.
                            if (auto self = weak.lock()) {
                                if (auto bar = self->bottomView())
                                    bar->setIsCollect(article->collected());
                            }
                        });
    // A tap while one runs shows the state that request asks for.
    if (!started) {
        if (auto bar = bottomView()) bar->setIsCollect(!subscription_->collected());
    }
}

// Counts up locally and asks the server nothing: 7 becomes 8, and a missing count becomes 1. It is
// called after a comment sent on this page and, through the callback below, after one sent from
// the list.
void WyxSubscribeDetailViewController::updateCommentNum() {
    if (!subscription_) return;
    subscription_->setReviewCount(
        platform::Json::integer(subscription_->reviewCount()).value_or(0) + 1);
    if (auto bar = bottomView()) bar->setCommentCount(subscription_->reviewCount());
}

void WyxSubscribeDetailViewController::openCommentList() {
    auto* navigation = navigationController();
    if (!navigation || !subscription_) return;
    platform::WeakRef<WyxSubscribeDetailViewController> weakSelf(this);
    auto list = platform::make<WyxSubscribeCommentListController>();
    // The list has no link to this page but the callback, which raises the count here and passes
    // the row on to this page's own opener.
    list->setCommented([weakSelf] {
        auto self = weakSelf.lock();
        if (!self) return;
        self->updateCommentNum();
        if (self->comment_) self->comment_(self->indexPath_);
    });
    // Set after the callback and before the push, so the callback is in place before the list
    // knows its article.
    list->setArticleId(subscribeDetailPageText(subscription_->articleId()));
    navigation->pushViewController(list, true);
}
