#include "platform/ui/LayoutFitting.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

bool pinsBottomTo(const LayoutConstraint& c, const View& container) {
    if (!c.isActive() || c.firstAttribute() != LayoutAttribute::Bottom) return false;
    if (c.relation() == LayoutRelation::GreaterThanOrEqual) return false;
    if (!c.hasSecondItem()) return true;
    auto second = c.secondItem();
    return second.get() == &container && c.secondAttribute() == LayoutAttribute::Bottom;
}

}  // namespace

std::optional<double> LayoutFitting::fittedHeight(View& container) {
    std::vector<std::shared_ptr<LayoutConstraint>> pins;
    for (const auto& sub : container.subviews()) {
        for (const auto& c : sub->constraints()) {
            if (pinsBottomTo(*c, container)) pins.push_back(c);
        }
    }
    if (pins.empty()) return std::nullopt;
    for (const auto& c : pins) c->setActive(false);
    container.setNeedsLayout();
    container.layoutIfNeeded();
    double height = 0;
    for (const auto& c : pins) {
        if (View* pinned = c->firstItem())
            height = std::max(height, pinned->frame().maxY() - c->constant());
    }
    for (const auto& c : pins) c->setActive(true);
    container.setNeedsLayout();
    return height;
}

}  // namespace platform
