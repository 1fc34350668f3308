#pragma once

#include <optional>

namespace platform {

class View;

// The height a container's constraints ask for at its current width: its subviews are laid out
// without the constraints that pin their bottoms to the container's bottom, and the container
// is as tall as the lowest of them plus its pin's distance. None when no subview is pinned to
// the bottom (the constraints do not say).
class LayoutFitting {
  public:
    static std::optional<double> fittedHeight(View& container);
};

}  // namespace platform
