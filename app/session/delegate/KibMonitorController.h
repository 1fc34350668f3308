#pragma once

#include "platform/ui/ViewController.h"

// The window's root while the maintenance answer is awaited: an empty, see-through page. When the
// service is under maintenance it carries the alert whose one action ends the app.
class KibMonitorController : public platform::ViewController {
  public:
    static constexpr const char* kMaintainTitle = "系统正在维护中，请稍后再试";
    static constexpr const char* kExitTitle = "退出应用";

    void loadView() override;
    void showMaintainAlert();
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override;
};
