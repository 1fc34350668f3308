/*
 * Runs the editing and keyboard focus of a one-line field. Keys become a TextEdit, and applyEdit
 * asks the delegate, replaces the text and moves the caret before anyone hears of the change.
 * Focus requests pass the delegate's should-questions before the base class acts. The did-hooks
 * then set the editing flag and tell the delegate, the notification center and the control's
 * targets, in that order.
 */
#include "platform/ui/TextField.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Screen.h"

namespace platform {

namespace {

void postAbout(const char* name, const TextField* field) {
    NotificationCenter::defaultCenter().post(name, NotificationCenter::identity(field));
}

}  // namespace

TextField::TextField() = default;

TextField::TextField(const Rect& frame) : Control(frame) {}

void TextField::setText(std::string text) {
    text_ = std::move(text);
    selection_ = {Utf16::length(text_), 0};
}

void TextField::setSelectedRange(Utf16Range range) {
    selection_ = Utf16::composedRange(text_, range);
}

bool TextField::applyEdit(const TextEdit& edit) {
    // Holds the field for the whole call, since the delegate, an observer or a target may drop the
    // last other reference to it.
    auto keep = sharedFrom(this);
    if (auto d = delegate(); d && !d->textField(*this, edit.range, edit.replacement)) return false;
    // Works on the text as it stands after the delegate's answer; if the range is not in it, text
    // and selection stay as they are.
    auto result = TextEditing::apply(text_, edit);
    if (!result) return false;
    text_ = std::move(result->text);
    selection_ = result->caret;
    postAbout(UITextFieldTextDidChangeNotification, this);
    sendActionsForControlEvents(control_events::EditingChanged);
    return true;
}

void TextField::insertText(const std::string& text) {
    if (text == "\n") {
        pressReturn();
        return;
    }
    applyEdit(TextEditing::insertion(text_, selection_, text));
}

void TextField::deleteBackward() {
    if (auto edit = TextEditing::deletion(text_, selection_)) applyEdit(*edit);
}

void TextField::clear() {
    if (auto d = delegate(); d && !d->textFieldShouldClear(*this)) return;
    // An edit over the whole text, so the should-change question follows should-clear and either
    // can refuse.
    applyEdit({{0, Utf16::length(text_)}, ""});
}

void TextField::pressReturn() {
    auto keep = sharedFrom(this);
    const auto d = delegate();
    const bool accepted = d ? d->textFieldShouldReturn(*this) : true;
    if (!accepted) return;
    // A field someone listens to for "did end on exit" gives up the keyboard.
    const bool exits = allControlEvents() & control_events::EditingDidEndOnExit;
    // The flag was read before this call, so a target that removes itself during the event does
    // not change whether the keyboard goes.
    sendActionsForControlEvents(control_events::EditingDidEndOnExit);
    if (exits) resignFirstResponder();
}

bool TextField::canBecomeFirstResponder() const {
    return isEnabled();
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (!window()) {
        // didMoveToWindow repeats the whole request later, so the delegate is asked then and not
        // now.
        pendingFirstResponder_ = true;
        return false;
    }
    if (auto d = delegate(); d && !d->textFieldShouldBeginEditing(*this)) return false;
    pendingFirstResponder_ = false;
    return Control::becomeFirstResponder();
}

bool TextField::resignFirstResponder() {
    // Drops a waiting request even when the field has no focus, so a later move into a window does
    // not start editing.
    pendingFirstResponder_ = false;
    if (!isFirstResponder()) return true;
    if (auto d = delegate(); d && !d->textFieldShouldEndEditing(*this)) return false;
    return Control::resignFirstResponder();
}

void TextField::didMoveToWindow() {
    if (window() && pendingFirstResponder_) becomeFirstResponder();
}

void TextField::didBecomeFirstResponder() {
    auto keep = sharedFrom(this);
    editing_ = true;
    selection_ = {Utf16::length(text_), 0};
    if (auto d = delegate()) d->textFieldDidBeginEditing(*this);
    postAbout(UITextFieldTextDidBeginEditingNotification, this);
    sendActionsForControlEvents(control_events::EditingDidBegin);
}

void TextField::didResignFirstResponder() {
    auto keep = sharedFrom(this);
    editing_ = false;
    if (auto d = delegate()) d->textFieldDidEndEditing(*this);
    postAbout(UITextFieldTextDidEndEditingNotification, this);
    sendActionsForControlEvents(control_events::EditingDidEnd);
}

Size TextField::intrinsicContentSize() const {
    return {Size::kNoIntrinsicMetric, Screen::mainScreen().ceilToPixel(font_.lineHeight())};
}

std::string TextField::shownText() const {
    return secure_ ? std::string(Utf16::length(text_), '*') : text_;
}

}  // namespace platform
