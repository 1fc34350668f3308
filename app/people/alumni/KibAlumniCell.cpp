/*
 * Lays out a fixed 320 by 55 row once in the constructor and refills it through setUser as the
 * table reuses the cell. The avatar sits at the left, followed by two columns of two labels each.
 * setUser overwrites the image and all four texts on each call, so nothing of the previous member
 * stays behind.
 */
#include "app/people/alumni/KibAlumniCell.h"

#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

namespace {

// Adds the new label to the parent, which places it on screen; the returned pointer lets the cell
// change its text later.
std::shared_ptr<platform::Label> label(platform::View& parent, Rect frame,
                                       const platform::Font& font, platform::Color colour) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(font);
    made->setTextColor(colour);
    parent.addSubview(made);
    return made;
}

// A value that is not text shows as an empty label.
std::string text(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

// The identifier passed in is ignored in favour of kIdentifier, so the cell is always reused under
// that name.
KibAlumniCell::KibAlumniCell(platform::TableViewCellStyle style, const std::string&)
    : TableViewCell(style, kIdentifier) {
    setFrame(Rect(0, 0, 320, 55));
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    auto& content = *contentView();
    avatar_ = std::make_shared<platform::ImageView>(Rect(10, 10, 35, 35));
    // The radius is just over half of the 35-point side, which rounds the square to a circle;
    // clipping makes the image follow it.
    avatar_->layer().setCornerRadius(18);
    avatar_->setClipsToBounds(true);
    content.addSubview(avatar_);
    const auto dark = platform::Color::colorWithWhite(0.196);
    // The columns meet at 55 + 127.5 = 182.5, and the second ends at 310, leaving a margin of 10
    // in the 320 width.
    nameLabel_ =
        label(content, Rect(55, 10, 127.5, 17), platform::Font::boldSystemFontOfSize(16), dark);
    postLabel_ = label(content, Rect(55, 30, 127.5, 17), platform::Font::boldSystemFontOfSize(14),
                       platform::Color::colorWithWhite(0.467));
    const auto light = platform::Color::lightGrayColor();
    companyLabel_ =
        label(content, Rect(182.5, 10, 127.5, 17), platform::Font::systemFontOfSize(14), light);
    departmentLabel_ =
        label(content, Rect(182.5, 30, 127.5, 17), platform::Font::systemFontOfSize(14), light);
    companyLabel_->setTextAlignment(platform::TextAlignment::Right);
    departmentLabel_->setTextAlignment(platform::TextAlignment::Right);
}

void KibAlumniCell::setUser(const std::shared_ptr<KibUser>& user) {
    // The manager is shared, so clearing its filter reaches beyond this cell. It is done before
    // the load so that this image is requested without one.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(*avatar_, user ? text(user->iconUrl()) : "",
                                                  platform::Image::imageNamed(kPlaceholder));
    // A null member blanks the texts, as missing fields do.
    nameLabel_->setText(user ? text(user->name()) : "");
    postLabel_->setText(user ? text(user->postName()) : "");
    companyLabel_->setText(user ? text(user->companyName()) : "");
    departmentLabel_->setText(user ? text(user->organizationName()) : "");
}
