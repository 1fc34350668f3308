/*
 * Answers from the owning controller's pages on each call, so the bar stores no item list that
 * could fall out of step with the tabs.
 */
#include "platform/ui/TabBar.h"

#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"

namespace platform {

std::vector<TabBarItem*> TabBar::items() const {
    std::vector<TabBarItem*> items;
    if (!owner_) return items;
    for (const auto& page : owner_->viewControllers()) items.push_back(&page->tabBarItem());
    return items;
}

TabBarItem* TabBar::selectedItem() const {
    // The index is -1 while there are no tabs.
    if (!owner_ || owner_->selectedIndex() < 0) return nullptr;
    return &owner_->viewControllers()[static_cast<std::size_t>(owner_->selectedIndex())]
                ->tabBarItem();
}

}  // namespace platform
