/*
 * Sends touches up the responder chain, one nextResponder() at a time until one is null, and
 * leaves first-responder changes to the window, which keeps the record of who holds that role.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/Window.h"

namespace platform {

void Responder::touchesBegan(const Touches& touches) {
    if (Responder* next = nextResponder()) next->touchesBegan(touches);
}

void Responder::touchesMoved(const Touches& touches) {
    if (Responder* next = nextResponder()) next->touchesMoved(touches);
}

void Responder::touchesEnded(const Touches& touches) {
    if (Responder* next = nextResponder()) next->touchesEnded(touches);
}

void Responder::touchesCancelled(const Touches& touches) {
    if (Responder* next = nextResponder()) next->touchesCancelled(touches);
}

bool Responder::becomeFirstResponder() {
    if (!canBecomeFirstResponder()) return false;
    Window* window = responderWindow();
    return window && window->makeFirstResponder(this);
}

bool Responder::resignFirstResponder() {
    Window* window = responderWindow();
    // This comes before the canResignFirstResponder() check, so a responder that does not hold the
    // role gets true even if it would refuse to give it up.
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
