/*
 * Lays out one row of picker thumbnails: the items are held as subviews and placed from the
 * picker's gap and item size whenever layout runs.
 */
#include "app/composer/picker/ZelIPCGridCell.h"

#include "app/composer/picker/ZelIPCGridItem.h"
#include "app/composer/picker/ZelImagePickerController.h"

void ZelIPCGridCell::setItems(std::vector<std::shared_ptr<ZelIPCGridItem>> items) {
    if (items == items_) return;
    // Iterates over a copy, because removal changes the subview list.
    for (const auto& view : std::vector(contentView()->subviews())) view->removeFromSuperview();
    items_ = std::move(items);
    for (const auto& item : items_) contentView()->addSubview(item);
    setNeedsLayout();
}

void ZelIPCGridCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    auto picker = picker_.lock();
    if (!picker) return;
    const platform::Point origin = picker->itemTopLeftPoint();
    const platform::Rect item = picker->itemRect();
    for (std::size_t k = 0; k < items_.size(); ++k) {
        items_[k]->loadThumbnail();
        // With a gap of 4 and 75-point items, item 1 starts at 4 + 79 = 83.
        items_[k]->setFrame({origin.x + static_cast<double>(k) * (item.width() + origin.x),
                             origin.y, item.width(), item.height()});
    }
}
