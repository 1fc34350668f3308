/*
 * Keeps one drawer container for the training pages, with a back button and a menu button in its
 * navigation item. Whoever opens the container first takes it through menuControllerForOpening,
 * which removes it from the stack it was in and closes its drawer. Button taps then either move
 * inside the right-hand menu, toggle that drawer or leave the page. The container and both buttons
 * are reused between openings until a reset drops the shared manager.
 */
#include "app/training/MenuManager.h"

#include "app/training/MenusViewController.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace {

std::shared_ptr<platform::Button> barButton(const char* image, double insetLeft) {
    const double side = MenuManager::kBarButtonSide;
    auto button = std::make_shared<platform::Button>(platform::Rect(0, 0, side, side));
    button->setImage(platform::Image::imageNamed(image), platform::control_state::Normal);
    // Opposite left and right insets shift the image without resizing it: -15 moves it 15 points
    // left, and 15 moves it right.
    if (platform::Device::currentDevice().systemVersionNumber() >= 7) {
        button->setImageEdgeInsets(platform::EdgeInsets(0, insetLeft, 0, -insetLeft));
    }
    return button;
}

// Gives null when the right drawer is empty or holds another kind of page, so callers must test
// the result.
MenusViewController* menuOf(const platform::DrawerController& drawer) {
    return dynamic_cast<MenusViewController*>(drawer.rightDrawerViewController().get());
}

}  // namespace

std::shared_ptr<MenuManager> MenuManager::sharedInstence() {
    static std::shared_ptr<MenuManager> instance;
    // Registers the reset hook once; after a reset the next call builds a new manager with new
    // buttons and a new container.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("MenuManager", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<MenuManager>();
    return instance;
}

MenuManager::MenuManager()
    : backButton_(barButton(kBackImage, -15)), menuButton_(barButton(kMenuImage, 15)) {
    // A container still on screen after a reset keeps its buttons; they then do nothing.
    std::weak_ptr<bool> alive = alive_;
    // The handlers capture a plain `this`, so they may touch it only after the weak token has
    // locked.
    backButton_->addTarget(
        this,
        [this, alive](platform::Control&) {
            if (alive.lock()) didBackButtonClicked();
        },
        platform::control_events::TouchUpInside);
    menuButton_->addTarget(
        this,
        [this, alive](platform::Control&) {
            if (alive.lock()) didRightBarButtonClicked();
        },
        platform::control_events::TouchUpInside);
    // Comes last because the setup wraps both buttons, which must already exist.
    setMenuController(platform::make<platform::DrawerController>());
}

void MenuManager::setMenuController(std::shared_ptr<platform::DrawerController> controller) {
    menuController_ = std::move(controller);
    // A null controller is stored without setup; the methods that open, close or title the
    // container need a real one in place.
    if (menuController_) setUpContainer();
}

void MenuManager::setUpContainer() {
    namespace open = platform::open_drawer_gesture_mode;
    namespace close = platform::close_drawer_gesture_mode;
    auto& drawer = *menuController_;
    drawer.setMaximumLeftDrawerWidth(kDrawerWidth);
    drawer.setMaximumRightDrawerWidth(kDrawerWidth);
    drawer.setOpenDrawerGestureModeMask(open::PanningNavigationBar | open::PanningCenterView |
                                        open::BezelPanningCenterView);
    // Closing accepts more gestures than opening: taps on the bar or centre page and a pan on the
    // drawer itself also close it.
    drawer.setCloseDrawerGestureModeMask(close::PanningNavigationBar | close::PanningCenterView |
                                         close::BezelPanningCenterView | close::TapNavigationBar |
                                         close::TapCenterView | close::PanningDrawerView);
    drawer.setShowsShadow(true);
    drawer.setShouldStretchDrawer(false);
    drawer.setDimsCenterWhenOpen(true);
    drawer.navigationItem().setLeftBarButtonItem(
        platform::BarButtonItem::withCustomView(backButton_));
    drawer.navigationItem().setRightBarButtonItem(
        platform::BarButtonItem::withCustomView(menuButton_));
}

const std::shared_ptr<platform::DrawerController>& MenuManager::menuControllerForOpening() {
    auto* navigation = menuController_->navigationController();
    // A container outside any navigation stack has nothing to be removed from and is returned as
    // it is.
    if (!navigation) return menuController_;
    auto pages = navigation->viewControllers();
    for (auto it = pages.begin(); it != pages.end(); ++it) {
        if (it->get() != menuController_.get()) continue;
        // Drops the container and all pages above it: [A, B, container, C] becomes [A, B]. The
        // erase invalidates the iterator, so the loop has to end right after it.
        pages.erase(it, pages.end());
        break;
    }
    // Closed without animation, so the reused container does not reappear with its menu open.
    menuController_->closeDrawerAnimated(false, nullptr);
    navigation->setViewControllers(std::move(pages), false);
    return menuController_;
}

void MenuManager::showRightMenu() {
    menuController_->openDrawerSide(platform::DrawerSide::Right, true, nullptr);
}

void MenuManager::showTopicView() {
    if (auto* menu = menuOf(*menuController_)) menu->showTopic();
}

void MenuManager::setNavigationTitle(const std::string& title) {
    menuController_->navigationItem().setTitle(title);
}

void MenuManager::didBackButtonClicked() {
    auto* menu = menuOf(*menuController_);
    // Inside a deeper menu level the first tap only returns to the topic list; the next one leaves
    // the page. Without a menu the tap leaves at once.
    if (menu && !menu->isTopicShowed()) {
        menu->showTopic();
        return;
    }
    menuController_->closeDrawerAnimated(false, nullptr);
    // The container may be shown outside a navigation stack, in which case only the drawer closes.
    if (auto* navigation = menuController_->navigationController()) {
        navigation->popViewControllerAnimated(true);
    }
}

void MenuManager::didRightBarButtonClicked() {
    auto& drawer = *menuController_;
    // Acts as a toggle for the right drawer, based on which side is open at the moment of the tap.
    switch (drawer.openSide()) {
        case platform::DrawerSide::None:
            drawer.openDrawerSide(platform::DrawerSide::Right, true, nullptr);
            break;
        case platform::DrawerSide::Left: {
            std::weak_ptr<platform::DrawerController> weak = menuController_;
            // The right side opens from the completion callback, once the left one has finished
            // closing. The weak pointer keeps the callback from extending the container's life; if
            // it is gone, nothing opens.
            drawer.closeDrawerAnimated(true, [weak](bool) {
                if (auto container = weak.lock()) {
                    container->openDrawerSide(platform::DrawerSide::Right, true, nullptr);
                }
            });
            break;
        }
        case platform::DrawerSide::Right:
            drawer.closeDrawerAnimated(true, nullptr);
            break;
    }
}
