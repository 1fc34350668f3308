#pragma once

#include "platform/ui/TabBarController.h"

// The main shell a signed-in user sees: the home, message and "mine" tabs, each in its own
// navigation stack. Their pages come through the page registry, so a tab whose subsystem is not
// there yet shows its placeholder.
class JixTabBarController : public platform::TabBarController {
  public:
    void viewDidLoad() override;

  private:
    void configureTabBar();
};
