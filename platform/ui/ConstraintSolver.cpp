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

    // Whether keepIntrinsic and solve would read the view's intrinsic size: no equality fixes
    // the size, or both edges do but the view's priorities could beat one of them, or a bound's
    // floor may come from it. Asking for it can cost a text measurement, so it is asked only then.
    bool usesIntrinsic(double hugging, double resistance) const {
        const int count = static_cast<int>(std::count_if(
            std::begin(eq), std::end(eq), [](const auto& term) { return term.has_value(); }));
        const auto& mn = eq[static_cast<int>(Role::Min)];
        const auto& mx = eq[static_cast<int>(Role::Max)];
        const bool hasSize = eq[static_cast<int>(Role::Size)].has_value();
        if (!hasSize && count < 2) return true;
        if (!hasSize && mn && mx &&
            std::max(hugging, resistance) > std::min(mn->priority, mx->priority))
            return true;
        return std::any_of(bounds.begin(), bounds.end(), [&](const Bound& bound) {
            return bound.role != Role::Size && resistance > bound.priority;
        });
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

// A view's content priorities, read once per view rather than in every round.
struct ConstraintSolver::Priorities {
    double hugging[2];
    double resistance[2];

    explicit Priorities(const View& view) {
        for (const auto axis : {LayoutConstraintAxis::Horizontal, LayoutConstraintAxis::Vertical}) {
            const auto i = static_cast<int>(axis);
            hugging[i] = ContentPriority::contentHuggingPriorityForAxis(view, axis);
            resistance[i] =
                ContentPriority::contentCompressionResistancePriorityForAxis(view, axis);
        }
    }
};

void ConstraintSolver::solve() {
    state_ = InlineBuffer<State, 16>(superview_.subviews().size(), State::Pending);
    for (std::size_t i = 0; i < state_.size(); ++i) resolve(i);
}

std::size_t ConstraintSolver::indexOf(const View* view) const {
    const auto& subviews = superview_.subviews();
    for (std::size_t i = 0; i < subviews.size(); ++i) {
        if (subviews[i].get() == view) return i;
    }
    return subviews.size();
}

void ConstraintSolver::resolve(std::size_t index) {
    const auto& subviews = superview_.subviews();
    if (index >= state_.size() || index >= subviews.size() || state_[index] != State::Pending)
        return;
    View* view = subviews[index].get();
    const auto& constraints = view->constraints();
    if (constraints.empty()) {
        state_[index] = State::Done;
        return;
    }
    state_[index] = State::Visiting;
    // On the stack for the usual handful of constraints.
    InlineBuffer<std::shared_ptr<const View>, 8> seconds(constraints.size());
    for (std::size_t k = 0; k < constraints.size(); ++k) seconds[k] = constraints[k]->secondItem();
    for (std::size_t k = 0; k < constraints.size(); ++k) {
        const View* sibling = seconds[k].get();
        if (constraints[k]->isActive() && sibling && sibling != view &&
            sibling->superviewPointer() == &superview_)
            resolve(indexOf(sibling));
    }
    const Priorities priorities(*view);
    Rect frame = view->frame();
    for (int round = 0; round < 2; ++round) {
        laidOut_ = false;
        const Rect next = solveFrame(view, frame, seconds, priorities);
        // A round that kept the frame it read and laid nothing out leaves the next one the same
        // input, so it would give the same frame.
        const bool settled = next == frame && !laidOut_;
        frame = next;
        if (settled) break;
    }
    view->setFrame(frame);
    state_[index] = State::Done;
}

Rect ConstraintSolver::rectOf(const View* item, View* view, const Rect& current) const {
    if (item == &superview_) return superview_.bounds();
    if (item == view) return current;
    // A sibling's frame is already in the superview's space; only views further off need the
    // walk through the root.
    if (item->superviewPointer() == &superview_) return item->frame();
    return item->convertRect_toView(item->bounds(), &superview_);
}

bool ConstraintSolver::valueOf(const LayoutConstraint& c, const View* second, View* view,
                               const Rect& current, double& out) const {
    if (!c.hasSecondItem()) {
        const bool size = roleOf(c.firstAttribute()) == Role::Size;
        out = size ? c.constant()
                   : attributeOf(superview_.bounds(), c.firstAttribute()) + c.constant();
        return true;
    }
    if (!second) return false;
    out = attributeOf(rectOf(second, view, current), c.secondAttribute()) * c.multiplier() +
          c.constant();
    return true;
}

Rect ConstraintSolver::solveFrame(View* view, const Rect& current, Seconds seconds,
                                  const Priorities& priorities) {
    Axis across, down;
    std::size_t order = 0;
    const auto& constraints = view->constraints();
    for (std::size_t k = 0; k < constraints.size(); ++k) {
        const LayoutConstraint& c = *constraints[k];
        if (!c.isActive()) continue;
        // A list changed under the solve (a subview's layout remade it) is read afresh.
        const bool stale = seconds.size() != constraints.size();
        const auto fresh = stale ? c.secondItem() : nullptr;
        double value = 0;
        if (!valueOf(c, stale ? fresh.get() : seconds[k].get(), view, current, value)) continue;
        Axis& axis = horizontal(c.firstAttribute()) ? across : down;
        axis.take(roleOf(c.firstAttribute()), c, value, order++);
    }
    constexpr int kAcross = static_cast<int>(LayoutConstraintAxis::Horizontal);
    constexpr int kDown = static_cast<int>(LayoutConstraintAxis::Vertical);
    const double hugsAcross = priorities.hugging[kAcross];
    const double resistsAcross = priorities.resistance[kAcross];
    // A multi-line label measures its whole text on one line for its intrinsic width, which a
    // view held at both edges never reads.
    const double intrinsicWidth =
        across.usesIntrinsic(hugsAcross, resistsAcross) ? view->intrinsicContentSize().width : -1;
    const double fallbackWidth = intrinsicWidth >= 0 ? intrinsicWidth : current.width();
    across.keepIntrinsic(intrinsicWidth, hugsAcross, resistsAcross);
    const auto [x, width] =
        across.solve(current.minX(), fallbackWidth, intrinsicWidth, resistsAcross);
    double fallbackHeight = current.height();
    // Negative for a view without an intrinsic height, as its intrinsic size says.
    double intrinsicHeight = view->intrinsicHeightForWidth(width);
    if (intrinsicHeight >= 0) {
        fallbackHeight = intrinsicHeight;
    } else if (!down.fixesSize() && LayoutFitting::fits(*view)) {
        fallbackHeight = fittedHeight(view, current, width);
    }
    const double resistsDown = priorities.resistance[kDown];
    down.keepIntrinsic(intrinsicHeight, priorities.hugging[kDown], resistsDown);
    const auto [y, height] =
        down.solve(current.minY(), fallbackHeight, intrinsicHeight, resistsDown);
    return {x, y, width, height};
}

double ConstraintSolver::fittedHeight(View* view, const Rect& current, double width) {
    LayoutFitting::Heights* heights = LayoutFitting::sharedHeights();
    if (!heights) heights = &fitted_;
    const auto key = std::make_pair(static_cast<const View*>(view), width);
    if (const auto known = heights->find(key); known != heights->end()) return known->second;
    laidOut_ = true;
    view->setFrame({current.origin, {width, current.height()}});
    const double height = LayoutFitting::fittedHeight(*view).value_or(current.height());
    (*heights)[key] = height;
    return height;
}

}  // namespace platform
