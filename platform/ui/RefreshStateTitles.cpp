/*
 * Holds one title per refresh state and a label for the state last passed to show(); setTitle()
 * goes through show() again when it changes that state's title, so the label never lags behind.
 */
#include "platform/ui/RefreshStateTitles.h"

namespace platform {

// The label stays empty until show() runs or the Idle title is set.
RefreshStateTitles::RefreshStateTitles(std::map<RefreshState, std::string> titles)
    : titles_(std::move(titles)), label_(std::make_shared<Label>()) {
    label_->setFont(Font::boldSystemFontOfSize(14));
    label_->setTextColor(Color::colorWithWhite(0.35));
    label_->setTextAlignment(TextAlignment::Center);
    label_->setBackgroundColor(Color::clearColor());
    label_->setAutoresizingMask(autoresizing::FlexibleWidth);
}

void RefreshStateTitles::setTitle(std::string title, RefreshState state) {
    titles_[state] = std::move(title);
    if (state == shown_) show(state);
}

std::string RefreshStateTitles::titleForState(RefreshState state) const {
    auto it = titles_.find(state);
    return it == titles_.end() ? "" : it->second;
}

void RefreshStateTitles::show(RefreshState state) {
    shown_ = state;
    label_->setText(titleForState(state));
}

}  // namespace platform
