#pragma once

#include <memory>

#include "platform/ui/ApplicationDelegate.h"

namespace platform {
class Window;
}

// The application delegate until the app's own start-up exists: on launch it shows the start-up
// page of the registry in a navigation controller in a window of its own.
class KibStartupPendingAppDelegate : public platform::ApplicationDelegate {
  public:
    ~KibStartupPendingAppDelegate() override;

    bool application_didFinishLaunchingWithOptions(platform::Application& app,
                                                   const nlohmann::json& options) override;
    const std::shared_ptr<platform::Window>& window() const { return window_; }

  private:
    std::shared_ptr<platform::Window> window_;
};
