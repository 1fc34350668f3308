#pragma once

#include <memory>

#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"

class UINavigationController_iOS7Support {
  public:
    // The first screen-edge pan recogniser among those of the controller's view, or none.
    static std::shared_ptr<platform::ScreenEdgePanGestureRecognizer> screenEdgePanGestureRecognizer(
        platform::NavigationController& nav);
};
