#include "platform/ui/ConstraintSolver.h"

#include <algorithm>
#include <optional>
#include <vector>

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
    std::optional<Term> eq[4];
    std::vector<std::pair<Role, std::pair<LayoutRelation, double>>> bounds;

    std::optional<Term>& at(Role r) { return eq[static_cast<int>(r)]; }

    void take(Role role, const LayoutConstraint& c, double value, std::size_t order) {
        if (c.relation() != LayoutRelation::Equal) {
            bounds.push_back({role, {c.relation(), value}});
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

    // Origin and size along the axis.
    std::pair<double, double> solve(double origin, double fallbackSize) {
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
        for (const auto& [role, bound] : bounds) {
            if (role != Role::Size) continue;
            size = bound.first == LayoutRelation::GreaterThanOrEqual ? std::max(size, bound.second)
                                                                     : std::min(size, bound.second);
        }
        origin = mn ? mn->value : mx ? mx->value - size : md ? md->value - size / 2 : origin;
        for (const auto& [role, bound] : bounds) {
            const bool ge = bound.first == LayoutRelation::GreaterThanOrEqual;
            if (role == Role::Min && (ge ? origin < bound.second : origin > bound.second)) {
                if (mx) size -= bound.second - origin;
                origin = bound.second;
            } else if (role == Role::Max &&
                       (ge ? origin + size < bound.second : origin + size > bound.second)) {
                if (mn) {
                    size = bound.second - origin;
                } else {
                    origin = bound.second - size;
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
    const auto [x, width] = across.solve(current.minX(), fallbackWidth);
    const double fallbackHeight =
        intrinsic.height >= 0 ? view->intrinsicHeightForWidth(width) : current.height();
    const auto [y, height] = down.solve(current.minY(), fallbackHeight);
    return {x, y, width, height};
}

}  // namespace platform
