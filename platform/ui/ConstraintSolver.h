#pragma once

#include <map>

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
// Two rounds per view settle a view's size taken from its own other dimension.
class ConstraintSolver {
  public:
    explicit ConstraintSolver(View& superview) : superview_(superview) {}
    void solve();

  private:
    enum class State { Pending, Visiting, Done };
    struct Axis;

    void resolve(View* view);
    Rect solveFrame(View* view, const Rect& current);
    bool valueOf(const LayoutConstraint& c, View* view, const Rect& current, double& out) const;
    Rect rectOf(const View* item, View* view, const Rect& current) const;
    // The height a view's own subviews ask for at the width, once per solve, or once per fit
    // while a fitting scope runs (LayoutFitting::Scope).
    double fittedHeight(View* view, const Rect& current, double width);

    View& superview_;
    std::map<View*, State> state_;
    LayoutFitting::Heights fitted_;
};

}  // namespace platform
