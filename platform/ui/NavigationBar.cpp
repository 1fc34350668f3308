/*
 * Places the top page's bar items and answers which items the bar holds. The bar keeps no item
 * list: items() reads the owning controller's stack on each call, so topItem() and backItem()
 * follow a push or pop at once, while the placed views change only when layoutItems() runs.
 * Whoever changes the stack therefore has to ask the bar for a layout.
 */
#include "platform/ui/NavigationBar.h"

#include <algorithm>

#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"

namespace platform {

NavigationBar::NavigationBar() = default;

void NavigationBar::setTranslucent(bool translucent) {
    translucent_ = translucent;
    // An opaque bar pushes the page down and a translucent one covers it, so the controller's view
    // needs a new layout, not just the bar.
    if (owner_ && owner_->isViewLoaded()) owner_->view()->setNeedsLayout();
}

std::shared_ptr<const Image> NavigationBar::backgroundImageForBarMetrics(BarMetrics m) const {
    return m == BarMetrics::Compact ? compactBackground_ : background_;
}

void NavigationBar::setBackgroundImage(std::shared_ptr<const Image> image, BarMetrics m) {
    (m == BarMetrics::Compact ? compactBackground_ : background_) = std::move(image);
}

namespace {

constexpr double kEdgeMargin = 8;
constexpr double kItemGap = 8;

}  // namespace

void NavigationBar::layoutItems() {
    // Views already in place stay: taking them out and in again would mark the bar for another
    // layout on every pass.
    std::vector<std::shared_ptr<View>> placed;
    NavigationItem* item = topItem();
    const Rect b = bounds();
    const auto place = [&](const std::shared_ptr<View>& v, double x) {
        const Size size = v->frame().size;
        // The view keeps its own size; only its position is set, centred on the bar's height.
        v->setFrame({x, b.midY() - size.height / 2, size.width, size.height});
        placed.push_back(v);
    };
    if (item) {
        double left = kEdgeMargin;
        for (const auto& it : item->leftBarButtonItems()) {
            if (it->systemItem() == BarButtonSystemItem::FixedSpace) {
                // A fixed space takes its width and adds no gap. An item with neither a space nor
                // a custom view takes no room.
                left += it->width();
            } else if (it->customView()) {
                place(it->customView(), left);
                left += it->customView()->frame().width() + kItemGap;
            }
        }
        // The first right item is the outermost. In a bar 320 wide, views 40 and 30 wide go to x =
        // 272 and x = 234.
        double right = b.width() - kEdgeMargin;
        for (const auto& it : item->rightBarButtonItems()) {
            if (it->systemItem() == BarButtonSystemItem::FixedSpace) {
                right -= it->width();
            } else if (it->customView()) {
                right -= it->customView()->frame().width();
                place(it->customView(), right);
                right -= kItemGap;
            }
        }
        if (const auto& title = item->titleView()) {
            place(title, b.midX() - title->frame().width() / 2);
        }
    }
    for (const auto& v : itemViews_) {
        const bool kept = std::find(placed.begin(), placed.end(), v) != placed.end();
        // A view that has since been moved to another parent is left there.
        if (!kept && v->superviewPointer() == this) v->removeFromSuperview();
    }
    for (const auto& v : placed) {
        if (v->superviewPointer() != this) addSubview(v);
    }
    itemViews_ = std::move(placed);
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
    // The item below the top one, so a stack of one page has no back item.
    return all.size() < 2 ? nullptr : all[all.size() - 2];
}

}  // namespace platform
