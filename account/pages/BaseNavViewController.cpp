/*
 * Passes rotation questions to the page on top of the stack where it can answer them, and
 * otherwise returns fixed values.
 */
#include "account/pages/BaseNavViewController.h"

bool BaseNavViewController::shouldAutorotate() const {
    auto* top = getCurrentViewController();
    return top ? top->shouldAutorotate() : true;
}

platform::InterfaceOrientationMask BaseNavViewController::supportedInterfaceOrientations() const {
    auto* top = getCurrentViewController();
    return top ? top->supportedInterfaceOrientations() : 30;
}

int BaseNavViewController::preferredInterfaceOrientationForPresentation() const {
    auto* top = getCurrentViewController();
    // Only a nested controller of this class is asked; another page on top gets 1 too.
    if (auto* nav = dynamic_cast<BaseNavViewController*>(top))
        return nav->preferredInterfaceOrientationForPresentation();
    return 1;
}
