#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace platform {

bool Responder::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    Window* window = responderWindow();
    return window && window->makeFirstResponder(this);
}

bool Responder::resignFirstResponder() {
    Window* window = responderWindow();
    if (!window || window->firstResponder() != this) return true;
    if (!canResignFirstResponder()) return false;
    window->clearFirstResponder(this);
    return true;
}

bool Responder::isFirstResponder() const {
    Window* window = responderWindow();
    return window && window->firstResponder() == this;
}

}  // namespace platform
