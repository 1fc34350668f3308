#pragma once

#include <string>

#include "platform/ui/Rect.h"

namespace platform {

struct Notification;

// Posted by the keyboard, with no sender.
inline constexpr const char* UIKeyboardWillShowNotification = "UIKeyboardWillShowNotification";
inline constexpr const char* UIKeyboardDidShowNotification = "UIKeyboardDidShowNotification";
inline constexpr const char* UIKeyboardWillHideNotification = "UIKeyboardWillHideNotification";
inline constexpr const char* UIKeyboardDidHideNotification = "UIKeyboardDidHideNotification";
inline constexpr const char* UIKeyboardWillChangeFrameNotification =
    "UIKeyboardWillChangeFrameNotification";
inline constexpr const char* UIKeyboardDidChangeFrameNotification =
    "UIKeyboardDidChangeFrameNotification";
// Their user info: frames are payloads of Rect in screen coordinates.
inline constexpr const char* UIKeyboardFrameBeginUserInfoKey = "UIKeyboardFrameBeginUserInfoKey";
inline constexpr const char* UIKeyboardFrameEndUserInfoKey = "UIKeyboardFrameEndUserInfoKey";
inline constexpr const char* UIKeyboardAnimationDurationUserInfoKey =
    "UIKeyboardAnimationDurationUserInfoKey";
inline constexpr const char* UIKeyboardAnimationCurveUserInfoKey =
    "UIKeyboardAnimationCurveUserInfoKey";

// The on-screen keyboard: it shows while a text input is a window's first responder and hides
// when none is, posting the platform's notifications through the default notification centre.
// The "will" notifications come at once, the "did" ones after the animation's duration on the
// main run loop. User info: begin and end frames (payloads of Rect, screen coordinates), the
// duration (a number) and the curve (7).
class Keyboard {
  public:
    static constexpr double kDefaultHeight = 216;
    static constexpr double kAnimationDuration = 0.25;
    static constexpr int kAnimationCurve = 7;

    // A frame of a keyboard notification's user info; empty when the key holds none.
    static Rect frameIn(const Notification& notification, const char* key);

    bool isVisible() const { return visible_; }
    // On screen while visible; just below the screen otherwise.
    Rect frame() const;
    double height() const { return height_; }
    // A new height while shown posts a frame change.
    void setHeight(double height);

    void show();
    void hide();

  private:
    Rect shownFrame() const;
    Rect hiddenFrame() const;
    void post(const char* willName, const char* didName, const Rect& begin, const Rect& end);

    bool visible_ = false;
    double height_ = kDefaultHeight;
};

}  // namespace platform
