/*
 * Draws a row of text buttons over a white underline and keeps one of them chosen. The constructor
 * builds the row and selects index 0; from then on a tap goes through titleBtnClicked, which turns
 * the button into its position, restyles the row, springs the underline across and then tells the
 * callback. The owner can also move the choice with setSelectIndex, which leaves the callback
 * silent.
 */
#include "app/people/containers/WyxCommentsTitleView.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Color.h"

using platform::Rect;

namespace {

constexpr double kLineLeft = 10;
constexpr double kLineRight = 140;

platform::Color unselectedColor() {
    return platform::Color::colorWithRed(159 / 255.0, 217 / 255.0, 246 / 255.0);
}

}  // namespace

WyxCommentsTitleView::WyxCommentsTitleView(const Rect& frame, std::vector<std::string> titles)
    : View(frame), titles_(titles.empty() ? defaultTitles() : std::move(titles)) {
    customInit();
    setSelectIndex(0);
}

void WyxCommentsTitleView::customInit() {
    buttons_.clear();
    for (std::size_t i = 0; i < titles_.size(); ++i) {
        auto button = platform::Button::buttonWithType(platform::ButtonType::Custom);
        button->setTintColor(platform::Color::whiteColor());
        button->setTitle(titles_[i], platform::control_state::Normal);
        button->setTitleEdgeInsets({0, 0, 2, 0});
        button->addTarget(this, &WyxCommentsTitleView::titleBtnClicked,
                          platform::control_events::TouchUpInside);
        // The first button spans 10 to 56 and the second 94 to 140, so the places are fixed for a
        // row of two.
        button->setFrame(Rect(i == 0 ? 10 : 94, 8, 46, 30));
        addSubview(button);
        buttons_.push_back(button);
    }
    line_ = std::make_shared<platform::View>(Rect(kLineLeft, 41, 44, 3));
    line_->setBackgroundColor(platform::Color::whiteColor());
    addSubview(line_);
}

void WyxCommentsTitleView::setSelectIndex(unsigned long index, bool animated) {
    selectIndex_ = index;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const bool selected = i == index;
        buttons_[i]->setSelected(selected);
        buttons_[i]->setTitleColor(selected ? platform::Color::whiteColor() : unselectedColor(),
                                   platform::control_state::Normal);
    }
    if (!animated) return;
    platform::View::animateWithDuration(
        kSpringDuration, 0, kSpringDamping, kSpringVelocity, 0,
        [this, index] {
            Rect frame = line_->frame();
            // The right stop is worked out from its right edge: 140 less the line's width of 44
            // gives 96, so the line ends level with the second button.
            frame.origin.x = index == 0 ? kLineLeft : kLineRight - frame.width();
            line_->setFrame(frame);
        },
        nullptr);
}

void WyxCommentsTitleView::titleBtnClicked(platform::Button& button) {
    const auto it = std::find_if(buttons_.begin(), buttons_.end(),
                                 [&](const auto& b) { return b.get() == &button; });
    if (it == buttons_.end()) return;
    setSelectIndex(static_cast<unsigned long>(it - buttons_.begin()), true);
    // The callback runs after the selection is stored, so selectIndex() already gives the new
    // index inside it.
    if (buttonClicked_) buttonClicked_(selectIndex_);
}
