/*
 * Runs a scrolling text area: its editing, its focus and its height for a given width. The content
 * is styled or plain, and text_ mirrors the string of a styled one. Keys become a TextEdit, which
 * applyEdit puts to the delegate before changing anything and reports afterwards to the delegate
 * and the notification center. Focus changes pass the delegate's should-questions, then the base
 * class, and the did-hooks set the editing flag before telling others.
 */
#include "platform/ui/TextView.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextMeasurer.h"

namespace platform {

namespace {

void textViewPostAbout(const char* name, const TextView* view) {
    NotificationCenter::defaultCenter().post(name, NotificationCenter::identity(view));
}

}  // namespace

TextView::TextView() = default;

TextView::TextView(const Rect& frame) : ScrollView(frame) {}

const std::string& TextView::text() const {
    return attributed_ ? attributed_->string() : text_;
}

void TextView::setText(std::string text) {
    // text() prefers the attributed text, so one left in place would hide the new string.
    attributed_.reset();
    text_ = std::move(text);
    selection_ = {Utf16::length(text_), 0};
}

void TextView::setAttributedText(std::optional<AttributedString> text) {
    attributed_ = std::move(text);
    // Passing no value empties the text; earlier plain text does not come back.
    text_ = attributed_ ? attributed_->string() : std::string();
    selection_ = {Utf16::length(text_), 0};
}

void TextView::setSelectedRange(Utf16Range range) {
    selection_ = Utf16::composedRange(text(), range);
    if (auto d = delegate()) d->textViewDidChangeSelection(*this);
}

bool TextView::applyEdit(const TextEdit& edit) {
    // Keeps the view alive through the delegate calls and the notification, which may drop the
    // last other reference.
    auto keep = sharedFrom(this);
    if (auto d = delegate(); d && !d->textView(*this, edit.range, edit.replacement)) return false;
    auto result = TextEditing::apply(text(), edit);
    if (!result) return false;
    if (attributed_) {
        // The edit is made in the attributed text itself so that styling outside the range is
        // kept; apply has already accepted the range by then.
        attributed_->replaceCharactersInRange(edit.range, edit.replacement);
        text_ = attributed_->string();
    } else {
        text_ = std::move(result->text);
    }
    selection_ = result->caret;
    if (auto d = delegate()) d->textViewDidChange(*this);
    textViewPostAbout(UITextViewTextDidChangeNotification, this);
    return true;
}

void TextView::insertText(const std::string& text) {
    // Unlike in TextField, "\n" is inserted like any other text.
    applyEdit(TextEditing::insertion(this->text(), selection_, text));
}

void TextView::deleteBackward() {
    if (auto edit = TextEditing::deletion(text(), selection_)) applyEdit(*edit);
}

bool TextView::receiveTap() {
    if (!editable_ || !isUserInteractionEnabled()) return false;
    // The tap counts as taken even when the delegate refuses the focus.
    becomeFirstResponder();
    return true;
}

bool TextView::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    // Outside a window the request is dropped without asking the delegate; it is not remembered as
    // in TextField.
    if (!canBecomeFirstResponder() || !window()) return false;
    if (auto d = delegate(); d && !d->textViewShouldBeginEditing(*this)) return false;
    return ScrollView::becomeFirstResponder();
}

bool TextView::resignFirstResponder() {
    if (!isFirstResponder()) return true;
    if (auto d = delegate(); d && !d->textViewShouldEndEditing(*this)) return false;
    return ScrollView::resignFirstResponder();
}

void TextView::didBecomeFirstResponder() {
    auto keep = sharedFrom(this);
    editing_ = true;
    if (auto d = delegate()) d->textViewDidBeginEditing(*this);
    textViewPostAbout(UITextViewTextDidBeginEditingNotification, this);
}

void TextView::didResignFirstResponder() {
    auto keep = sharedFrom(this);
    editing_ = false;
    if (auto d = delegate()) d->textViewDidEndEditing(*this);
    textViewPostAbout(UITextViewTextDidEndEditingNotification, this);
}

Size TextView::sizeThatFits(Size size) const {
    // The platform's text container has a line fragment padding of 5 on each side.
    constexpr double kPadding = 5;
    const double width = size.width - containerInset_.left - containerInset_.right - 2 * kPadding;
    TextMeasurer::Limits limits;
    // A width of 320 without side insets leaves 310. When nothing is left, 0 means no limit to the
    // measurer, so only line breaks split the text.
    limits.width = width > 0 ? width : 0;
    const TextLayout layout = attributed_ ? TextMeasurer::layout(*attributed_, font_, limits)
                                          : TextMeasurer::layout(text_, font_, limits);
    // An empty text has no lines but still gets the height of one.
    const double textHeight = layout.lines.empty() ? font_.lineHeight() : layout.size.height;
    return {size.width, Screen::mainScreen().ceilToPixel(textHeight + containerInset_.top +
                                                         containerInset_.bottom)};
}

}  // namespace platform
