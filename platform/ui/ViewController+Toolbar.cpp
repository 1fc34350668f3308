/*
 * Stores a page's toolbar items and tells the nearest enclosing navigation controller to update
 * its toolbar only if this page is its top one.
 */
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace platform {

void ViewController::setToolbarItems(std::vector<std::shared_ptr<BarButtonItem>> items,
                                     bool animated) {
    toolbarItems_ = std::move(items);
    auto* nav = navigationController();
    if (nav && nav->topViewController() == this) nav->updateToolbarItems(animated);
}

}  // namespace platform
