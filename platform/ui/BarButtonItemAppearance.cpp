/*
 * Keeps one appearance object for the process, made on first use and registered for reset, and
 * looks up title offsets by bar metrics.
 */
#include "platform/ui/BarButtonItemAppearance.h"

#include "platform/foundation/SharedInstances.h"

namespace platform {

BarButtonItemAppearance& BarButtonItemAppearance::appearance() {
    static BarButtonItemAppearance* const shared = [] {
        auto* made = new BarButtonItemAppearance();
        // Reset assigns over the object in place, so references handed out earlier stay valid.
        SharedInstances::registerReset("BarButtonItemAppearance",
                                       [made] { *made = BarButtonItemAppearance(); });
        return made;
    }();
    return *shared;
}

OffsetUI BarButtonItemAppearance::backButtonTitlePositionAdjustmentForBarMetrics(
    BarMetrics metrics) const {
    // Uses find because operator[] would insert an entry; unset metrics give a zero offset.
    auto it = backTitle_.find(metrics);
    return it == backTitle_.end() ? OffsetUI{} : it->second;
}

}  // namespace platform
