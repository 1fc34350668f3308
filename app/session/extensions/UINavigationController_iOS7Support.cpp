/*
 * Finds the edge-swipe recogniser by the runtime type of those on the navigation controller's
 * view, stopping at the first match, or gives null.
 */
#include "app/session/extensions/UINavigationController_iOS7Support.h"

std::shared_ptr<platform::ScreenEdgePanGestureRecognizer>
UINavigationController_iOS7Support::screenEdgePanGestureRecognizer(
    platform::NavigationController& nav) {
    for (const auto& recognizer : nav.view()->gestureRecognizers()) {
        if (auto edge =
                std::dynamic_pointer_cast<platform::ScreenEdgePanGestureRecognizer>(recognizer))
            return edge;
    }
    return nullptr;
}
