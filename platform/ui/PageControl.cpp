/*
 * Keeps the current page inside the page count and works out the size of the dot row; a tap moves
 * through the same clamping setter.
 */
#include "platform/ui/PageControl.h"

#include <algorithm>

namespace platform {

PageControl::PageControl() = default;

PageControl::PageControl(const Rect& frame) : Control(frame) {}

void PageControl::setNumberOfPages(long pages) {
    pages_ = std::max(0L, pages);
    // Clamps again: index 4 of 5 pages becomes 2 when 3 remain.
    setCurrentPage(current_);
    invalidateIntrinsicContentSize();
}

void PageControl::setCurrentPage(long page) {
    current_ = pages_ == 0 ? 0 : std::clamp(page, 0L, pages_ - 1);
}

bool PageControl::showsDots() const {
    return pages_ > 1 || (pages_ == 1 && !hidesForSinglePage_);
}

Size PageControl::sizeForNumberOfPages(long pages) const {
    if (pages <= 0) return {0, kHeight};
    // Three pages: 3 * 7 + 2 * 9 = 39 wide.
    return {pages * kDotSide + (pages - 1) * kDotSpacing, kHeight};
}

void PageControl::didTap() {
    if (current_ + 1 >= pages_) return;
    setCurrentPage(current_ + 1);
    // Sent for a tap; setCurrentPage alone sends nothing.
    sendActionsForControlEvents(control_events::ValueChanged);
}

}  // namespace platform
