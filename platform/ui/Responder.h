#pragma once

#include "platform/ui/Object.h"
#include "platform/ui/Touch.h"

namespace platform {

class Window;

// An object in the responder chain. Each window has at most one first responder; a text input
// that becomes it brings up the keyboard.
class Responder : public Object {
  public:
    virtual Responder* nextResponder() const { return nullptr; }

    // A finger's stages on the view it touched. Each passes the touches on to the next
    // responder unless overridden; an override that calls the base passes them on once.
    virtual void touchesBegan(const Touches& touches);
    virtual void touchesMoved(const Touches& touches);
    virtual void touchesEnded(const Touches& touches);
    virtual void touchesCancelled(const Touches& touches);

    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    // False when this cannot become it, or has no window to be it in.
    virtual bool becomeFirstResponder();
    // True when it is no longer the first responder (also when it never was).
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;

    // Text inputs: the keyboard is shown while this is the first responder.
    virtual bool takesKeyboard() const { return false; }
    // The window this responder belongs to, or null.
    virtual Window* responderWindow() const { return nullptr; }

  protected:
    friend class Window;
    // After the window made this its first responder, and after it stopped being it (however
    // that came: resigned, forced by endEditing, or taken out of the window).
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}
};

}  // namespace platform
