/*
 * Builds, styles and fills one address book row with a fixed layout.
 * WyxAlumniListCellLayout::build creates the cell and its subviews and is registered under the
 * cell's class name. The constructor leaves the subview pointers null, so build has to set them
 * before awakeFromNib styles the card, rounds the avatar and adds the divider. A row is then
 * filled by setUser followed by setGroupName, in that order, because both write addressLabel_.
 */
#include "app/people/addressbook/WyxAlumniListCell.h"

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

// A named struct rather than a free function, because the header makes it a friend so that it can
// assign the cell's private view pointers.
struct WyxAlumniListCellLayout {
    static platform::Nib::Objects build(platform::Object*) {
        auto cell = std::make_shared<WyxAlumniListCell>();
        auto label = [&cell](Rect frame, double size) {
            auto made = std::make_shared<platform::Label>(frame);
            made->setFont(platform::Font::systemFontOfSize(size));
            cell->contentView()->addSubview(made);
            return made;
        };
        // The card goes in first so that the avatar and labels lie above it. Its right edge is 8 +
        // 359 = 367, which leaves the same 8 points on the right of the 375-wide cell as on the
        // left.
        cell->bgImageView_ = std::make_shared<platform::ImageView>(Rect(8, 4, 359, 117));
        cell->contentView()->addSubview(cell->bgImageView_);
        cell->avatarView_ = std::make_shared<platform::ImageView>(Rect(20, 16, 50, 50));
        cell->contentView()->addSubview(cell->avatarView_);
        cell->nameLabel_ = label(Rect(82, 16, 130, 20), 16);
        cell->postLabel_ = label(Rect(82, 40, 260, 18), 13);
        cell->orgLabel_ = label(Rect(82, 72, 260, 16), 13);
        cell->companyLabel_ = label(Rect(82, 92, 260, 16), 13);
        cell->addressLabel_ = label(Rect(220, 16, 135, 20), 13);
        return {cell};
    }
};

namespace {

// The name given here has to match the one the list controller passes to registerNib, dequeue and
// height measuring.
const platform::Nib::Registration kAlumniListCellLayout(WyxAlumniListCell::kClassName,
                                                        WyxAlumniListCellLayout::build);

// A field without text becomes an empty string, so a label is cleared rather than left with old
// content.
std::string alumniListCellText(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

WyxAlumniListCell::WyxAlumniListCell()
    : TableViewCell(platform::TableViewCellStyle::Default, kClassName) {
    setFrame(Rect(0, 0, 375, 125));
}

void WyxAlumniListCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    if (auto background = platform::Image::imageNamed(kBackground)) {
        bgImageView_->setImage(background->resizableImageWithCapInsets({2, 0, 5, 0}));
    }
    // Half the width makes the square avatar a circle: 50 wide gives a radius of 25. Clipping is
    // needed as well, or the picture would show outside the rounded corners.
    avatarView_->layer().setCornerRadius(avatarView_->frame().width() / 2);
    avatarView_->setClipsToBounds(true);
    const auto& post = postLabel_->frame();
    // The divider is placed from the laid-out frames: x runs from 82 to 367 - 12 = 355, and y is
    // 58 + 12 = 70, between the post label and the department label at 72.
    const double left = post.minX();
    const double right = bgImageView_->frame().maxX() - 12;
    auto line = std::make_shared<platform::View>(Rect(left, post.maxY() + 12, right - left, 0.5));
    line->setBackgroundColor(platform::Color::colorWithWhite(0.894, 1));
    contentView()->addSubview(line);
}

std::string WyxAlumniListCell::addressText(const KibUser& user) {
    // The separator is added only after a part that has text, so a missing province leaves no
    // leading dot: "", "深圳", "南山" gives "深圳·南山".
    const auto part = [](const nlohmann::json& value, const char* separator) {
        const std::string t = alumniListCellText(value);
        return t.empty() ? t : t + separator;
    };
    return part(user.province(), "·") + part(user.city(), "·") + part(user.area(), "");
}

// A null user blanks the labels, which matters when a reused cell still shows another member. The
// address is written even if groupName_ is set, so the group name has to be applied again
// afterwards.
void WyxAlumniListCell::setUser(const std::shared_ptr<KibUser>& user) {
    user_ = user;
    // The avatar is cached under its whole address: members whose addresses end alike keep
    // their own pictures.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(*avatarView_,
                                                  user ? alumniListCellText(user->iconUrl()) : "",
                                                  platform::Image::imageNamed(kPlaceholder));
    nameLabel_->setText(user ? alumniListCellText(user->name()) : "");
    postLabel_->setText(user ? alumniListCellText(user->postName()) : "");
    orgLabel_->setText(user ? alumniListCellText(user->organizationName()) : "");
    companyLabel_->setText(user ? alumniListCellText(user->companyName()) : "");
    addressLabel_->setText(user ? addressText(*user) : "");
}

void WyxAlumniListCell::setGroupName(const std::string& groupName) {
    groupName_ = groupName;
    // A group name wins; an empty one brings back the address of the user kept by setUser, or
    // blank text if there is none.
    addressLabel_->setText(!groupName.empty() ? groupName : user_ ? addressText(*user_) : "");
}
