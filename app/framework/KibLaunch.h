#pragma once

#include <memory>

#include "platform/ui/ApplicationDelegate.h"

// How the app starts on the platform: the application delegate a host installs before it
// launches the application. The host keeps it alive for the run.
class KibLaunch {
  public:
    static std::shared_ptr<platform::ApplicationDelegate> makeApplicationDelegate();
};
