#include "platform/ui/NavigationBar.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

NavigationBar::NavigationBar() = default;

void NavigationBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    if (owner_ && owner_->isViewLoaded()) owner_->view()->setNeedsLayout();
}

std::shared_ptr<const Image> NavigationBar::backgroundImageForBarMetrics(BarMetrics m) const {
    return m == BarMetrics::Compact ? compactBackground_ : background_;
}

void NavigationBar::setBackgroundImage(std::shared_ptr<const Image> image, BarMetrics m) {
    (m == BarMetrics::Compact ? compactBackground_ : background_) = std::move(image);
}

std::vector<NavigationItem*> NavigationBar::items() const {
    std::vector<NavigationItem*> items;
    if (!owner_) return items;
    for (const auto& page : owner_->viewControllers()) items.push_back(&page->navigationItem());
    return items;
}

NavigationItem* NavigationBar::topItem() const {
    const auto all = items();
    return all.empty() ? nullptr : all.back();
}

NavigationItem* NavigationBar::backItem() const {
    const auto all = items();
    return all.size() < 2 ? nullptr : all[all.size() - 2];
}

}  // namespace platform
