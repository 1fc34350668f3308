/*
 * Builds a fixed arrangement of an icon and two text lines once, in the constructor, and fills it
 * later from a subscription. setSubscription turns the model's JSON values into label text and
 * starts the icon's load, so it can be called again to show another subscription in the same
 * views.
 */
#include "app/message/views/WyxSubscribeInfoTableHeaderView.h"

#include "app/message/model/WyxSubscribeImageURL.h"
#include "app/message/model/WyxSubscription.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

// Both labels start at 82, which is 13 points right of the icon's edge (10 + 59 = 69), and end 10
// points before the right edge: a frame 320 wide gives labels of 228.
WyxSubscribeInfoTableHeaderView::WyxSubscribeInfoTableHeaderView(const Rect& frame) : View(frame) {
    iconImageView_ = std::make_shared<platform::ImageView>(Rect(10, 13, 59, 59));
    iconImageView_->setBackgroundColor(platform::Color::lightGrayColor());
    nameLabel_ = std::make_shared<platform::Label>(Rect(82, 25, frame.width() - 92, 20));
    nameLabel_->setFont(platform::Font::systemFontOfSize(16));
    createrLabel_ = std::make_shared<platform::Label>(Rect(82, 50, frame.width() - 92, 17));
    createrLabel_->setFont(platform::Font::systemFontOfSize(14));
    createrLabel_->setTextColor(platform::Color::grayColor());
    addSubview(iconImageView_);
    addSubview(nameLabel_);
    addSubview(createrLabel_);
}

void WyxSubscribeInfoTableHeaderView::setSubscription(
    std::shared_ptr<WyxSubscription> subscription) {
    subscription_ = std::move(subscription);
    // A null subscription is still stored, but the labels and icon keep what they showed before.
    if (!subscription_) return;
    nameLabel_->setText(platform::Json::text(subscription_->subscribeName()).value_or(""));
    // Without a readable creator the label shows the prefix alone.
    createrLabel_->setText("创建人：" +
                           platform::Json::text(subscription_->userCreated()).value_or(""));
    // The filter sits on the shared manager, so clearing it reaches beyond this view. It is
    // cleared before the load starts so that no filter set earlier shapes this icon's cache key.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(
        *iconImageView_,
        WyxSubscribeImageURL::imageUrl(subscription_->subscribeIcon(),
                                       WyxSubscribeImageURL::kIconSuffix),
        platform::Image::imageNamed("Subscribe_list"));
}
