/*
 * Sets up a blue tab bar with three navigation stacks and hands one online class to the pages
 * inside them. viewDidLoad() styles the bar and calls setupTabBar(), which creates the first two
 * pages and leaves the third stack empty. setOnlineClass() then passes the class to those two
 * pages and fills the third stack with a page obtained by name. It relies on the pages made in
 * viewDidLoad(), so the view has to be loaded first.
 */
#include "app/training/online/WyxClassDetailTabBarController.h"

#include "app/framework/router/ZoneRoutedPages.h"
#include "app/training/KibClassArgument.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/online/WyxClassDetailCertificateController.h"
#include "app/training/online/WyxClassDetailHomeController.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "platform/foundation/Logger.h"
#include "platform/ui/AttributedString.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"

namespace {

// Index of the "讨论" stack in the list built by setupTabBar(); reordering the tabs there means
// changing this too.
constexpr std::size_t kDiscussionTab = 2;

}  // namespace

WyxClassDetailTabBarController::WyxClassDetailTabBarController() = default;

WyxClassDetailTabBarController::~WyxClassDetailTabBarController() {
    KIB_LOG_DEBUG(std::string(kClassName) + " has dealloc");
}

void WyxClassDetailTabBarController::viewDidLoad() {
    platform::TabBarController::viewDidLoad();
    auto& bar = *tabBarPointer();
    bar.setTintColor(platform::Color::whiteColor());
    bar.setBarTintColor(platform::Color::fromRGB255(3, 169, 244));
    bar.setTranslucent(false);
    bar.setClipsToBounds(true);
    // The picture behind the selected tab is a plain darker blue block, 80 points wide and as tall
    // as the bar.
    bar.setSelectionIndicatorImage(platform::Image::solid(
        platform::Color::fromRGB255(59, 133, 190), {kIndicatorWidth, platform::TabBar::kHeight}));
    setupTabBar();
}

// A null page gives a navigation stack with no root, which still shows its tab title and pictures;
// the third tab starts this way.
std::shared_ptr<platform::ViewController> WyxClassDetailTabBarController::wrapped(
    const std::shared_ptr<platform::ViewController>& page, const char* title, const char* image,
    const char* selectedImage) {
    auto navigation = page ? platform::make<WyxOnlineRevNavigationController>(page)
                           : platform::make<WyxOnlineRevNavigationController>();
    auto& item = navigation->tabBarItem();
    item.setTitle(title);
    // The normal picture keeps its own colours, while the selected one is a template, so the bar's
    // white tint colours it. A picture that can't be found leaves the item without one.
    if (auto normal = platform::Image::imageNamed(image))
        item.setImage(normal->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysOriginal));
    if (auto selected = platform::Image::imageNamed(selectedImage))
        item.setSelectedImage(
            selected->imageWithRenderingMode(platform::ImageRenderingMode::AlwaysTemplate));
    platform::TextAttributes normalTitle;
    normalTitle.foregroundColor = platform::Color::colorWithRed(0.729, 0.886, 0.976);
    platform::TextAttributes selectedTitle;
    selectedTitle.foregroundColor = platform::Color::whiteColor();
    // The flag picks the state: false for the pale blue normal title, true for the white selected
    // one.
    item.setTitleTextAttributes(normalTitle, false);
    item.setTitleTextAttributes(selectedTitle, true);
    return navigation;
}

void WyxClassDetailTabBarController::setupTabBar() {
    vc0_ = platform::make<WyxClassDetailHomeController>();
    vc1_ = platform::make<WyxClassDetailCertificateController>();
    setViewControllers({wrapped(vc0_, "详情", "home", "home"),
                        wrapped(vc1_, "证书", "graduation", "graduation_active"),
                        wrapped(nullptr, "讨论", "message_normal-1", "message_normal-1")},
                       false);
}

// Looks the page up in its stack instead of keeping a pointer, since setOnlineClass() replaces it.
// Returns null before the tabs exist and while the stack is still empty.
std::shared_ptr<platform::ViewController> WyxClassDetailTabBarController::vc2() const {
    if (viewControllers().size() <= kDiscussionTab) return nullptr;
    auto* navigation =
        dynamic_cast<platform::NavigationController*>(viewControllers()[kDiscussionTab].get());
    if (!navigation || navigation->viewControllers().empty()) return nullptr;
    return navigation->viewControllers().front();
}

void WyxClassDetailTabBarController::setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass) {
    onlineClass_ = std::move(onlineClass);
    // Both pages are used unchecked, so viewDidLoad() must have run. They are given a null class
    // as well.
    vc0_->setOnlineClass(onlineClass_);
    vc1_->setOnlineClass(onlineClass_);
    // Without a class the discussion stack stays as it was, because its page argument is built
    // from the dereferenced class.
    if (viewControllers().size() <= kDiscussionTab || !onlineClass_) return;
    auto* navigation =
        dynamic_cast<platform::NavigationController*>(viewControllers()[kDiscussionTab].get());
    if (!navigation) return;
    // Replaces the whole stack, so a second call drops the earlier discussion page and whatever
    // was pushed on top of it.
    navigation->setViewControllers(
        {ZoneRoutedPages::page(kDiscussion,
                               {{"onlineClass", KibClassArgument::ofOnline(*onlineClass_)}})},
        false);
}
