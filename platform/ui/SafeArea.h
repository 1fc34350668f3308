#pragma once

#include "platform/ui/Rect.h"

namespace platform {

class View;

// The part of a view's bounds clear of the device's safe-area insets (the whole bounds on a
// phone without them), as a view that fills the screen lays out its content.
Rect safeAreaLayoutFrame(const View& view);

}  // namespace platform
