/*
 * Keeps whether the keyboard is shown and how tall it is, and derives its frames from the main
 * screen's bounds whenever they are asked for. Showing, hiding and resizing change the state first
 * and then announce it through one posting routine.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Screen.h"

namespace platform {

Rect Keyboard::frameIn(const Notification& notification, const char* key) {
    const auto* value = notification.find(key);
    const auto* rect = value ? value->payloadAs<Rect>() : nullptr;
    return rect ? *rect : Rect();
}

Rect Keyboard::shownFrame() const {
    const Rect screen = Screen::mainScreen().bounds();
    return {0, screen.height() - height_, screen.width(), height_};
}

// The top edge lies exactly on the screen's bottom, so nothing is covered.
Rect Keyboard::hiddenFrame() const {
    const Rect screen = Screen::mainScreen().bounds();
    return {0, screen.height(), screen.width(), height_};
}

Rect Keyboard::frame() const {
    return visible_ ? shownFrame() : hiddenFrame();
}

void Keyboard::setHeight(double height) {
    if (height == height_) return;
    // Taken before the height changes: on an 812-point screen, going from 216 to 260 moves the top
    // from 596 to 552.
    const Rect begin = frame();
    height_ = height;
    // Null names leave just the frame-change pair, as the keyboard neither appears nor goes.
    if (visible_) post(nullptr, nullptr, begin, frame());
}

void Keyboard::show() {
    if (visible_) return;
    // Set before posting, so an observer sees the new state and a nested show() does nothing.
    visible_ = true;
    post(UIKeyboardWillShowNotification, UIKeyboardDidShowNotification, hiddenFrame(),
         shownFrame());
}

void Keyboard::hide() {
    if (!visible_) return;
    visible_ = false;
    post(UIKeyboardWillHideNotification, UIKeyboardDidHideNotification, shownFrame(),
         hiddenFrame());
}

void Keyboard::post(const char* willName, const char* didName, const Rect& begin, const Rect& end) {
    UserInfo info{
        {UIKeyboardFrameBeginUserInfoKey, UserInfoValue::payload(begin)},
        {UIKeyboardFrameEndUserInfoKey, UserInfoValue::payload(end)},
        {UIKeyboardAnimationDurationUserInfoKey, kAnimationDuration},
        {UIKeyboardAnimationCurveUserInfoKey, kAnimationCurve},
    };
    auto& center = NotificationCenter::defaultCenter();
    center.post(UIKeyboardWillChangeFrameNotification, nullptr, info);
    if (willName) center.post(willName, nullptr, info);
    // Captures copies and not the keyboard itself, so the delayed block does not depend on its
    // lifetime.
    RunLoop::main().postAfter(kAnimationDuration, [info, didName] {
        auto& c = NotificationCenter::defaultCenter();
        c.post(UIKeyboardDidChangeFrameNotification, nullptr, info);
        if (didName) c.post(didName, nullptr, info);
    });
}

}  // namespace platform
