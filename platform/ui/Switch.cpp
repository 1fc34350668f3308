#include "platform/ui/Switch.h"

namespace platform {

Switch::Switch() {
    setFrame({{0, 0}, kSize});
}

// The platform keeps its own size whatever frame it is given.
Switch::Switch(const Rect& frame) : Switch() {
    setFrame({frame.origin, kSize});
}

void Switch::didTap() {
    on_ = !on_;
    sendActionsForControlEvents(control_events::ValueChanged);
}

}  // namespace platform
