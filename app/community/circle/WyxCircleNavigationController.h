#pragma once

#include <memory>

#include "app/framework/navigation/JixNavigationController.h"

// The navigation controller of a circle screen's tabs and of the pages it presents: the app's
// navigation controller with an opaque bar of the circle blue.
class WyxCircleNavigationController : public JixNavigationController {
  public:
    static constexpr int kBarRed = 3;
    static constexpr int kBarGreen = 169;
    static constexpr int kBarBlue = 244;

    WyxCircleNavigationController();
    explicit WyxCircleNavigationController(std::shared_ptr<platform::ViewController> root);

  private:
    void tintBar();
};
