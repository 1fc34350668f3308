/*
 * Builds the circle screen's five tabs and decides which of them switch and which present a page.
 * Loading the view only schedules setUp, which writes the shared menu context, styles the bar,
 * creates the pages and selects home. Two tabs are bare placeholder controllers: the selection
 * check recognises them by address, refuses the switch and presents a page instead. Until setUp
 * has run the page members are empty, so methods that may be called earlier test them first.
 */
#include "app/community/circle/WyxCircleHomeTabBarController.h"

#include <array>

#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/community/ZoneMenuManager.h"
#include "app/community/circle/WyxCircleHomeViewController.h"
#include "app/community/circle/WyxCircleNavigationController.h"
#include "app/community/circle/WyxSubjectHomeController.h"
#include "app/community/filter/ZoneMenusViewController.h"
#include "app/community/forums/WyxClassificationHomeController.h"
#include "app/community/forums/WyxClassificationSelectController.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/base/TemplateViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"

namespace {

struct TabLook {
    const char* title;
    const char* image;
    const char* selectedImage;
};

// Indexed by the Tab enum, so the entries must keep its order. A null selected image means the tab
// has no separate picture for that state.
constexpr std::array<TabLook, 5> kTabLooks{{
    {"全部", "tabbarcontroller_icon_house_normal", "tabbarcontroller_icon_house_press"},
    {"精华", "tabbarcontroller_icon_distillate_normal", nullptr},
    {"", "tabbarcontroller_icon_pencil", "tabbarcontroller_icon_pencil"},
    {"分类", "tabbarcontroller_icon_classify_normal", "tabbarcontroller_icon_classify_press"},
    {"专题", "tabbarcontroller_icon_star_normal", "tabbarcontroller_icon_star_press"},
}};

// A null name gives a null image without a lookup.
std::shared_ptr<const platform::Image> picture(const char* name) {
    return name ? platform::Image::imageNamed(name) : nullptr;
}

// The pencil keeps its own colours, whatever the bar's tint.
std::shared_ptr<const platform::Image> untinted(const char* name) {
    auto image = picture(name);
    return image ? image->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysOriginal)
                 : image;
}

void decorate(platform::ViewController& page, WyxCircleHomeTabBarController::Tab tab) {
    const auto& look = kTabLooks[static_cast<std::size_t>(tab)];
    auto& item = page.tabBarItem();
    item.setTitle(look.title);
    if (tab == WyxCircleHomeTabBarController::kPostTab) {
        item.setImage(untinted(look.image));
        item.setSelectedImage(untinted(look.selectedImage));
        const double inset = WyxCircleHomeTabBarController::kPencilInset;
        // Equal and opposite insets shift the pencil by 6 points without changing its size.
        item.setImageInsets(platform::EdgeInsets(inset, 0, -inset, 0));
        return;
    }
    item.setImage(picture(look.image));
    item.setSelectedImage(picture(look.selectedImage));
}

// The page may be of any controller type, so the cast tests at run time for the base class that
// has this button; other pages pass unchanged.
void giveBackButton(platform::ViewController& page) {
    if (auto* templated = dynamic_cast<TemplateViewController*>(&page))
        templated->setLeftBarButtonBack();
}

}  // namespace

// A missing name leaves the forum page's title as it is. The shared context gets the new name only
// at the next updateCurrentCircleSituation.
void WyxCircleHomeTabBarController::setCircleName(Text value) {
    circleName_ = std::move(value);
    if (classificationVC_ && circleName_)
        classificationVC_->navigationItem().setTitle(*circleName_);
}

void WyxCircleHomeTabBarController::updateTitle(const std::string& title) {
    // The bars' titles only: the tab items keep their own names.
    if (auto drawer = drawerVC()) drawer->navigationItem().setTitle(title);
    if (classificationVC_) classificationVC_->navigationItem().setTitle(title);
    if (auto subjects = subjectVC()) subjects->navigationItem().setTitle(title);
}

void WyxCircleHomeTabBarController::viewDidLoad() {
    TabBarController::viewDidLoad();
    platform::WeakRef<WyxCircleHomeTabBarController> weak(this);
    // The screen may be gone before the delay ends; the weak reference then turns the task into
    // nothing.
    platform::RunLoop::main().postAfter(kSetUpDelay, [weak] {
        if (auto screen = weak.lock()) screen->setUp();
    });
}

// The context is written before the pages are made, so it already holds this circle while they are
// built. Home can be selected only after setupTabBar has installed the pages.
void WyxCircleHomeTabBarController::setUp() {
    updateCurrentCircleSituation();
    initView();
    setupTabBar();
    setSelectedIndex(kHomeTab);
}

void WyxCircleHomeTabBarController::viewDidAppear(bool animated) {
    TabBarController::viewDidAppear(animated);
    // This can run before the delayed setUp; there is no drawer yet then, and the context's menu
    // controller is left alone.
    updateCurrentCircleSituation();
}

void WyxCircleHomeTabBarController::updateCurrentCircleSituation() {
    // Unset values are written too, so no circle or category from another screen stays behind.
    auto menu = ZoneMenuManager::shared();
    menu->setCircleId(circleId_);
    menu->setCircleName(circleName_);
    menu->setCategoryId(categoryId_);
    menu->setCategoryName(categoryName_);
    // The drawer too: after a screen on top has gone, the context's pops and search resets
    // must reach this screen's drawer, not the released one.
    if (auto drawer = drawerVC()) menu->setMenuController(drawer);
}

void WyxCircleHomeTabBarController::initView() {
    view()->setBackgroundColor(platform::Color::whiteColor());
    tabBar().setTintColor(platform::Color::fromRGB255(kTintRed, kTintGreen, kTintBlue));
    setDelegate(platform::WeakRef<platform::TabBarControllerDelegate>(this));
}

// The local shared pointers keep the pages alive until the navigation controllers and the tab bar
// take them over; weak members such as homeVC_ and drawerVC_ would otherwise expire at once.
void WyxCircleHomeTabBarController::setupTabBar() {
    auto home = platform::make<WyxCircleHomeViewController>();
    auto drawer = platform::make<WyxCircleHomeDrawerController>();
    // updateCurrentCircleSituation ran before there was a drawer, so the new one is registered
    // here.
    ZoneMenuManager::shared()->setMenuController(drawer);
    drawer->setCenterViewController(home);
    drawer->setRightDrawerViewController(platform::make<ZoneMenusViewController>());
    auto homeNavigation = platform::make<WyxCircleNavigationController>(drawer);
    homeVC_ = home;
    drawerVC_ = drawer;

    // Placeholders that only fill a place in the bar; their addresses are kept so that a tap on
    // them can be recognised.
    auto second = platform::make<platform::ViewController>();
    auto mid = platform::make<platform::ViewController>();
    secondVC_ = second;
    midVC_ = mid;
    classificationVC_ = platform::make<WyxClassificationHomeController>();
    classificationVC_->setLeftBarButtonBack();
    auto subjects = platform::make<WyxSubjectHomeController>();
    subjects->setLeftBarButtonBack();
    subjectVC_ = subjects;
    auto forumsNavigation = platform::make<WyxCircleNavigationController>(classificationVC_);
    auto subjectsNavigation = platform::make<WyxCircleNavigationController>(subjects);

    decorate(*homeNavigation, kHomeTab);
    decorate(*second, kFeaturedTab);
    decorate(*mid, kPostTab);
    decorate(*forumsNavigation, kForumsTab);
    decorate(*subjectsNavigation, kSubjectsTab);
    // This order gives the pages their tab indexes and must follow the Tab enum.
    setViewControllers({homeNavigation, second, mid, forumsNavigation, subjectsNavigation}, false);
}

// Returning false keeps the current tab selected beneath the presented page. Before setup, or once
// a placeholder has gone, lock gives null, which equals no real page, so the switch is allowed.
bool WyxCircleHomeTabBarController::tabBarController_shouldSelectViewController(
    platform::TabBarController&, platform::ViewController& page) {
    if (&page == midVC_.lock().get()) {
        presentCreateTopicVC();
        return false;
    }
    if (&page == secondVC_.lock().get()) {
        presentSubscribeVC();
        return false;
    }
    return true;
}

// Makes a new selection page for each call, unlike presentSubscribeVC, which keeps its page.
void WyxCircleHomeTabBarController::presentCreateTopicVC() {
    auto navigation = platform::make<WyxCircleNavigationController>(
        platform::make<WyxClassificationSelectController>());
    navigation->setModalTransitionStyle(platform::ModalTransitionStyle::FlipHorizontal);
    presentViewController(navigation, true, nullptr);
}

void WyxCircleHomeTabBarController::presentSubscribeVC() {
    // Made when first asked for, then kept: the circle screen opens without it.
    if (!subscribeVC_) {
        subscribeVC_ = KibPageRegistry::shared().pageWithClassName(kSubscribePage);
        // Nothing is kept when the registry returns no page, so the next tap asks again.
        if (!subscribeVC_) return;
        giveBackButton(*subscribeVC_);
    }
    // Only the page is kept; it gets a new navigation controller each time it is presented.
    presentViewController(platform::make<WyxCircleNavigationController>(subscribeVC_), true,
                          nullptr);
}

void WyxCircleHomeTabBarController::dismissViewControllerAnimated(bool animated,
                                                                  Completion completion) {
    // With nothing presented the call ends here, and the completion isn't run.
    if (!presentedViewController()) return;
    TabBarController::dismissViewControllerAnimated(animated, std::move(completion));
}

platform::InterfaceOrientationMask WyxCircleHomeTabBarController::supportedInterfaceOrientations()
    const {
    return platform::interface_orientation_mask::Portrait;
}
