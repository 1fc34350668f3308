#include "app/training/online/WyxOnlineRevNavigationController.h"

#include "platform/ui/BarButtonItemAppearance.h"
#include "platform/ui/Device.h"

void WyxOnlineRevNavigationController::viewDidLoad() {
    JixNavigationController::viewDidLoad();
    navigationBar().setBarTintColor(platform::Color::fromRGB255(kBarRed, kBarGreen, kBarBlue));
    // A setting of the whole application: the back titles go out of sight on older systems.
    if (platform::Device::currentDevice().systemVersionNumber() < kBackTitleLastVersion) {
        platform::BarButtonItemAppearance::appearance().setBackButtonTitlePositionAdjustment(
            {0, kBackTitleOffset}, platform::BarMetrics::Default);
    }
}
