#include "platform/ui/InterfaceRotation.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/Screen.h"
#include "platform/ui/ViewControllerTransitionCoordinator.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

bool isLying(InterfaceOrientation orientation) {
    return orientation == InterfaceOrientation::LandscapeLeft ||
           orientation == InterfaceOrientation::LandscapeRight;
}

}  // namespace

std::optional<InterfaceOrientation> InterfaceRotation::interfaceOrientationFor(
    DeviceOrientation device) {
    switch (device) {
        case DeviceOrientation::Portrait:
            return InterfaceOrientation::Portrait;
        case DeviceOrientation::PortraitUpsideDown:
            return InterfaceOrientation::PortraitUpsideDown;
        case DeviceOrientation::LandscapeLeft:
            return InterfaceOrientation::LandscapeRight;
        case DeviceOrientation::LandscapeRight:
            return InterfaceOrientation::LandscapeLeft;
        default:
            return std::nullopt;
    }
}

InterfaceOrientationMask InterfaceRotation::maskOf(InterfaceOrientation orientation) {
    if (orientation == InterfaceOrientation::Unknown) return 0;
    return 1u << static_cast<unsigned>(orientation);
}

ViewController* InterfaceRotation::topPage(Window& window) {
    ViewController* page = window.rootViewController().get();
    while (page && page->presentedViewController()) page = page->presentedViewController().get();
    return page;
}

bool InterfaceRotation::allows(const ViewController& page, InterfaceOrientation orientation) {
    return page.shouldAutorotate() && (page.supportedInterfaceOrientations() & maskOf(orientation));
}

void InterfaceRotation::deviceDidTurn(DeviceOrientation device) {
    if (auto orientation = interfaceOrientationFor(device)) turnTo(*orientation, false);
}

void InterfaceRotation::fitKeyWindow() {
    auto& app = Application::sharedApplication();
    Window* key = app.keyWindow();
    ViewController* page = key ? topPage(*key) : nullptr;
    if (!page) return;
    const auto mask = page->supportedInterfaceOrientations();
    if (mask & maskOf(app.statusBarOrientation())) return;
    for (auto orientation :
         {InterfaceOrientation::Portrait, InterfaceOrientation::LandscapeLeft,
          InterfaceOrientation::LandscapeRight, InterfaceOrientation::PortraitUpsideDown}) {
        if (mask & maskOf(orientation)) return turnTo(orientation, true);
    }
}

void InterfaceRotation::turnTo(InterfaceOrientation orientation, bool forced) {
    auto& app = Application::sharedApplication();
    if (orientation == app.statusBarOrientation()) return;
    Window* key = app.keyWindow();
    ViewController* keyPage = key ? topPage(*key) : nullptr;
    if (!keyPage || (!forced && !allows(*keyPage, orientation))) return;

    auto& screen = Screen::mainScreen();
    const auto now = screen.bounds().size;
    const double shorter = std::min(now.width, now.height);
    const double longer = std::max(now.width, now.height);
    const bool lying = isLying(orientation);
    const Size size = lying ? Size{longer, shorter} : Size{shorter, longer};
    screen.setBounds(Rect({0, 0}, size));
    const bool notched = shorter == 375 && longer == 812;
    Device::currentDevice().setLyingSafeAreaInsets(
        lying && notched ? std::optional<EdgeInsets>(kNotchedLyingInsets) : std::nullopt);

    // The windows that turn and their roots, held: a page that hears of the turn may close its
    // window.
    std::vector<std::pair<std::weak_ptr<Window>, std::shared_ptr<ViewController>>> turned;
    for (Window* window : app.windows()) {
        ViewController* page = topPage(*window);
        if (!page || (window != key && !allows(*page, orientation))) continue;
        turned.emplace_back(sharedFrom(window), window->rootViewController());
    }
    app.setStatusBarOrientation(orientation);
    // As on the platform: the pages hear the new size first, their views then take it, and what
    // they asked to animate alongside runs at the new sizes.
    ViewControllerTransitionCoordinator coordinator(kDuration);
    for (const auto& [window, root] : turned) root->viewWillTransitionToSize(size, coordinator);
    for (const auto& [held, root] : turned) {
        if (auto window = held.lock()) {
            window->setFrame(screen.bounds());
            window->layoutAndDisplay();
        }
    }
    coordinator.runAnimations();
}

}  // namespace platform
