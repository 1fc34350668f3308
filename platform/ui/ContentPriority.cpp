/*
 * Keeps a view's hugging and compression resistance in one record attached to the view under a
 * single key. Readers take a copy of that record, or the defaults when there is none, so asking
 * never attaches anything. Setters attach a record on first use, change one slot of it and then
 * invalidate the view's intrinsic size.
 */
#include "platform/ui/ContentPriority.h"

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform {

namespace {

// Made once: the solver looks priorities up for every view it places, in every round.
const std::string& key() {
    static const std::string made = "platform.contentPriority";
    return made;
}

// Hugging then resistance, horizontal then vertical.
struct Priorities {
    double hugging[2] = {layout_priority::DefaultLow, layout_priority::DefaultLow};
    double resistance[2] = {layout_priority::DefaultHigh, layout_priority::DefaultHigh};
};

Priorities priorities(const View& view) {
    // The cast is unchecked, so nothing but this Priorities type may be stored under the key.
    auto kept = std::static_pointer_cast<Priorities>(view.associatedObject(key()));
    return kept ? *kept : Priorities{};
}

Priorities& editable(View& view) {
    auto kept = std::static_pointer_cast<Priorities>(view.associatedObject(key()));
    if (!kept) {
        kept = std::make_shared<Priorities>();
        // The view must share ownership here, since the returned reference outlives `kept`.
        view.setAssociatedObject(key(), kept);
    }
    return *kept;
}

int index(LayoutConstraintAxis axis) {
    // The enum value is the array slot, 0 or 1; a further axis would need longer arrays.
    return static_cast<int>(axis);
}

}  // namespace

double ContentPriority::contentHuggingPriorityForAxis(const View& view, LayoutConstraintAxis axis) {
    return priorities(view).hugging[index(axis)];
}

void ContentPriority::setContentHuggingPriority(View& view, double priority,
                                                LayoutConstraintAxis axis) {
    editable(view).hugging[index(axis)] = priority;
    view.invalidateIntrinsicContentSize();
}

double ContentPriority::contentCompressionResistancePriorityForAxis(const View& view,
                                                                    LayoutConstraintAxis axis) {
    return priorities(view).resistance[index(axis)];
}

void ContentPriority::setContentCompressionResistancePriority(View& view, double priority,
                                                              LayoutConstraintAxis axis) {
    editable(view).resistance[index(axis)] = priority;
    view.invalidateIntrinsicContentSize();
}

}  // namespace platform
