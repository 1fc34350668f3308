#pragma once

#include <map>
#include <optional>
#include <utility>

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
    // Fitted heights by view and width.
    using Heights = std::map<std::pair<const View*, double>, double>;

    // While the outermost scope lives, every fit under it (each level of a nested chain, and
    // each of the solver's rounds) reads and fills one table, so a subview is fitted once per
    // width instead of once per level above it. The views must not change while it lives: open
    // it only around one fit of a configured view.
    class Scope {
      public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

      private:
        Heights heights_;
        bool outermost_ = false;
    };
    // The table of the running scope, none outside one.
    static Heights* sharedHeights();

    // Some subview placed from above is pinned to the container's bottom.
    static bool fits(const View& container);
    static std::optional<double> fittedHeight(View& container);
    // The same, laid out from `layoutRoot`, an ancestor whose own layout places the container (a
    // cell sizing its content view), so that one pass sets the container's width and fits it.
    static std::optional<double> fittedHeight(View& container, View& layoutRoot);
};

}  // namespace platform
