/*
 * Runs the general web page: its navigation bar, its web view, the loading of addresses and the
 * ways out. viewDidLoad builds the bar and the web view, and both setUrlString and
 * setZoneOperation lead to loadAddress, which adds the stored cookies. When a load has been read,
 * setShareModel supplies the title and the name of the page's leave callback. That callback, the
 * web view's history and hasHandled_ together decide what the back button does.
 */
#include "app/framework/web/ZoneHomePageImgViewController.h"

#include <cctype>

#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/framework/web/WyxProgressWebView.h"
#include "app/message/model/KibShareModel.h"
#include "app/message/share/WyxShareOperations.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"

namespace {

constexpr double kInsetSystemVersion = 11;

// An address written without its scheme ("www.…") is a web address.
std::string withScheme(const std::string& address) {
    return address.starts_with("www") ? "http://" + address : address;
}

// The page names a function for its leave-page callback; anything that is not a plain name
// (possibly dotted) would be run as a script of the server's choosing, so it is not called.
bool isFunctionName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.back() == '.') return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        const bool letter = std::isalpha(c) || c == '_' || c == '$';
        // Digits may not open the name: "page.onLeave2" passes, while "2go" fails at its first
        // character and "go()" at the bracket.
        if (letter || c == '.' || (i > 0 && std::isdigit(c))) continue;
        return false;
    }
    // Two dots in a row would leave an empty part between them, as in "a..b".
    return name.find("..") == std::string_view::npos;
}

}  // namespace

ZoneHomePageImgViewController::~ZoneHomePageImgViewController() = default;

std::string ZoneHomePageImgViewController::defaultTitle() {
    // A build whose settings name none keeps the centre's own name.
    return platform::Settings::shared().string(kDefaultTitleKey, "澄川研修院");
}

void ZoneHomePageImgViewController::viewDidLoad() {
    ZoneRootViewController::viewDidLoad();
    initNavigationBar();
    initView();
}

void ZoneHomePageImgViewController::addCloseBtn() {
    const bool insetItems =
        platform::Device::currentDevice().systemVersionNumber() >= kInsetSystemVersion;
    // Equal and opposite left and right insets move the content 15 points to the left without
    // changing its size.
    const platform::EdgeInsets pulled{0, -15, 0, 15};

    auto back = std::make_shared<platform::Button>(platform::Rect{0, 0, 39, 39});
    back->setTintColor(platform::Color::whiteColor());
    auto arrow = platform::Image::imageNamed("btn_back_normal");
    // Template mode draws the arrow in the button's tint colour, here white, whatever colours the
    // image has. A missing image is passed on as null.
    back->setImage(
        arrow ? arrow->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysTemplate) : arrow,
        platform::control_state::Normal);
    back->setAccessibilityIdentifier("backBtn");
    back->addTarget(this, &ZoneHomePageImgViewController::didBackButtonClicked,
                    platform::control_events::TouchUpInside);

    auto close = std::make_shared<platform::Button>();
    close->setTitle("关闭", platform::control_state::Normal);
    close->titleLabel()->setFont(platform::Font::systemFontOfSize(14));
    close->sizeToFit();
    close->setAccessibilityIdentifier("closeBtn");
    close->addTarget(this, &ZoneHomePageImgViewController::closeVC,
                     platform::control_events::TouchUpInside);

    platform::NavigationItem::Items items;
    if (insetItems) {
        back->setImageEdgeInsets(pulled);
        close->setTitleEdgeInsets(pulled);
    } else {
        // Older systems get a negative spacer instead of insets. It has to come first in the list
        // to pull both buttons towards the edge.
        items.push_back(platform::BarButtonItem::fixedSpace(-20));
    }
    items.push_back(platform::BarButtonItem::withCustomView(back));
    items.push_back(platform::BarButtonItem::withCustomView(close));
    navigationItem().setLeftBarButtonItems(std::move(items));
}

void ZoneHomePageImgViewController::initNavigationBar() {
    addCloseBtn();
    auto share = std::make_shared<platform::Button>();
    const platform::Size size{46, 35};
    // From system version 11 the button is sized by constraints, before that by its frame; both
    // give 46 by 35.
    if (platform::Device::currentDevice().systemVersionNumber() >= kInsetSystemVersion) {
        share->mas_makeConstraints(
            [size](platform::ConstraintMaker& make) { make.size().equalTo(size); });
    } else {
        share->setFrame({{0, 0}, size});
    }
    share->setImage(platform::Image::imageNamed("subscribe_share"),
                    platform::control_state::Normal);
    // The mirror image of the left buttons' insets: the icon moves 15 points to the right, towards
    // the screen edge.
    share->setImageEdgeInsets({0, 15, 0, -15});
    share->setAccessibilityIdentifier("shareBtn");
    share->addTarget(this, &ZoneHomePageImgViewController::shareBtnClicked,
                     platform::control_events::TouchUpInside);
    navigationItem().setRightBarButtonItem(platform::BarButtonItem::withCustomView(share));
}

void ZoneHomePageImgViewController::initView() {
    const auto screen = platform::Screen::mainScreen().bounds().size;
    wkWebView_ = platform::make<WyxProgressWebView>(
        platform::Rect{0, 0, screen.width, screen.height - 20 - 44},
        platform::WKWebViewConfiguration{});
    wkWebView_->setNavigationDelegate(platform::WeakRef<platform::WKNavigationDelegate>(
        static_cast<WKNavigationDelegate*>(this)));
    wkWebView_->setUIDelegate(
        platform::WeakRef<platform::WKUIDelegate>(static_cast<WKUIDelegate*>(this)));
    // The web view must be in the hierarchy before it is constrained to the page's edges, since
    // constraints need a common ancestor. They then replace the starting frame computed above.
    view()->addSubview(wkWebView_);
    auto* page = view().get();
    wkWebView_->mas_makeConstraints(
        [page](platform::ConstraintMaker& make) { make.edges().equalTo(page); });
}

void ZoneHomePageImgViewController::setUrlString(const std::string& urlString) {
    urlString_ = urlString;
    loadAddress(withScheme(urlString));
}

void ZoneHomePageImgViewController::setZoneOperation(
    const std::shared_ptr<ZoneOperation>& operation) {
    zoneOperation_ = operation;
    const auto& link = operation ? operation->link() : nullptr;
    if (!link) return;
    const std::string address = platform::Json::text(link->linkUrl()).value_or("");
    // The completed address is written back to the link object, so whoever else holds that object
    // sees it with its scheme.
    if (address.starts_with("www")) link->setLinkUrl(withScheme(address));
    loadAddress(withScheme(address));
}

void ZoneHomePageImgViewController::loadAddress(const std::string& address) {
    // Before viewDidLoad has made the web view nothing is loaded, and viewDidLoad does not catch
    // up on it, so the view must be loaded before an address is set.
    if (wkWebView_) wkWebView_->loadRequest(Utility::addCookiesForUrlString(address));
}

void ZoneHomePageImgViewController::webView_runJavaScriptAlertPanelWithMessage(
    platform::WKWebView&, const std::string& message, const platform::WKFrameInfo&,
    std::function<void()> completionHandler) {
    auto alert = platform::AlertController::alertControllerWithTitle(
        message, "", platform::AlertControllerStyle::Alert);
    // The page's script stays blocked in alert() until the completion handler runs, which happens
    // when the user taps the button.
    alert->addAction(platform::AlertAction::actionWithTitle(
        "OK", platform::AlertActionStyle::Cancel,
        [completionHandler = std::move(completionHandler)](platform::AlertAction&) {
            if (completionHandler) completionHandler();
        }));
    presentViewController(alert, true, nullptr);
}

void ZoneHomePageImgViewController::webView_didReceiveAuthenticationChallenge(
    platform::WKWebView&, const platform::URLAuthenticationChallenge&,
    std::function<void(platform::URLSessionAuthChallengeDisposition)> completionHandler) {
    // Leaves certificate and login challenges to the system's own handling. The handler must be
    // called, or the load would wait for an answer.
    completionHandler(platform::URLSessionAuthChallengeDisposition::PerformDefaultHandling);
}

// Called at the end of readShareModel, so the title follows each finished load; a null model or an
// empty title brings back the default.
void ZoneHomePageImgViewController::setShareModel(const std::shared_ptr<KibShareModel>& model) {
    shareModel_ = model;
    const bool titled = model && !model->title().empty();
    navigationItem().setTitle(titled ? model->title() : defaultTitle());
}

// Unlike the back button, this leaves at once, however much history the web view has.
void ZoneHomePageImgViewController::closeVC(platform::Control&) {
    runLeavePageCallback();
    leave();
}

void ZoneHomePageImgViewController::didBackButtonClicked() {
    // Read before anything runs, because it also decides below who goes back. With no history
    // left, the callback still runs and the page then closes.
    const bool callback = shareModel_ && !shareModel_->leavePage_callback().empty();
    if (callback) runLeavePageCallback();
    if (wkWebView_ && wkWebView_->canGoBack()) {
        // With a leave-page callback the page's own script takes charge of going back.
        if (callback) return;
        // Going back starts afresh: the earlier page's request may need its cookies added once
        // more, which a set flag would prevent.
        hasHandled_ = false;
        wkWebView_->goBack();
        return;
    }
    leave();
}

void ZoneHomePageImgViewController::runLeavePageCallback() {
    if (!shareModel_ || !wkWebView_ || !isFunctionName(shareModel_->leavePage_callback())) return;
    // The name is checked first because it becomes script text: "page.onLeave" is run as
    // "page.onLeave()". The result is ignored.
    wkWebView_->evaluateJavaScript(shareModel_->leavePage_callback() + "()", nullptr);
}

void ZoneHomePageImgViewController::leave() {
    auto* navigation = navigationController();
    // More than one controller on the stack means that there is a page to pop back to. Otherwise
    // this page is the root or has no navigation controller, and it is dismissed as a presented
    // page.
    if (navigation && navigation->viewControllers().size() > 1) {
        navigation->popViewControllerAnimated(true);
        return;
    }
    dismissViewControllerAnimated(true, nullptr);
}
