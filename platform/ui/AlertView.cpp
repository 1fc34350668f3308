/*
 * Shows a titled message with buttons and optional text fields and reports the outcome to a weakly
 * held listener. Button indexes are positions in one title list, with cancel at the front when
 * present. show() needs a shared owner; a press or a dismissal by code then goes through
 * dismiss(), which takes the alert down between the two dismissal callbacks.
 */
#include "platform/ui/AlertView.h"

#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"

namespace platform {

AlertView::AlertView(std::string title, std::string message, WeakRef<AlertViewDelegate> delegate,
                     std::optional<std::string> cancelButtonTitle,
                     std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), message_(std::move(message)), delegate_(std::move(delegate)) {
    if (cancelButtonTitle) {
        cancelIndex_ = 0;
        titles_.push_back(std::move(*cancelButtonTitle));
    }
    for (auto& other : otherButtonTitles) titles_.push_back(std::move(other));
}

// Appending leaves the existing indexes, the cancel button's included, as they were.
long AlertView::addButtonWithTitle(std::string title) {
    titles_.push_back(std::move(title));
    return static_cast<long>(titles_.size()) - 1;
}

std::string AlertView::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return "";
    return titles_[static_cast<std::size_t>(index)];
}

// With cancel at 0 the first other button is 1; an alert with nothing but a cancel button gives
// -1.
long AlertView::firstOtherButtonIndex() const {
    const long first = cancelIndex_ == 0 ? 1 : 0;
    return first < numberOfButtons() ? first : -1;
}

void AlertView::setAlertViewStyle(AlertViewStyle style) {
    style_ = style;
    // The old fields go even when the style is unchanged, so any typed text is lost; callers must
    // set the style before filling fields in.
    for (auto& field : fields_) field->removeFromSuperview();
    fields_.clear();
    // Two fields for a login and password, none for the default style, one for either single
    // input.
    const int count = style == AlertViewStyle::Default                 ? 0
                      : style == AlertViewStyle::LoginAndPasswordInput ? 2
                                                                       : 1;
    for (int i = 0; i < count; ++i) {
        auto field = std::make_shared<TextField>(Rect(16, 60 + 30.0 * i, 238, 25));
        // In the login style only the second field, at index 1, hides its text.
        const bool secure = style == AlertViewStyle::SecureTextInput ||
                            (style == AlertViewStyle::LoginAndPasswordInput && i == 1);
        field->setSecureTextEntry(secure);
        fields_.push_back(field);
        addSubview(field);
    }
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(long index) const {
    if (index < 0 || index >= static_cast<long>(fields_.size())) return nullptr;
    return fields_[static_cast<std::size_t>(index)];
}

std::vector<AlertPresentation::Button> AlertView::buttons() const {
    std::vector<Button> all;
    for (long i = 0; i < numberOfButtons(); ++i) {
        all.push_back({titles_[static_cast<std::size_t>(i)],
                       i == cancelIndex_ ? AlertActionStyle::Cancel : AlertActionStyle::Default,
                       true});
    }
    return all;
}

void AlertView::show() {
    if (visible_) return;
    auto self = sharedFrom(this);
    if (!self) return;
    // Told before the alert counts as visible, so a press made from this callback is refused.
    if (auto d = delegate()) d->willPresentAlertView(*this);
    visible_ = true;
    Application::sharedApplication().showAlert(self, this);
    // Done after the alert is handed to the application; the listener hears did-present once the
    // first field has been asked to take focus.
    if (!fields_.empty()) fields_.front()->becomeFirstResponder();
    if (auto d = delegate()) d->didPresentAlertView(*this);
}

bool AlertView::pressButtonAtIndex(long index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    // The listener may release its own reference while handling the click, and dismiss() still has
    // to run on this object.
    auto keep = sharedFrom(this);
    if (auto d = delegate()) d->alertView_clickedButtonAtIndex(*this, index);
    dismiss(index);
    return true;
}

void AlertView::dismissWithClickedButtonIndex(long index, bool) {
    // An alert that is not up ignores the call, and the listener hears nothing. The index is
    // passed on without a range check.
    if (visible_) dismiss(index);
}

void AlertView::dismiss(long index) {
    auto keep = sharedFrom(this);
    // The listener is locked anew for each callback, since it may be replaced or destroyed between
    // them.
    if (auto d = delegate()) d->alertView_willDismissWithButtonIndex(*this, index);
    visible_ = false;
    // Ends editing in the alert's fields before the alert is taken down.
    endEditing(true);
    Application::sharedApplication().hideAlert(this);
    if (auto d = delegate()) d->alertView_didDismissWithButtonIndex(*this, index);
}

}  // namespace platform
