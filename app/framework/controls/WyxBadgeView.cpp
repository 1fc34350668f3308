/*
 * Shows a count in a label centred on a rounded, coloured layer. Font, colour and label are
 * created on first use, and the label takes the font and colour in force at that moment, so choose
 * both before the first call to textLabel() or display().
 */
#include "app/framework/controls/WyxBadgeView.h"

#include <cmath>

#include "platform/foundation/TextReading.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/Layer.h"

using platform::Color;

WyxBadgeView::WyxBadgeView(const platform::Rect& frame) : View(frame), height_(frame.height()) {
    // Half the height rounds the ends fully: a square frame becomes a circle, a wider one a pill.
    layer().setCornerRadius(height_ * 0.5);
    layer().setMasksToBounds(true);
    layer().setBackgroundColor(badgeColor());
}

const platform::Font& WyxBadgeView::textFont() {
    if (!textFont_) textFont_ = platform::Font::systemFontOfSize(kFontSize);
    return *textFont_;
}

const Color& WyxBadgeView::badgeColor() {
    if (!badgeColor_) badgeColor_ = Color::fromRGB255(241, 69, 65);
    return *badgeColor_;
}

void WyxBadgeView::setBadgeColor(const Color& color) {
    badgeColor_ = color;
    setBackgroundColor(color);
}

void WyxBadgeView::resetBadgeColor() {
    layer().setBackgroundColor(badgeColor());
}

// The square's diagonal equals the badge's height, so a height of 20 gives a side of about 14.14.
double WyxBadgeView::labelSide() const {
    return height_ * std::sqrt(2.0) * 0.5;
}

const std::shared_ptr<platform::Label>& WyxBadgeView::textLabel() {
    if (textLabel_) return textLabel_;
    textLabel_ = std::make_shared<platform::Label>();
    textLabel_->setFont(textFont());
    textLabel_->setTextColor(Color::whiteColor());
    textLabel_->setTextAlignment(platform::TextAlignment::Center);
    textLabel_->setBackgroundColor(badgeColor());
    addSubview(textLabel_);
    const double side = labelSide();
    // For a height of 20 this is 10 - 7.07, about 2.93 points. With the centre fixed too, the
    // right margin matches, and a wider badge widens the label.
    const double left = height_ * 0.5 - side * 0.5;
    textLabel_->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.center().equalTo(this);
        make.height().equalTo(side);
        make.width().greaterThanOrEqualTo(side);
        make.left().equalTo(this).offset(left);
    });
    return textLabel_;
}

void WyxBadgeView::display() {
    // Decided anew on each call, so a later non-zero count brings the badge back.
    setHidden(platform::TextReading::integerValue(number_) == 0);
    textLabel()->setText(number_);
}
