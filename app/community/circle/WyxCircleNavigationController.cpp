/*
 * Colours the navigation bar as soon as the controller is made, whichever constructor runs.
 * Translucency is turned off because a translucent bar would blend the tint with the content
 * behind it.
 */
#include "app/community/circle/WyxCircleNavigationController.h"

#include "platform/ui/NavigationBar.h"

WyxCircleNavigationController::WyxCircleNavigationController() {
    tintBar();
}

WyxCircleNavigationController::WyxCircleNavigationController(
    std::shared_ptr<platform::ViewController> root)
    : JixNavigationController(std::move(root)) {
    tintBar();
}

void WyxCircleNavigationController::tintBar() {
    navigationBar().setBarTintColor(platform::Color::fromRGB255(kBarRed, kBarGreen, kBarBlue));
    navigationBar().setTranslucent(false);
}
