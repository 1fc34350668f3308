#pragma once

#include <map>

#include "platform/ui/NavigationBar.h"

namespace platform {

// How a back button's title sits in a bar, relative to its own place.
struct OffsetUI {
    double horizontal = 0;
    double vertical = 0;
    bool operator==(const OffsetUI&) const = default;
};

// The shared appearance of every bar-button item in the application: what is set here applies
// to all navigation bars, those made later too. SharedInstances::resetAll() clears it.
class BarButtonItemAppearance {
  public:
    static BarButtonItemAppearance& appearance();

    void setBackButtonTitlePositionAdjustment(OffsetUI adjustment, BarMetrics metrics) {
        backTitle_[metrics] = adjustment;
    }
    OffsetUI backButtonTitlePositionAdjustmentForBarMetrics(BarMetrics metrics) const;

  private:
    std::map<BarMetrics, OffsetUI> backTitle_;
};

}  // namespace platform
