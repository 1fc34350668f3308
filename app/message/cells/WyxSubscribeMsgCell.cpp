/*
 * Lays out a 57-point row in code, registers that layout under the cell's class name and fills the
 * row through setTitle. The content view keeps the icon and the label alive while the cell holds
 * weak pointers, so each lookup can give null and is checked before use. The badge is made on
 * first use and then kept.
 */
#include "app/message/cells/WyxSubscribeMsgCell.h"

#include "app/framework/controls/WyxBadgeView.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Nib.h"

using platform::Rect;

struct WyxSubscribeMsgCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxSubscribeMsgCell>();
        auto icon = std::make_shared<platform::ImageView>(Rect(12, 8.5, 40, 40));
        auto name = std::make_shared<platform::Label>(Rect(64, 0, 260, 57));
        name->setFont(platform::Font::systemFontOfSize(16));
        cell->contentView()->addSubview(icon);
        cell->contentView()->addSubview(name);
        cell->subscribeIconView_ = icon;
        cell->subscribeNameLabel_ = name;
        return {cell};
    }
};

namespace {
const platform::Nib::Registration kSubscribeMsgCellLayout(WyxSubscribeMsgCell::kClassName,
                                                          WyxSubscribeMsgCellLayout::build);
}  // namespace

WyxSubscribeMsgCell::WyxSubscribeMsgCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 57));
}

// The badge's place is worked out once, from the icon's frame at that moment. With the layout's
// icon at (12, 8.5) and 40 wide, x is 52 - 4 - 7 = 41 and y is 8.5 + 5 - 7 = 6.5. Without an icon
// the badge stays at the content view's origin.
const std::shared_ptr<WyxBadgeView>& WyxSubscribeMsgCell::badgeView() {
    if (badgeView_) return badgeView_;
    badgeView_ = std::make_shared<WyxBadgeView>(Rect(0, 0, kBadgeHeight, kBadgeHeight));
    if (auto icon = subscribeIconView()) {
        const auto frame = icon->frame();
        // Centred 4 points inside the icon's right edge and 5 points below its top.
        badgeView_->setFrame(Rect(frame.maxX() - 4 - kBadgeHeight / 2,
                                  frame.minY() + 5 - kBadgeHeight / 2, kBadgeHeight, kBadgeHeight));
    }
    contentView()->addSubview(badgeView_);
    return badgeView_;
}

void WyxSubscribeMsgCell::setTitle(const std::string& title, const std::string& imageName,
                                   unsigned long unreadNum) {
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    if (auto name = subscribeNameLabel()) name->setText(title);
    if (auto icon = subscribeIconView()) icon->setImage(platform::Image::imageNamed(imageName));
    badgeView()->setNumber(std::to_string(unreadNum));
    badgeView()->display();
}

void WyxSubscribeMsgCell::setHighlighted(bool highlighted, bool animated) {
    TableViewCell::setHighlighted(highlighted, animated);
    // Reads badgeView_ itself, since badgeView() would create a badge just because the row was
    // highlighted. It runs after the base class, so the badge's colour is set last.
    if (highlighted && badgeView_) badgeView_->resetBadgeColor();
}
