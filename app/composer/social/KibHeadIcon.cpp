/*
 * Shows a web picture clipped to a circle inside a plain view and reports touches to a weakly held
 * delegate.
 */
#include "app/composer/social/KibHeadIcon.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebImageManager.h"

KibHeadIcon::KibHeadIcon(const platform::Rect& frame)
    : View(frame), iconImgView_(std::make_shared<platform::ImageView>(bounds())) {
    setBackgroundColor(platform::Color::whiteColor());
    iconImgView_->setClipsToBounds(true);
    // Half the width makes a circle only when the frame is square: 40 × 40 gives 20. setFrame()
    // repeats this, or a resized icon would keep the old radius.
    iconImgView_->layer().setCornerRadius(frame.size.width / 2);
    addSubview(iconImgView_);
}

KibHeadIcon::KibHeadIcon(const platform::Rect& frame, const std::string& iconUrl)
    : KibHeadIcon(frame) {
    setIconUrl(iconUrl);
}

void KibHeadIcon::setFrame(const platform::Rect& frame) {
    View::setFrame(frame);
    if (!iconImgView_) return;
    iconImgView_->setFrame(bounds());
    iconImgView_->layer().setCornerRadius(frame.size.width / 2);
}

void KibHeadIcon::setIconUrl(const std::string& iconUrl) {
    // The manager is shared, so the filter stays cleared after this load too.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(*iconImgView_, iconUrl,
                                                  platform::Image::imageNamed(kPlaceholderImage));
}

void KibHeadIcon::touchesBegan(const platform::Touches& touches) {
    // With the delegate gone, the touch does nothing.
    if (auto owner = delegate_.lock()) owner->headIconClicked();
}
