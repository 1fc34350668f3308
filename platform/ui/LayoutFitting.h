#pragma once

#include <optional>

namespace platform {

class View;

// The height a container's constraints ask for at its current width: its subviews are laid out
// without the constraints that pin their bottoms to the container's bottom, and the container
// is as tall as the lowest of them plus its pin's distance. None when no subview is pinned to
// the bottom (the constraints do not say). Only subviews placed from above count (a hairline
// hung on the bottom edge does not). A subview whose own height no constraint fixes takes the
// height its subviews ask for in turn (ConstraintSolver), so a card holding a stack holding rows
// fits as a whole.
class LayoutFitting {
  public:
    // Some subview placed from above is pinned to the container's bottom.
    static bool fits(const View& container);
    static std::optional<double> fittedHeight(View& container);
};

}  // namespace platform
