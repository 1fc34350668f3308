/*
 * Makes the review header in code at the screen's width, with its label added in the constructor
 * and its border in awakeFromNib.
 */
#include "app/community/detail/WyxCircleReviewHeaderView.h"

#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<WyxCircleReviewHeaderView> WyxCircleReviewHeaderView::viewFromXIB() {
    auto view = platform::make<WyxCircleReviewHeaderView>(
        platform::Rect{0, 0, platform::Screen::mainScreen().bounds().width(), kHeight});
    // Called by hand because the view is made directly here; without it the header would have no
    // line.
    view->awakeFromNib();
    return view;
}

WyxCircleReviewHeaderView::WyxCircleReviewHeaderView(const platform::Rect& frame) : View(frame) {
    setBackgroundColor(platform::Color::whiteColor());
    // Leaves 10 points at either side: a frame 375 wide gives a label of 355.
    titleLabel_ = std::make_shared<platform::Label>(
        platform::Rect{10, 0, frame.size.width - 20, frame.size.height});
    titleLabel_->setText(kTitle);
    titleLabel_->setFont(platform::Font::systemFontOfSize(14));
    addSubview(titleLabel_);
}

void WyxCircleReviewHeaderView::awakeFromNib() {
    UIView_Extension::addBorderLine(*this, 2, platform::Color::colorWithWhite(0.878, 1));
}
