/*
 * Gives every navigation controller the same bar and leaves rotation to its top page. Both
 * constructors end in setUpBar, so the look is there with or without a root page. The top page is
 * looked up at each rotation question, so the answer follows pushes and pops.
 */
#include "app/framework/navigation/JixNavigationController.h"

#include "platform/ui/BarButtonItemAppearance.h"
#include "platform/ui/Device.h"
#include "platform/ui/Font.h"

JixNavigationController::JixNavigationController() {
    setUpBar();
}

JixNavigationController::JixNavigationController(std::shared_ptr<platform::ViewController> root)
    : platform::NavigationController(std::move(root)) {
    setUpBar();
}

void JixNavigationController::setUpBar() {
    auto& bar = navigationBar();
    bar.setTranslucent(false);
    bar.setBarTintColor(platform::Color::fromRGB255(kBarRed, kBarGreen, kBarBlue));
    bar.setTintColor(platform::Color::whiteColor());
    // The tint above is for the bar's items; the title gets its white here, together with its
    // font.
    platform::TextAttributes title;
    title.foregroundColor = platform::Color::whiteColor();
    title.font = platform::Font::systemFontOfSize(kTitleFontSize);
    bar.setTitleTextAttributes(title);
    // A setting of the whole application, made again by every new controller.
    if (platform::Device::currentDevice().systemVersionNumber() < kBackTitleLastVersion) {
        // The title keeps its text and is only shifted by -64 in y, out of view. Version 10.3
        // comes here, 11 does not.
        platform::BarButtonItemAppearance::appearance().setBackButtonTitlePositionAdjustment(
            {0, kBackTitleOffset}, platform::BarMetrics::Default);
    }
}

// With no page yet there is no answer to pass on; the platform's own stands in.
bool JixNavigationController::shouldAutorotate() const {
    const auto* top = topViewController();
    return top ? top->shouldAutorotate() : platform::NavigationController::shouldAutorotate();
}

platform::InterfaceOrientationMask JixNavigationController::supportedInterfaceOrientations() const {
    // Falls back just as shouldAutorotate does, so both answers come from the same source.
    const auto* top = topViewController();
    return top ? top->supportedInterfaceOrientations()
               : platform::NavigationController::supportedInterfaceOrientations();
}
