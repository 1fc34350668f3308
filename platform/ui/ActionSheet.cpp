/*
 * Keeps the button titles in one flat list and derives each button's role from its position, so an
 * index means the same to the listener, to buttons() and to a press. Showing needs a shared owner
 * and hands the sheet to the application. A press and a dismissal by code both end in dismiss(),
 * which clears the state and tells the listener.
 */
#include "platform/ui/ActionSheet.h"

#include "platform/ui/Application.h"

namespace platform {

ActionSheet::ActionSheet(std::string title, WeakRef<ActionSheetDelegate> delegate,
                         std::optional<std::string> cancelButtonTitle,
                         std::optional<std::string> destructiveButtonTitle,
                         std::vector<std::string> otherButtonTitles)
    : title_(std::move(title)), delegate_(std::move(delegate)) {
    // The push order fixes the numbering: with a destructive title, two others and a cancel title,
    // the indexes are 0, 1 and 2, and 3. A role without a title keeps index -1.
    if (destructiveButtonTitle) {
        destructiveIndex_ = 0;
        titles_.push_back(std::move(*destructiveButtonTitle));
    }
    for (auto& other : otherButtonTitles) titles_.push_back(std::move(other));
    if (cancelButtonTitle) {
        cancelIndex_ = static_cast<long>(titles_.size());
        titles_.push_back(std::move(*cancelButtonTitle));
    }
}

// Without a cancel button the title goes at the end. Otherwise it takes the cancel button's slot:
// with cancel at 2, the new button gets 2 and cancel moves to 3, so a cancel index read earlier is
// out of date.
long ActionSheet::addButtonWithTitle(std::string title) {
    if (cancelIndex_ < 0) {
        titles_.push_back(std::move(title));
        return static_cast<long>(titles_.size()) - 1;
    }
    titles_.insert(titles_.begin() + cancelIndex_, std::move(title));
    return cancelIndex_++;
}

std::string ActionSheet::buttonTitleAtIndex(long index) const {
    if (index < 0 || index >= numberOfButtons()) return "";
    return titles_[static_cast<std::size_t>(index)];
}

// With only a destructive and a cancel button, the candidate 1 equals the cancel index, so the
// result is -1.
long ActionSheet::firstOtherButtonIndex() const {
    const long first = destructiveIndex_ == 0 ? 1 : 0;
    return first < numberOfButtons() && first != cancelIndex_ ? first : -1;
}

std::vector<AlertPresentation::Button> ActionSheet::buttons() const {
    std::vector<Button> all;
    for (long i = 0; i < numberOfButtons(); ++i) {
        const AlertActionStyle style = i == cancelIndex_        ? AlertActionStyle::Cancel
                                       : i == destructiveIndex_ ? AlertActionStyle::Destructive
                                                                : AlertActionStyle::Default;
        all.push_back({titles_[static_cast<std::size_t>(i)], style, true});
    }
    return all;
}

void ActionSheet::showInView(View* view) {
    if (visible_) return;
    auto self = sharedFrom(this);
    // A sheet that no shared pointer owns is not shown, and its state stays untouched.
    if (!self) return;
    shownIn_ = view;
    visible_ = true;
    Application::sharedApplication().showAlert(self, this);
}

bool ActionSheet::pressButtonAtIndex(long index) {
    if (!visible_ || index < 0 || index >= numberOfButtons()) return false;
    // Holds the sheet alive in case the listener drops the last other reference to it during the
    // callbacks.
    auto keep = sharedFrom(this);
    if (auto d = delegate()) d->actionSheet_clickedButtonAtIndex(*this, index);
    dismiss(index);
    return true;
}

void ActionSheet::dismissWithClickedButtonIndex(long index, bool) {
    if (visible_) dismiss(index);
}

void ActionSheet::dismiss(long index) {
    auto keep = sharedFrom(this);
    if (auto d = delegate()) d->actionSheet_willDismissWithButtonIndex(*this, index);
    // Cleared between the two callbacks: at will-dismiss the sheet still reports itself visible
    // and knows its view, at did-dismiss neither.
    visible_ = false;
    shownIn_ = nullptr;
    Application::sharedApplication().hideAlert(this);
    if (auto d = delegate()) d->actionSheet_didDismissWithButtonIndex(*this, index);
}

}  // namespace platform
