#include "app/message/cells/KibFoldedMessageCell.h"

#include "app/framework/controls/WyxBadgeView.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

KibFoldedMessageCell::KibFoldedMessageCell(platform::TableViewCellStyle style,
                                           std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    setBackgroundColor(platform::Color::whiteColor());
    textLabel()->setFont(platform::Font::systemFontOfSize(15));
    badgeView_ = std::make_shared<WyxBadgeView>(platform::Rect(0, 0, kBadgeHeight, kBadgeHeight));
    badgeView_->setHidden(true);
    contentView()->addSubview(badgeView_);
}

void KibFoldedMessageCell::setIcon(const std::string& imageName, const std::string& title,
                                   unsigned long unreadedNum) {
    imageView()->setImage(platform::Image::imageNamed(imageName));
    textLabel()->setText(title);
    if (unreadedNum == 0) {
        badgeView_->setHidden(true);
        return;
    }
    badgeView_->setHidden(false);
    badgeView_->setNumber(std::to_string(unreadedNum));
    badgeView_->display();
}

void KibFoldedMessageCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    const auto frame = badgeView_->frame();
    badgeView_->setFrame(platform::Rect(bounds.maxX() - 5 - frame.width(),
                                        (bounds.height() - kBadgeHeight) / 2, frame.width(),
                                        kBadgeHeight));
}

void KibFoldedMessageCell::setHighlighted(bool highlighted, bool animated) {
    TemplateCell::setHighlighted(highlighted, animated);
    if (highlighted) badgeView_->resetBadgeColor();
}
