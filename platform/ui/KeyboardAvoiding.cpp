/*
 * Turns keyboard notifications into a bottom inset and a scroll offset for one scroll view. The
 * inset found before the keyboard came is held until it goes, and its presence marks that an
 * adjustment is in force.
 */
#include "platform/ui/KeyboardAvoiding.h"

#include <algorithm>

#include "platform/ui/Keyboard.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

namespace platform {

KeyboardAvoiding::KeyboardAvoiding(ScrollView& view) : view_(view) {
    auto& center = NotificationCenter::defaultCenter();
    // Showing posts a frame change and then a show, so this runs twice with the same frame; the
    // second run sets the same inset.
    const auto shows = [this](const Notification& n) {
        const auto* end = n.find(UIKeyboardFrameEndUserInfoKey);
        const Rect* frame = end ? end->payloadAs<Rect>() : nullptr;
        if (frame) keyboardWillShow(*frame);
    };
    tokens_.push_back(center.addObserver(this, UIKeyboardWillShowNotification, nullptr, shows));
    tokens_.push_back(
        center.addObserver(this, UIKeyboardWillChangeFrameNotification, nullptr, shows));
    tokens_.push_back(center.addObserver(this, UIKeyboardWillHideNotification, nullptr,
                                         [this](const Notification&) { keyboardWillHide(); }));
    // Another field focused while the keyboard stays up.
    const auto focused = [this](const Notification&) {
        if (covered_ > 0) scrollToActiveField();
    };
    tokens_.push_back(
        center.addObserver(this, UITextFieldTextDidBeginEditingNotification, nullptr, focused));
    tokens_.push_back(
        center.addObserver(this, UITextViewTextDidBeginEditingNotification, nullptr, focused));
}

KeyboardAvoiding::~KeyboardAvoiding() {
    auto& center = NotificationCenter::defaultCenter();
    // The observers capture this object, so none may outlive it.
    for (const auto& token : tokens_) center.removeObserver(token);
}

void KeyboardAvoiding::keyboardWillShow(const Rect& keyboardFrame) {
    if (!view_.window()) return;
    const Rect inWindow = view_.convertRect_toView(view_.bounds(), nullptr);
    // A view ending at 812 under a keyboard starting at 596 is covered by 216, and never by more
    // than its own height.
    const double covered =
        std::clamp(inWindow.maxY() - keyboardFrame.minY(), 0.0, inWindow.height());
    // A keyboard below the screen is one leaving it.
    if (covered <= 0) {
        keyboardWillHide();
        return;
    }
    // Saved once per appearance, so growth does not add up: after 216, a height of 260 gives the
    // prior bottom plus 260, not plus 476.
    if (!prior_) prior_ = view_.contentInset();
    covered_ = covered;
    EdgeInsets insets = view_.contentInset();
    insets.bottom = prior_->bottom + covered_;
    view_.setContentInset(insets);
    scrollToActiveField();
}

void KeyboardAvoiding::keyboardWillHide() {
    covered_ = 0;
    // A hide can arrive twice, through the frame change and the hide itself; the second finds
    // nothing to restore.
    if (!prior_) return;
    view_.setContentInset(*prior_);
    prior_.reset();
}

View* KeyboardAvoiding::activeField() const {
    Window* window = view_.window();
    // The first responder need not be a view; the cast then gives null.
    auto* field = window ? dynamic_cast<View*>(window->firstResponder()) : nullptr;
    return field && field->isDescendantOfView(&view_) ? field : nullptr;
}

void KeyboardAvoiding::scrollToActiveField() {
    View* field = activeField();
    if (!field) return;
    // In the content's coordinates: the scroll view's bounds are its visible content.
    const Rect rect = field->convertRect_toView(field->bounds(), &view_);
    const Rect visible = view_.bounds();
    const double shown = visible.height() - covered_;
    Point offset = view_.contentOffset();
    // With 600 visible and 216 covered, 384 show; a field ending at 450 moves the offset from 0 to
    // 76. A field that overflows both ends is aligned by its bottom.
    if (rect.maxY() + kPadding > offset.y + shown) {
        offset.y = rect.maxY() + kPadding - shown;
    } else if (rect.minY() < offset.y) {
        offset.y = rect.minY() - kPadding;
    } else {
        return;
    }
    offset.y = std::clamp(offset.y, view_.minimumContentOffset().y, view_.maximumContentOffset().y);
    view_.setContentOffset(offset, true);
}

}  // namespace platform
