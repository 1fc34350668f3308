/*
 * Holds the class shared by the tabs and the two pages that exist from the moment the view loads.
 * The third page is not stored here but read from its navigation stack on request.
 */
#pragma once

#include <memory>

#include "platform/ui/TabBarController.h"

class WyxClassDetailCertificateController;
class WyxClassDetailHomeController;
class WyxRevClass;

// An online class, presented modally: "详情", "证书" and "讨论", each tab in a navigation stack
// of its own. The discussion page is made once the class is given.
class WyxClassDetailTabBarController : public platform::TabBarController {
  public:
    static constexpr const char* kClassName = "WyxClassDetailTabBarController";
    // Name under which setOnlineClass() asks ZoneRoutedPages for the third tab's page.
    static constexpr const char* kDiscussion = "WyxClassDetailDiscussionController";
    static constexpr double kIndicatorWidth = 80;

    WyxClassDetailTabBarController();
    ~WyxClassDetailTabBarController() override;

    void viewDidLoad() override;
    // Call after the view has loaded; may be called again with another class.
    void setOnlineClass(std::shared_ptr<WyxRevClass> onlineClass);
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return platform::interface_orientation_mask::Portrait;
    }

    const std::shared_ptr<WyxRevClass>& onlineClass() const { return onlineClass_; }
    const std::shared_ptr<WyxClassDetailHomeController>& vc0() const { return vc0_; }
    const std::shared_ptr<WyxClassDetailCertificateController>& vc1() const { return vc1_; }
    // Null until setOnlineClass() has been given a class.
    std::shared_ptr<platform::ViewController> vc2() const;

  private:
    void setupTabBar();
    std::shared_ptr<platform::ViewController> wrapped(
        const std::shared_ptr<platform::ViewController>& page, const char* title, const char* image,
        const char* selectedImage);

    std::shared_ptr<WyxRevClass> onlineClass_;
    // Both pages are null until setupTabBar() runs from viewDidLoad().
    std::shared_ptr<WyxClassDetailHomeController> vc0_;
    std::shared_ptr<WyxClassDetailCertificateController> vc1_;
};
