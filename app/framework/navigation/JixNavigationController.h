#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"

// The application's navigation controller: an opaque bar of the app's blue with white items
// and a white title of the system font at 18 points, back buttons without a title (below
// system 11, through the shared bar-button appearance), and rotation as its top page wants.
class JixNavigationController : public platform::NavigationController {
  public:
    static constexpr int kBarRed = 3;
    static constexpr int kBarGreen = 169;
    static constexpr int kBarBlue = 244;
    static constexpr double kTitleFontSize = 18;
    static constexpr double kBackTitleOffset = -64;
    static constexpr double kBackTitleLastVersion = 11;

    JixNavigationController();
    explicit JixNavigationController(std::shared_ptr<platform::ViewController> root);

    bool shouldAutorotate() const override;
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;

  private:
    void setUpBar();
};
