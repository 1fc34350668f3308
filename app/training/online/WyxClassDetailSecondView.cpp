/*
 * Builds a scroll view inset by 10 points on both sides and places one label in it for the class
 * description, which the owner fills through desLabel().
 */
#include "app/training/online/WyxClassDetailSecondView.h"

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

WyxClassDetailSecondView::WyxClassDetailSecondView(const platform::Rect& frame)
    : platform::View(frame) {
    // A 375-point frame leaves 355 for the text; the max stops frames narrower than 20 from giving
    // a negative width.
    const platform::Rect area{10, 0, std::max(0.0, frame.width() - 20), frame.height()};
    scrollView_ = std::make_shared<platform::ScrollView>(area);
    desLabel_ =
        std::make_shared<platform::Label>(platform::Rect{0, 0, area.width(), area.height()});
    desLabel_->setFont(platform::Font::systemFontOfSize(14));
    desLabel_->setTextColor(platform::Color::colorWithWhite(1, 0.75));
    desLabel_->setNumberOfLines(0);
    desLabel_->setTextAlignment(platform::TextAlignment::Justified);
    scrollView_->addSubview(desLabel_);
    addSubview(scrollView_);
}
