#include "app/framework/shell/JixTabBarController.h"

#include <array>

#include "app/community/ZoneHTTPEngine.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/home/WyxRevHomePageViewController.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "app/framework/router/ZoneLinkModels.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "app/message/KibMessageDatabase.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TabBarItem.h"

namespace {

struct Tab {
    const char* title;
    const char* image;
    const char* selectedImage;
};

constexpr std::array<Tab, 3> kTabs{{
    {"首页", "home_tab_normal", "home_2"},
    {"消息", "news", "news_2"},
    {"我的", "My", "My_2"},
}};

// Tab pictures keep their own colours; the bar's tint never recolours them.
std::shared_ptr<const platform::Image> originalImage(const char* name) {
    auto image = platform::Image::imageNamed(name);
    return image ? image->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysOriginal)
                 : image;
}

std::optional<platform::URL> urlOf(const platform::Notification& notification) {
    const auto* value = notification.find(JixTabBarController::kUrlKey);
    if (!value) return std::nullopt;
    if (const auto* url = value->payloadAs<platform::URL>()) return *url;
    if (const auto* text = value->text()) return platform::URL::parse(*text);
    return std::nullopt;
}

}  // namespace

JixTabBarController::JixTabBarController() {
    tabBar().setTranslucent(false);
    tabBar().setBarTintColor(platform::Color::whiteColor());
    tabBar().setTintColor(platform::Color::lightGrayColor());
}

JixTabBarController::~JixTabBarController() {
    removeObservers();
}

void JixTabBarController::configureTabBar() {
    homeVC_ = platform::make<WyxRevHomePageViewController>();
    messageVC_ = KibPageRegistry::shared().pageWithClassName("WyxSubscribeMessageViewController");
    mineVC_ = KibPageRegistry::shared().pageWithClassName("WyxMineMainViewController");
    const std::array<std::shared_ptr<platform::ViewController>, 3> roots{homeVC_, messageVC_,
                                                                         mineVC_};
    platform::TextAttributes selected;
    selected.foregroundColor = platform::Color::fromRGB255(3, 169, 244);
    std::vector<std::shared_ptr<platform::ViewController>> stacks;
    for (std::size_t i = 0; i < kTabs.size(); ++i) {
        auto stack = platform::make<JixNavigationController>(roots[i]);
        // A root names itself as its view loads; the tab keeps its own title after that.
        roots[i]->view();
        auto& item = stack->tabBarItem();
        item.setTitle(kTabs[i].title);
        item.setImage(originalImage(kTabs[i].image));
        item.setSelectedImage(originalImage(kTabs[i].selectedImage));
        item.setTitleTextAttributes(selected, true);
        stack->interactivePopGestureRecognizer()->setDelegate(
            platform::WeakRef<platform::GestureRecognizerDelegate>(this));
        stacks.push_back(std::move(stack));
    }
    setViewControllers(std::move(stacks), false);
    setSelectedIndex(0);
}

bool JixTabBarController::gestureRecognizerShouldBegin(platform::GestureRecognizer&) {
    auto* stack = dynamic_cast<platform::NavigationController*>(selectedViewController());
    return !stack || stack->viewControllers().size() != 1;
}

void JixTabBarController::viewDidLoad() {
    platform::TabBarController::viewDidLoad();
    configureTabBar();
    addObservers();
    resetUnreadNumInBackground();
    requestJoinedCircle();
}

void JixTabBarController::addObservers() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, platform::UIApplicationWillEnterForegroundNotification, nullptr,
                       [this](const platform::Notification&) { requestJoinedCircle(); });
    center.addObserver(this, kShouldOpenUrlNotification, nullptr,
                       [this](const platform::Notification& n) { shouldOpenUrl(n); });
    center.addObserver(this, std::string(KibMessageDatabase::kUnreadMessageChangedNotification),
                       nullptr, [this](const platform::Notification&) { shouldResetUnreadNum(); });
    center.addObserver(this, kReceiveRemoteNotification, nullptr,
                       [this](const platform::Notification& n) { receiveRemoteNotification(n); });
}

void JixTabBarController::removeObservers() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void JixTabBarController::requestJoinedCircle() {
    // Pages that read the circles always find a list after the first answer; a reply that is no
    // list counts as a failure rather than wiping the stored one.
    auto keepOrStartList = [] {
        auto user = UserDefault::sharedUser();
        if (user->userCircles().is_null()) user->setUserCircles(nlohmann::json::array());
    };
    ZoneHTTPEngine::sharedEngine()->getUserCirclesWithCompletionBlock(
        [keepOrStartList](const ZoneHTTPEngine::Payload& circles) {
            if (!circles || !circles->is_array()) return keepOrStartList();
            UserDefault::sharedUser()->setUserCircles(*circles);
        },
        [keepOrStartList](const OrvRequestError&) { keepOrStartList(); });
}

void JixTabBarController::shouldOpenUrl(const platform::Notification& notification) {
    auto url = urlOf(notification);
    if (!url) return;
    detectedUrl_ = url;
    auto page = platform::make<ZoneHomePageImgViewController>();
    page->setZoneOperation(ZoneLinkModels::operationWithLinkUrl(url->absoluteString()));
    presentViewController(platform::make<JixNavigationController>(page), true, nullptr);
}

void JixTabBarController::shouldResetUnreadNum() {
    ++unreadAsks_;
    showUnreadNum(KibMessageDatabase::sharedDatabase()->getUnreadedMessageCount());
}

void JixTabBarController::resetUnreadNumInBackground() {
    const auto asked = ++unreadAsks_;
    platform::WeakRef<JixTabBarController> weakSelf(this);
    KibMessageDatabase::sharedDatabase()->getUnreadedMessageCountInBackground(
        [weakSelf, asked](long long count) {
            auto self = weakSelf.lock();
            if (self && self->unreadAsks_ == asked) self->showUnreadNum(count);
        });
}

void JixTabBarController::showUnreadNum(long long count) {
    platform::Application::sharedApplication().setApplicationIconBadgeNumber(
        static_cast<long>(count));
    if (viewControllers().size() <= static_cast<std::size_t>(kMessageTab)) return;
    auto& item = viewControllers()[kMessageTab]->tabBarItem();
    item.setBadgeValue(count < 1 ? std::nullopt : std::optional(std::to_string(count)));
}

void JixTabBarController::receiveRemoteNotification(const platform::Notification&) {
    if (platform::Application::sharedApplication().applicationState() !=
        platform::ApplicationState::Inactive) {
        return;
    }
    for (const auto& tab : viewControllers()) {
        if (auto* stack = dynamic_cast<platform::NavigationController*>(tab.get()))
            stack->popToRootViewControllerAnimated(false);
    }
    setSelectedIndex(kMessageTab);
}

bool JixTabBarController::shouldAutorotate() const {
    auto* page = selectedViewController();
    return page ? page->shouldAutorotate() : platform::TabBarController::shouldAutorotate();
}

platform::InterfaceOrientationMask JixTabBarController::supportedInterfaceOrientations() const {
    auto* page = selectedViewController();
    return page ? page->supportedInterfaceOrientations()
                : platform::TabBarController::supportedInterfaceOrientations();
}

void JixTabBarController::setWyx_homeVC(std::shared_ptr<WyxRevHomePageViewController> page) {
    homeVC_ = std::move(page);
}

void JixTabBarController::setMessageVC(std::shared_ptr<platform::ViewController> page) {
    messageVC_ = std::move(page);
}

void JixTabBarController::setWyx_mineVC(std::shared_ptr<platform::ViewController> page) {
    mineVC_ = std::move(page);
}
