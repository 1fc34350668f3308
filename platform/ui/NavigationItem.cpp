/*
 * Treats the left and right item lists as one optional item each: reading gives the first item,
 * writing replaces the whole list.
 */
#include "platform/ui/NavigationItem.h"

namespace platform {

std::shared_ptr<BarButtonItem> NavigationItem::leftBarButtonItem() const {
    return left_.empty() ? nullptr : left_.front();
}

void NavigationItem::setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    left_.clear();
    // Null leaves the list empty, so the getter gives null again.
    if (item) left_.push_back(std::move(item));
}

std::shared_ptr<BarButtonItem> NavigationItem::rightBarButtonItem() const {
    return right_.empty() ? nullptr : right_.front();
}

void NavigationItem::setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    right_.clear();
    if (item) right_.push_back(std::move(item));
}

}  // namespace platform
