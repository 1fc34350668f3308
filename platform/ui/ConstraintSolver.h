#pragma once

#include <map>

#include "platform/ui/LayoutConstraint.h"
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

    View& superview_;
    std::map<View*, State> state_;
};

}  // namespace platform
