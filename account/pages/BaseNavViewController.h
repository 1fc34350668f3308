#pragma once

#include "platform/ui/NavigationController.h"

// The navigation controller the mini login window shows in: its rotation and status-bar
// questions go to the page on top of its stack.
class BaseNavViewController : public platform::NavigationController {
  public:
    using platform::NavigationController::NavigationController;

    platform::ViewController* getCurrentViewController() const { return topViewController(); }
    bool shouldAutorotate() const override;
    // All four orientations without a page on top.
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
    // Portrait (1) without a page on top.
    int preferredInterfaceOrientationForPresentation() const;
    platform::ViewController* childViewControllerForStatusBarStyle() const {
        return getCurrentViewController();
    }
    platform::ViewController* childViewControllerForStatusBarHidden() const {
        return getCurrentViewController();
    }
};
