/*
 * Draws a subtitle-style row with a round avatar, a name and a line below it. The constructor sets
 * the lasting looks, setIconUrl() fills in the content, and layoutSubviews() puts the parts at
 * fixed places.
 */
#include "app/people/older/KibCardCell.h"

#include "app/session/utility/Utility.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebImageManager.h"

KibCardCell::KibCardCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    setAccessoryType(platform::TableViewCellAccessoryType::DisclosureIndicator);
    setSelectionStyle(platform::TableViewCellSelectionStyle::Gray);
    // Half of the 50-point side set in layoutSubviews(), which makes the clipped avatar a circle;
    // change the two together.
    imageView()->layer().setCornerRadius(25);
    imageView()->setClipsToBounds(true);
    textLabel()->setFont(platform::Font::systemFontOfSize(17));
    textLabel()->setTextColor(platform::Color::colorWithWhite(0.196));
    if (detailTextLabel()) {
        detailTextLabel()->setFont(platform::Font::systemFontOfSize(15));
        detailTextLabel()->setTextColor(platform::Color::colorWithWhite(0.467));
    }
    contentView()->setBackgroundColor(platform::Color::clearColor());
}

void KibCardCell::setIconUrl(const std::string& iconUrl, const std::string& name,
                             const std::string& brefIntro) {
    // The manager is shared, so a key filter set by another page would otherwise still apply to
    // this avatar.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(*imageView(), Utility::iconUrlWithString(iconUrl),
                                                  platform::Image::imageNamed("default_photo_man"));
    textLabel()->setText(name);
    if (detailTextLabel()) detailTextLabel()->setText(brefIntro);
}

void KibCardCell::layoutSubviews() {
    // The base layout runs first so that the frames below are the ones that stay. The texts start
    // at 70: a 10-point margin, the 50-point avatar and 10 more.
    TemplateCell::layoutSubviews();
    imageView()->setFrame({10, 10, 50, 50});
    textLabel()->setFrame({70, 15, 200, 20});
    if (detailTextLabel()) detailTextLabel()->setFrame({70, 35, 200, 20});
}
