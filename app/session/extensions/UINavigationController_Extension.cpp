/*
 * Sends one bar colour to the property that fits the system version; getter and setter share the
 * barTintApplies test, so they agree on which property is meant.
 */
#include "app/session/extensions/UINavigationController_Extension.h"

#include "platform/ui/Device.h"

namespace {

bool barTintApplies() {
    return platform::Device::currentDevice().systemVersionNumber() >= 7;
}

}  // namespace

void UINavigationController_Extension::setNavigationBarBarTintColor(
    platform::NavigationController& nav, std::optional<platform::Color> color) {
    auto& bar = nav.navigationBar();
    if (barTintApplies()) {
        bar.setBarTintColor(color);
        // White is set even when the given colour is empty, so clearing the bar tint still leaves
        // a white tint.
        bar.setTintColor(platform::Color::whiteColor());
    } else {
        bar.setTintColor(color);
    }
}

std::optional<platform::Color> UINavigationController_Extension::getNavigationBarBarTintColor(
    platform::NavigationController& nav) {
    auto& bar = nav.navigationBar();
    if (barTintApplies()) return bar.barTintColor();
    return bar.tintColor();
}
