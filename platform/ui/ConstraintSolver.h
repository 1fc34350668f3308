#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/foundation/InlineBuffer.h"
#include "platform/ui/LayoutConstraint.h"
#include "platform/ui/LayoutFitting.h"
#include "platform/ui/Rect.h"

namespace platform {

class View;

// Turns the constraints of a view's subviews into frames, one axis at a time, the horizontal
// first (so a wrapping text knows its width before its height):
// - per role (min edge, max edge, centre, size) the equality of the highest priority is taken;
//   when more than two roles are given, the lowest-priority ones are dropped, as the platform
//   breaks the weakest constraint;
// - a size that no constraint fixes comes from the view's intrinsic size, else stays;
// - inequalities then clamp the size and push (or, when the other edge is fixed, shrink) the
//   view;
// - a constraint on a sibling that has constraints of its own waits for that sibling; one on a
//   view elsewhere in the tree reads its current frame.
// - a height no constraint fixes, of a view whose subviews are pinned to its bottom, is the
//   height those subviews ask for at its width (LayoutFitting), so chains of such views nest;
// - hugging and compression resistance keep an intrinsic size against weaker edges and bounds.
// Two rounds per view settle a view's size taken from its own other dimension; a first round
// that kept the view's frame and fitted nothing afresh is already settled.
class ConstraintSolver {
  public:
    explicit ConstraintSolver(View& superview) : superview_(superview) {}
    // Its states may live on itself.
    ConstraintSolver(const ConstraintSolver&) = delete;
    ConstraintSolver& operator=(const ConstraintSolver&) = delete;
    void solve();

  private:
    enum class State { Pending, Visiting, Done };
    struct Axis;
    struct Priorities;

    void resolve(std::size_t index);
    // The index among the superview's subviews, or their count when it is not one of them.
    std::size_t indexOf(const View* view) const;
    // `seconds` holds the second item of each of the view's constraints, in their order (null
    // for none or one that is gone): each is looked up once per view, not once per round, and
    // held, which keeps it alive while its frame is read.
    using Seconds = std::span<const std::shared_ptr<const View>>;
    Rect solveFrame(View* view, const Rect& current, Seconds seconds, const Priorities& priorities);
    bool valueOf(const LayoutConstraint& c, const View* second, View* view, const Rect& current,
                 double& out) const;
    Rect rectOf(const View* item, View* view, const Rect& current) const;
    // The height a view's own subviews ask for at the width, once per solve, or once per fit
    // while a fitting scope runs (LayoutFitting::Scope).
    double fittedHeight(View* view, const Rect& current, double width);

    View& superview_;
    // By the subview's index, on the solver itself for the usual few subviews: a solve runs for
    // every container of every fit, so it allocates nothing it can avoid.
    InlineBuffer<State, 16> state_;
    // Whether the running round fitted a view afresh (a layout of its subviews).
    bool laidOut_ = false;
    LayoutFitting::Heights fitted_;
};

}  // namespace platform
