/*
 * Keeps the bar as wide as its superview and at its bottom edge, and swaps items without
 * animation.
 */
#include "platform/ui/Toolbar.h"

#include "platform/ui/BarButtonItem.h"

namespace platform {

Toolbar::Toolbar() {
    setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleTopMargin);
}

void Toolbar::setItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    items_ = std::move(items);
}

}  // namespace platform
