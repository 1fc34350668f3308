#pragma once

#include <memory>

#include "platform/ui/ApplicationDelegate.h"

namespace platform {
class Window;
}

// A delegate that launches straight onto the sample page, in a navigation controller in a window
// of its own, so the host's commands can be tried without the app's start-up.
class HostSampleAppDelegate : public platform::ApplicationDelegate {
  public:
    ~HostSampleAppDelegate() override;

    bool application_didFinishLaunchingWithOptions(platform::Application& app,
                                                   const nlohmann::json& options) override;
    std::shared_ptr<platform::Window> window() const override { return window_; }

  private:
    std::shared_ptr<platform::Window> window_;
};
