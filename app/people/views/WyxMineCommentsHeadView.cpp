/*
 * Lays out a comment's head from a round picture and two labels, and fills it through two
 * independent setters. The constructor creates the parts and shows the placeholder picture.
 * setUser() then starts the picture load and sets the name, while setCreateTime() formats the
 * time; either may be called first or repeated when the view is reused.
 */
#include "app/people/views/WyxMineCommentsHeadView.h"

#include "app/gateway/model/KibUser.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

// The labels start at 70 and leave 15 free on the right, hence the 85: a frame 320 wide gives
// labels 235 wide, ending at 305.
WyxMineCommentsHeadView::WyxMineCommentsHeadView(const Rect& frame)
    : View(frame),
      avatarView_(std::make_shared<platform::ImageView>(Rect(15, 15, 40, 40))),
      nameLabel_(std::make_shared<platform::Label>(Rect(70, 15, frame.width() - 85, 17))),
      timeLabel_(std::make_shared<platform::Label>(Rect(70, 40, frame.width() - 85, 14))) {
    avatarView_->setImage(platform::Image::imageNamed(kPlaceholder));
    // Half of the 40-point side, which makes the square a circle; the clipping below is needed to
    // cut the picture to that shape.
    avatarView_->layer().setCornerRadius(20);
    avatarView_->setClipsToBounds(true);
    nameLabel_->setFont(platform::Font::systemFontOfSize(14));
    nameLabel_->setBackgroundColor(platform::Color::whiteColor());
    nameLabel_->setTextColor(platform::Color::colorWithWhite(0.024));
    nameLabel_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    timeLabel_->setFont(platform::Font::systemFontOfSize(11));
    timeLabel_->setTextColor(platform::Color::colorWithWhite(0.467));
    timeLabel_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    for (const auto& part :
         std::vector<std::shared_ptr<platform::View>>{avatarView_, nameLabel_, timeLabel_})
        addSubview(part);
}

void WyxMineCommentsHeadView::setUser(std::shared_ptr<KibUser> user) {
    user_ = std::move(user);
    // The filter belongs to the shared manager, so clearing it here also affects image loads
    // started elsewhere.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    platform::ImageView_WebCache::setImageWithURL(*avatarView_,
                                                  UserDefault::sharedUser()->iconUrl().value_or(""),
                                                  platform::Image::imageNamed(kPlaceholder));
    // A null user or a name without text empties the label, so a reused view does not keep the
    // previous name.
    nameLabel_->setText(user_ ? platform::Json::text(user_->name()).value_or("") : "");
}

void WyxMineCommentsHeadView::setCreateTime(const nlohmann::json& createTime) {
    // The raw value is kept even when it cannot be shown, so createTime() returns just what was
    // passed in.
    createTime_ = createTime;
    // A number inside a string does not count as a number here and leaves the label empty.
    const auto milliseconds =
        createTime.is_number() ? platform::Json::integer(createTime) : std::nullopt;
    // The formatter takes seconds. The integer division drops the rest: 1500000000999 becomes
    // 1500000000.
    timeLabel_->setText(milliseconds ? Utility::sharedInstence()->dateFormatter1()->stringFromDate(
                                           static_cast<double>(*milliseconds / 1000))
                                     : "");
}
