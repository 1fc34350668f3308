/*
 * Builds the head row's views in code and fills them from a user record. A static registration
 * ties the class name to the layout function, which places four views in a new cell and stores
 * them in its private members. setUser then copies the record's texts into the labels and starts
 * the avatar load. It can run again on a reused cell, with another user or with null, so it writes
 * every view it has each time.
 */
#include "app/people/mine/WyxMineHeadCell.h"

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

// A friend of the cell, since it assigns private members that have no setters.
struct WyxMineHeadCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxMineHeadCell>();
        auto avatar = std::make_shared<platform::ImageView>(Rect(15, 10, 60, 60));
        auto name = std::make_shared<platform::Label>(Rect(88, 16, 120, 22));
        name->setFont(platform::Font::systemFontOfSize(17));
        auto post = std::make_shared<platform::Label>(Rect(212, 18, 140, 18));
        post->setFont(platform::Font::systemFontOfSize(13));
        post->setTextColor(platform::Color::grayColor());
        auto company = std::make_shared<platform::Label>(Rect(88, 44, 260, 18));
        company->setFont(platform::Font::systemFontOfSize(14));
        company->setTextColor(platform::Color::grayColor());
        // The braced list needs one element type, so each pointer is cast to View before the loop.
        for (const auto& part : {std::static_pointer_cast<platform::View>(avatar),
                                 std::static_pointer_cast<platform::View>(name),
                                 std::static_pointer_cast<platform::View>(post),
                                 std::static_pointer_cast<platform::View>(company)}) {
            cell->contentView()->addSubview(part);
        }
        cell->avatarView_ = avatar;
        cell->nameLabel_ = name;
        cell->postLabel_ = post;
        cell->companyLabel_ = company;
        return {cell};
    }
};

namespace {

// Constructed during static initialization, so no other code has to call the layout function to
// register it.
const platform::Nib::Registration kLayout(WyxMineHeadCell::kClassName,
                                          WyxMineHeadCellLayout::build);

// A value without a text form becomes an empty string, so a label can take the result directly.
std::string text(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

WyxMineHeadCell::WyxMineHeadCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 80));
}

void WyxMineHeadCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    // setUser still fills the post label; only its visibility is turned off. A cell made without
    // the layout has no label here, hence the null check.
    if (postLabel_) postLabel_->setHidden(true);
}

void WyxMineHeadCell::setUser(const std::shared_ptr<KibUser>& user) {
    user_ = user;
    // The avatar is a full address: its key is the whole of it, whatever rule the last cell set.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    if (avatarView_) {
        platform::ImageView_WebCache::setImageWithURL(
            *avatarView_, user ? text(user->iconUrl()) : "",
            platform::Image::imageNamed(kPlaceholder), platform::web_image::RefreshCached);
        // Half of the 60-point width gives a radius of 30, which turns the square into a circle.
        // Clipping is needed as well, so that the picture is cut to that outline.
        avatarView_->layer().setCornerRadius(avatarView_->frame().width() / 2);
        avatarView_->setClipsToBounds(true);
    }
    // With a null user the labels are emptied rather than skipped, so a reused cell does not keep
    // the previous user's texts.
    if (nameLabel_) nameLabel_->setText(user ? text(user->name()) : "");
    if (postLabel_) postLabel_->setText(user ? text(user->postName()) : "");
    if (companyLabel_) companyLabel_->setText(user ? text(user->companyName()) : "");
}
