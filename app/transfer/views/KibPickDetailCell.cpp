/*
 * Lays out one title and value row and passes phone taps to a weakly held delegate. setTitle
 * stores the texts and asks for layout; layoutSubviews then sizes the value from its text, so the
 * height follows the content.
 */
#include "app/transfer/views/KibPickDetailCell.h"

#include "app/transfer/KibTransferText.h"
#include "app/transfer/views/KibTransferLook.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

KibPickDetailCell::KibPickDetailCell(std::string reuseIdentifier)
    : TemplateCell(platform::TableViewCellStyle::Default, std::move(reuseIdentifier)) {
    setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    contentView()->setBackgroundColor(platform::Color::clearColor());
    const double w = KibTransferLook::columnWidth();
    titleLabel_ = KibTransferLook::label({10, 0, w, 44}, 15, 0.467);
    // With a column width w of 100, the title spans 10 to 110 and the value starts at 110.
    valueLabel_ = KibTransferLook::label({w + 10, 0, KibTransferText::kValueWidth, 44}, 15, 0.196);
    // Zero lifts the line limit, so long values can wrap.
    valueLabel_->setNumberOfLines(0);
    valueLabel_->setLineBreakMode(platform::LineBreakMode::ByCharWrapping);
    phoneButton_ = std::make_shared<platform::Button>();
    // The right edge falls at 3w + 10: for w = 100 the button spans 266 to 310.
    phoneButton_->setFrame({3 * w - 34, 0, 44, 44});
    phoneButton_->setImage(platform::Image::imageNamed(kPhoneImage),
                           platform::control_state::Normal);
    phoneButton_->setImage(platform::Image::imageNamed(kPhonePressedImage),
                           platform::control_state::Highlighted);
    phoneButton_->addTarget(this, &KibPickDetailCell::didPhoneButtonClicked,
                            platform::control_events::TouchUpInside);
    phoneButton_->setHidden(true);
    contentView()->addSubview(titleLabel_);
    contentView()->addSubview(valueLabel_);
    contentView()->addSubview(phoneButton_);
}

void KibPickDetailCell::setTitle(const std::string& title, const std::string& value) {
    titleLabel_->setText(title);
    valueLabel_->setText(value);
    // Decided on every call, because a reused cell may have shown the phone row before.
    phoneButton_->setHidden(title != kPhoneTitle);
    // The new value may need another height, which is worked out in layoutSubviews.
    setNeedsLayout();
}

void KibPickDetailCell::didPhoneButtonClicked() {
    if (auto delegate = delegate_.lock()) delegate->KibPickDetailCellClickPhone();
}

void KibPickDetailCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    auto frame = valueLabel_->frame();
    // Only the size is recomputed; the origin set in the constructor stays.
    valueLabel_->setFrame({frame.origin.x, frame.origin.y, KibTransferText::kValueWidth,
                           KibTransferText::rowHeight(valueLabel_->text())});
}
