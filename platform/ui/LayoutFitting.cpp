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

// A view placed from above (its top or centre), so that its bottom follows its content; a line
// hung on the bottom edge by its height alone says nothing of the container's height.
bool placedFromAbove(const View& view) {
    for (const auto& c : view.constraints()) {
        if (!c->isActive() || c->relation() != LayoutRelation::Equal) continue;
        if (c->firstAttribute() == LayoutAttribute::Top ||
            c->firstAttribute() == LayoutAttribute::CenterY)
            return true;
    }
    return false;
}

std::vector<std::shared_ptr<LayoutConstraint>> pinsOf(const View& container) {
    std::vector<std::shared_ptr<LayoutConstraint>> pins;
    for (const auto& sub : container.subviews()) {
        if (!placedFromAbove(*sub)) continue;
        for (const auto& c : sub->constraints()) {
            if (pinsBottomTo(*c, container)) pins.push_back(c);
        }
    }
    return pins;
}

// The table of the fit running on this thread: layout passes build their solvers on the spot, so
// the table reaches them here rather than through every view.
thread_local LayoutFitting::Heights* runningHeights = nullptr;

}  // namespace

LayoutFitting::Scope::Scope() {
    if (runningHeights) return;
    runningHeights = &heights_;
    outermost_ = true;
}

LayoutFitting::Scope::~Scope() {
    if (outermost_) runningHeights = nullptr;
}

LayoutFitting::Heights* LayoutFitting::sharedHeights() {
    return runningHeights;
}

bool LayoutFitting::fits(const View& container) {
    for (const auto& sub : container.subviews()) {
        if (!placedFromAbove(*sub)) continue;
        for (const auto& c : sub->constraints()) {
            if (pinsBottomTo(*c, container)) return true;
        }
    }
    return false;
}

std::optional<double> LayoutFitting::fittedHeight(View& container) {
    return fittedHeight(container, container);
}

std::optional<double> LayoutFitting::fittedHeight(View& container, View& layoutRoot) {
    const auto pins = pinsOf(container);
    if (pins.empty()) return std::nullopt;
    const Scope scope;
    for (const auto& c : pins) c->setActive(false);
    container.setNeedsLayout();
    layoutRoot.layoutIfNeeded();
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
