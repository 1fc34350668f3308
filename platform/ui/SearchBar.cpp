/*
 * Joins a text field and a cancel button into one bar. The bar is the field's delegate: it passes
 * the field's questions and events on to its own listener with itself as the sender, and answers
 * yes to the questions when there is no listener. showsCancel_ decides how layoutSubviews shares
 * the width, and setShowsCancelButton changes it and runs the layout again, inside an animation if
 * asked.
 */
#include "platform/ui/SearchBar.h"

#include <algorithm>

#include "platform/ui/Layer.h"

namespace platform {

SearchBar::SearchBar() : SearchBar(Rect{0, 0, 0, kHeight}) {}

SearchBar::SearchBar(const Rect& frame) : View(frame) {
    build();
}

void SearchBar::build() {
    field_ = std::make_shared<TextField>();
    field_->setBorderStyle(TextBorderStyle::RoundedRect);
    field_->setReturnKeyType(ReturnKeyType::Search);
    field_->setClearButtonMode(TextFieldViewMode::WhileEditing);
    field_->setDelegate(WeakRef<TextFieldDelegate>(static_cast<TextFieldDelegate*>(this)));
    field_->addTarget(
        this, [this](Control&) { textChanged(); }, control_events::EditingChanged);
    addSubview(field_);

    cancel_ = std::make_shared<Button>();
    cancel_->setTitle(kCancelTitle, control_state::Normal);
    // Matches showsCancel_, which starts false.
    cancel_->setHidden(true);
    cancel_->addTarget(this, &SearchBar::cancelTapped, control_events::TouchUpInside);
    addSubview(cancel_);
}

void SearchBar::setBarTintColor(std::optional<Color> color) {
    barTint_ = color;
    setBackgroundColor(color);
}

void SearchBar::setShowsCancelButton(bool shows, bool animated) {
    if (shows == showsCancel_) return;
    showsCancel_ = shows;
    // Shown before the motion so that the fade-in can be seen; when leaving, it is hidden only in
    // finish, after the fade-out.
    if (shows) cancel_->setHidden(false);
    cancel_->setAlpha(shows ? 0 : 1);
    const auto motion = [this] {
        // Called directly so that the frames change within the motion and are animated together
        // with the alpha.
        layoutSubviews();
        cancel_->setAlpha(showsCancel_ ? 1 : 0);
    };
    const auto finish = [this](bool) {
        // Checks the flag again, because the button may have been asked for once more while it was
        // fading out.
        if (!showsCancel_) cancel_->setHidden(true);
    };
    if (!animated) {
        motion();
        return finish(true);
    }
    View::animateWithDuration(kCancelDuration, motion, finish);
}

void SearchBar::layoutSubviews() {
    View::layoutSubviews();
    const Rect bounds = this->bounds();
    const double cancel = showsCancel_ ? kCancelWidth : 0;
    // A bar 320 wide gives the field 304, or 244 with the button, which then spans 252 to 312.
    // Without it the button's frame starts at 312 and reaches past the bar's edge, the place it
    // slides in from. The lower bound of 0 covers bars narrower than the margins, such as the
    // default one of width 0.
    const double fieldWidth = std::max(0.0, bounds.width() - 2 * kMargin - cancel);
    field_->setFrame({kMargin, kMargin, fieldWidth, std::max(0.0, bounds.height() - 2 * kMargin)});
    cancel_->setFrame({kMargin + fieldWidth, 0, kCancelWidth, bounds.height()});
}

bool SearchBar::textFieldShouldBeginEditing(TextField&) {
    auto d = delegate();
    return d ? d->searchBarShouldBeginEditing(*this) : true;
}

void SearchBar::textFieldDidBeginEditing(TextField&) {
    if (auto d = delegate()) d->searchBarTextDidBeginEditing(*this);
}

bool SearchBar::textFieldShouldEndEditing(TextField&) {
    auto d = delegate();
    return d ? d->searchBarShouldEndEditing(*this) : true;
}

void SearchBar::textFieldDidEndEditing(TextField&) {
    if (auto d = delegate()) d->searchBarTextDidEndEditing(*this);
}

bool SearchBar::textField(TextField&, Utf16Range range, const std::string& replacement) {
    auto d = delegate();
    return d ? d->searchBar_shouldChangeTextInRange(*this, range, replacement) : true;
}

bool SearchBar::textFieldShouldReturn(TextField&) {
    if (auto d = delegate()) d->searchBarSearchButtonClicked(*this);
    // The search key never inserts a line break.
    return false;
}

void SearchBar::textChanged() {
    // The listener may let go of the bar; this reference keeps it, and the field whose string is
    // handed over by reference, alive during the call.
    auto keep = sharedFrom(this);
    if (auto d = delegate()) d->searchBar_textDidChange(*this, text());
}

void SearchBar::cancelTapped() {
    // The listener may remove and release the bar on cancel, so it is held until the call returns.
    auto keep = sharedFrom(this);
    if (auto d = delegate()) d->searchBarCancelButtonClicked(*this);
}

}  // namespace platform
