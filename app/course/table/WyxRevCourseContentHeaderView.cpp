/*
 * Shows one line of text as a section header: the constructor builds and places the label once,
 * and setTitle afterwards swaps its text and asks for a new layout.
 */
#include "app/course/table/WyxRevCourseContentHeaderView.h"

#include "app/session/extensions/UIView_Extension.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

WyxRevCourseContentHeaderView::WyxRevCourseContentHeaderView(const platform::Rect& frame)
    : platform::View(frame) {
    setBackgroundColor(platform::Color::colorWithWhite(0.922));
    label_ = std::make_shared<platform::Label>();
    label_->setFont(platform::Font::systemFontOfSize(13));
    label_->setTextColor(platform::Color::colorWithWhite(0.2));
    addSubview(label_);
    // Only the left edge, 20 in, and the vertical centre are pinned, so the label's size is left
    // to its text.
    label_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(mas_left()).offset(20);
        make.centerY().equalTo(mas_centerY());
    });
    UIView_Extension::addBorderLine(*this, 2, platform::Color::lightGrayColor(), {0, 15, 0, 15});
}

void WyxRevCourseContentHeaderView::setTitle(const std::string& title) {
    label_->setText(title);
    setNeedsLayout();
}
