/*
 * Stacks a centred title of up to two lines over a scrolling text label, with frames worked out
 * from the rectangle given to the constructor; a later switch folds the title away and gives its
 * space to the text.
 */
#include "app/training/online/WyxClassDetailFirstView.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

WyxClassDetailFirstView::WyxClassDetailFirstView(const platform::Rect& frame)
    : platform::View(frame) {
    const double width = frame.width();
    titleLabel_ = std::make_shared<platform::Label>(platform::Rect{15, 5, width - 30, 40});
    titleLabel_->setFont(platform::Font::systemFontOfSize(16));
    titleLabel_->setTextColor(platform::Color::whiteColor());
    titleLabel_->setNumberOfLines(2);
    titleLabel_->setTextAlignment(platform::TextAlignment::Center);
    scrollView_ = std::make_shared<platform::ScrollView>(
        platform::Rect{15, 60, width - 30, std::max(0.0, frame.height() - 60)});
    // The label lives inside the scroll view, so it starts at 0,0 there rather than at 15,60.
    detailLabel_ = std::make_shared<platform::Label>(
        platform::Rect{0, 0, width - 30, std::max(0.0, frame.height() - 60)});
    detailLabel_->setFont(platform::Font::systemFontOfSize(14));
    detailLabel_->setTextColor(platform::Color::colorWithWhite(1, 0.75));
    detailLabel_->setTextAlignment(platform::TextAlignment::Center);
    scrollView_->addSubview(detailLabel_);
    addSubview(titleLabel_);
    addSubview(scrollView_);
}

void WyxClassDetailFirstView::switchToSignUpStyle() {
    titleLabel_->setText("");
    titleLabel_->setFrame({15, 0, titleLabel_->frame().width(), 0});
    // The text moves up from 60 to 5: in a view 115 high its height grows from 55 to 110.
    scrollView_->setFrame(
        {15, 5, scrollView_->frame().width(), std::max(0.0, frame().height() - 5)});
    detailLabel_->setNumberOfLines(0);
}
