#pragma once

#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"

// The bar's colour by system version: from 7 on the bar tint (with white items), before 7 the
// tint.
class UINavigationController_Extension {
  public:
    static void setNavigationBarBarTintColor(platform::NavigationController& nav,
                                             std::optional<platform::Color> color);
    static std::optional<platform::Color> getNavigationBarBarTintColor(
        platform::NavigationController& nav);
};
