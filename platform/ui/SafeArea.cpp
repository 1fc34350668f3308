/*
 * Cuts the device's insets off a view's bounds wherever the view sits on screen, with sizes held
 * at zero: 30 points wide less 20 and 20 gives 0, not -10.
 */
#include "platform/ui/SafeArea.h"

#include <algorithm>

#include "platform/ui/Device.h"
#include "platform/ui/View.h"

namespace platform {

Rect safeAreaLayoutFrame(const View& view) {
    const auto insets = Device::currentDevice().safeAreaInsets();
    const auto bounds = view.bounds();
    return Rect(bounds.origin.x + insets.left, bounds.origin.y + insets.top,
                std::max(0.0, bounds.size.width - insets.left - insets.right),
                std::max(0.0, bounds.size.height - insets.top - insets.bottom));
}

}  // namespace platform
