#include "platform/ui/ConstraintSolver.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/ui/ContentPriority.h"
#include "platform/ui/LayoutFitting.h"
#include "platform/ui/View.h"

namespace platform {

namespace {

enum class Role { Min, Max, Mid, Size };

struct Term {
    double value = 0;
    double priority = 0;
    std::size_t order = 0;
};

bool horizontal(LayoutAttribute a) {
    return a == LayoutAttribute::Left || a == LayoutAttribute::Right ||
           a == LayoutAttribute::Leading || a == LayoutAttribute::Trailing ||
           a == LayoutAttribute::CenterX || a == LayoutAttribute::Width;
}

Role roleOf(LayoutAttribute a) {
    switch (a) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading:
        case LayoutAttribute::Top:
            return Role::Min;
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing:
        case LayoutAttribute::Bottom:
            return Role::Max;
        case LayoutAttribute::CenterX:
        case LayoutAttribute::CenterY:
            return Role::Mid;
        default:
            return Role::Size;
    }
}

double attributeOf(const Rect& r, LayoutAttribute a) {
    switch (a) {
        case LayoutAttribute::Left:
        case LayoutAttribute::Leading:
            return r.minX();
        case LayoutAttribute::Right:
        case LayoutAttribute::Trailing:
            return r.maxX();
        case LayoutAttribute::Top:
            return r.minY();
        case LayoutAttribute::Bottom:
            return r.maxY();
        case LayoutAttribute::Width:
            return r.width();
        case LayoutAttribute::Height:
            return r.height();
        case LayoutAttribute::CenterX:
            return r.midX();
        case LayoutAttribute::CenterY:
            return r.midY();
        default:
            return 0;
    }
}

}  // namespace

// The terms of one axis of one view.
struct ConstraintSolver::Axis {
    struct Bound {
        Role role;
        LayoutRelation relation;
        double value;
        double priority;
    };
    std::optional<Term> eq[4];
    std::vector<Bound> bounds;

    std::optional<Term>& at(Role r) { return eq[static_cast<int>(r)]; }

    void take(Role role, const LayoutConstraint& c, double value, std::size_t order) {
        if (c.relation() != LayoutRelation::Equal) {
            bounds.push_back({role, c.relation(), value, c.priority()});
            return;
        }
        auto& slot = at(role);
        if (!slot || c.priority() >= slot->priority) slot = Term{value, c.priority(), order};
    }

    // Over-determined: drop the weakest (the earliest among equals) until two roles remain.
    void dropWeakest() {
        for (;;) {
            int count = 0, weakest = -1;
            for (int i = 0; i < 4; ++i) {
                if (!eq[i]) continue;
                ++count;
                if (weakest < 0 || eq[i]->priority < eq[weakest]->priority ||
                    (eq[i]->priority == eq[weakest]->priority && eq[i]->order < eq[weakest]->order))
                    weakest = i;
            }
            if (count <= 2) return;
            eq[weakest].reset();
        }
    }

    // Whether the equalities alone give the size (else it comes from the view).
    bool fixesSize() {
        dropWeakest();
        if (at(Role::Size)) return true;
        return (at(Role::Min) ? 1 : 0) + (at(Role::Max) ? 1 : 0) + (at(Role::Mid) ? 1 : 0) >= 2;
    }

    // Both edges give a size the view's intrinsic size disagrees with: when its hugging (to
    // grow) or its compression resistance (to shrink) beats the weaker edge, that edge goes.
    void keepIntrinsic(double intrinsic, double hugging, double resistance) {
        auto& mn = at(Role::Min);
        auto& mx = at(Role::Max);
        if (intrinsic < 0 || at(Role::Size) || !mn || !mx) return;
        const double span = mx->value - mn->value;
        const double weaker = std::min(mn->priority, mx->priority);
        const bool keep =
            (span > intrinsic && hugging > weaker) || (span < intrinsic && resistance > weaker);
        if (!keep) return;
        at(Role::Size) = Term{intrinsic, std::max(hugging, resistance), 0};
        (mx->priority <= mn->priority ? mx : mn).reset();
    }

    // Origin and size along the axis; `resistance` keeps an intrinsic size from being squeezed
    // by a weaker bound.
    std::pair<double, double> solve(double origin, double fallbackSize, double intrinsic = -1,
                                    double resistance = 0) {
        dropWeakest();
        auto& mn = at(Role::Min);
        auto& mx = at(Role::Max);
        auto& md = at(Role::Mid);
        auto& sz = at(Role::Size);
        double size = fallbackSize;
        if (sz) {
            size = sz->value;
        } else if (mn && mx) {
            size = mx->value - mn->value;
        } else if (mn && md) {
            size = 2 * (md->value - mn->value);
        } else if (mx && md) {
            size = 2 * (mx->value - md->value);
        }
        for (const auto& bound : bounds) {
            if (bound.role != Role::Size) continue;
            size = bound.relation == LayoutRelation::GreaterThanOrEqual
                       ? std::max(size, bound.value)
                       : std::min(size, bound.value);
        }
        origin = mn ? mn->value : mx ? mx->value - size : md ? md->value - size / 2 : origin;
        for (const auto& bound : bounds) {
            const bool ge = bound.relation == LayoutRelation::GreaterThanOrEqual;
            const double floor = resistance > bound.priority && intrinsic >= 0 ? intrinsic : 0;
            if (bound.role == Role::Min && (ge ? origin < bound.value : origin > bound.value)) {
                if (mx) size = std::max(floor, size - (bound.value - origin));
                origin = bound.value;
            } else if (bound.role == Role::Max &&
                       (ge ? origin + size < bound.value : origin + size > bound.value)) {
                if (mn) {
                    size = std::max(floor, bound.value - origin);
                } else {
                    origin = bound.value - size;
                }
            }
        }
        return {origin, std::max(0.0, size)};
    }
};

void ConstraintSolver::solve() {
    for (const auto& sub : superview_.subviews()) resolve(sub.get());
}

void ConstraintSolver::resolve(View* view) {
    auto& state = state_[view];
    if (state != State::Pending) return;
    if (view->constraints().empty()) {
        state = State::Done;
        return;
    }
    state = State::Visiting;
    for (const auto& c : view->constraints()) {
        auto second = c->secondItem();
        View* sibling = const_cast<View*>(second.get());
        if (c->isActive() && sibling && sibling != view &&
            sibling->superviewPointer() == &superview_)
            resolve(sibling);
    }
    Rect frame = view->frame();
    for (int round = 0; round < 2; ++round) frame = solveFrame(view, frame);
    view->setFrame(frame);
    state_[view] = State::Done;
}

Rect ConstraintSolver::rectOf(const View* item, View* view, const Rect& current) const {
    if (item == &superview_) return superview_.bounds();
    if (item == view) return current;
    return item->convertRect_toView(item->bounds(), &superview_);
}

bool ConstraintSolver::valueOf(const LayoutConstraint& c, View* view, const Rect& current,
                               double& out) const {
    if (!c.hasSecondItem()) {
        const bool size = roleOf(c.firstAttribute()) == Role::Size;
        out = size ? c.constant()
                   : attributeOf(superview_.bounds(), c.firstAttribute()) + c.constant();
        return true;
    }
    auto second = c.secondItem();
    if (!second) return false;
    out = attributeOf(rectOf(second.get(), view, current), c.secondAttribute()) * c.multiplier() +
          c.constant();
    return true;
}

Rect ConstraintSolver::solveFrame(View* view, const Rect& current) {
    Axis across, down;
    std::size_t order = 0;
    for (const auto& c : view->constraints()) {
        double value = 0;
        if (!c->isActive() || !valueOf(*c, view, current, value)) continue;
        Axis& axis = horizontal(c->firstAttribute()) ? across : down;
        axis.take(roleOf(c->firstAttribute()), *c, value, order++);
    }
    const Size intrinsic = view->intrinsicContentSize();
    const double fallbackWidth = intrinsic.width >= 0 ? intrinsic.width : current.width();
    across.keepIntrinsic(
        intrinsic.width,
        ContentPriority::contentHuggingPriorityForAxis(*view, LayoutConstraintAxis::Horizontal),
        ContentPriority::contentCompressionResistancePriorityForAxis(
            *view, LayoutConstraintAxis::Horizontal));
    const auto [x, width] =
        across.solve(current.minX(), fallbackWidth, intrinsic.width,
                     ContentPriority::contentCompressionResistancePriorityForAxis(
                         *view, LayoutConstraintAxis::Horizontal));
    double fallbackHeight = current.height();
    double intrinsicHeight = -1;
    if (intrinsic.height >= 0) {
        fallbackHeight = intrinsicHeight = view->intrinsicHeightForWidth(width);
    } else if (!down.fixesSize() && LayoutFitting::fits(*view)) {
        fallbackHeight = fittedHeight(view, current, width);
    }
    down.keepIntrinsic(
        intrinsicHeight,
        ContentPriority::contentHuggingPriorityForAxis(*view, LayoutConstraintAxis::Vertical),
        ContentPriority::contentCompressionResistancePriorityForAxis(
            *view, LayoutConstraintAxis::Vertical));
    const auto [y, height] =
        down.solve(current.minY(), fallbackHeight, intrinsicHeight,
                   ContentPriority::contentCompressionResistancePriorityForAxis(
                       *view, LayoutConstraintAxis::Vertical));
    return {x, y, width, height};
}

double ConstraintSolver::fittedHeight(View* view, const Rect& current, double width) {
    LayoutFitting::Heights* heights = LayoutFitting::sharedHeights();
    if (!heights) heights = &fitted_;
    const auto key = std::make_pair(static_cast<const View*>(view), width);
    if (const auto known = heights->find(key); known != heights->end()) return known->second;
    view->setFrame({current.origin, {width, current.height()}});
    const double height = LayoutFitting::fittedHeight(*view).value_or(current.height());
    (*heights)[key] = height;
    return height;
}

}  // namespace platform
