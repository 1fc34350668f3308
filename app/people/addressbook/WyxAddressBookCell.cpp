/*
 * Builds and fills the member row of the address book. The cell has no layout in its constructor:
 * WyxAddressBookCellLayout::build makes the subviews and is registered under the class name, so a
 * cell loaded by that name arrives with its labels and avatar in place. awakeFromNib then styles
 * them, and setUser fills them for each row shown.
 */
#include "app/people/addressbook/WyxAddressBookCell.h"

#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Nib.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

struct WyxAddressBookCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxAddressBookCell>();
        // Captures the cell by reference, which holds because the helper is used only inside
        // build.
        auto label = [&cell](Rect frame, double size) {
            auto made = std::make_shared<platform::Label>(frame);
            made->setFont(platform::Font::systemFontOfSize(size));
            cell->contentView()->addSubview(made);
            return made;
        };
        cell->iconImageView_ = std::make_shared<platform::ImageView>(Rect(12, 12, 36, 36));
        cell->contentView()->addSubview(cell->iconImageView_);
        cell->nameLabel_ = label(Rect(58, 8, 120, 20), 16);
        cell->postLabel_ = label(Rect(58, 32, 120, 18), 13);
        cell->companyLabel_ = label(Rect(185, 8, 180, 18), 13);
        cell->orgLabel_ = label(Rect(185, 32, 180, 18), 13);
        return {cell};
    }
};

namespace {

const platform::Nib::Registration kLayout(WyxAddressBookCell::kClassName,
                                          WyxAddressBookCellLayout::build);

std::string addressBookCellText(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

// Sets the frame only; the 375 width fits the layout, whose right column ends at 185 + 180 = 365.
WyxAddressBookCell::WyxAddressBookCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 60));
}

// Uses the subviews unchecked, so build must have run first.
void WyxAddressBookCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    nameLabel_->setTextColor(platform::Color::colorWithWhite(0.196));
    postLabel_->setTextColor(platform::Color::colorWithWhite(0.467));
    // Half of the 36-point avatar, which makes it a circle once clipping is on.
    iconImageView_->layer().setCornerRadius(18);
    iconImageView_->setClipsToBounds(true);
}

// Writes every field even for a null member or missing values, so a reused row keeps nothing of
// the member before.
void WyxAddressBookCell::setUser(const std::shared_ptr<KibUser>& user) {
    user_ = user;
    // The filter belongs to the shared manager, so clearing it reaches beyond this cell.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(*iconImageView_,
                                                  user ? addressBookCellText(user->iconUrl()) : "",
                                                  platform::Image::imageNamed(kPlaceholder));
    nameLabel_->setText(user ? addressBookCellText(user->name()) : "");
    postLabel_->setText(user ? addressBookCellText(user->postName()) : "");
    orgLabel_->setText(user ? addressBookCellText(user->organizationName()) : "");
    companyLabel_->setText(user ? addressBookCellText(user->companyName()) : "");
}
