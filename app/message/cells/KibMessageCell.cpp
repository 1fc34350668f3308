#include "app/message/cells/KibMessageCell.h"

#include <algorithm>

#include "app/gateway/KibHTTPEngine.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/WebImageManager.h"

using platform::Rect;

namespace {

std::shared_ptr<platform::Label> label(const Rect& frame, double size) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFontOfSize(size));
    return made;
}

}  // namespace

KibMessageCell::KibMessageCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(platform::Color::clearColor());
    iconImgView_ = std::make_shared<platform::ImageView>(Rect(10, 10, 35, 35));
    unreadLabel_ = label(Rect(40, 5, kUnreadSide, kUnreadSide), 13);
    unreadLabel_->setBackgroundColor(platform::Color::redColor());
    unreadLabel_->layer().setCornerRadius(7);
    unreadLabel_->layer().setMasksToBounds(true);
    unreadLabel_->setTextColor(platform::Color::whiteColor());
    unreadLabel_->setTextAlignment(platform::TextAlignment::Center);
    nameLabel_ = label(Rect(55, 5, 170, 27), 15);
    nameLabel_->setTextColor(platform::Color::colorWithWhite(0.196, 1));
    contentLabel_ = label(Rect(55, 27, 250, 27), 13);
    contentLabel_->setTextColor(platform::Color::colorWithWhite(0.467, 1));
    timeLabel_ = label(Rect(230, 0, 80, 27), 13);
    timeLabel_->setTextAlignment(platform::TextAlignment::Right);
    for (const auto& part : {std::static_pointer_cast<platform::View>(iconImgView_),
                             std::static_pointer_cast<platform::View>(nameLabel_),
                             std::static_pointer_cast<platform::View>(contentLabel_),
                             std::static_pointer_cast<platform::View>(timeLabel_),
                             std::static_pointer_cast<platform::View>(unreadLabel_)}) {
        contentView()->addSubview(part);
    }
}

void KibMessageCell::setMessage_withUnreadNum(const KibMessageCustom& message,
                                              const std::optional<std::string>& unreadNum) {
    const long long count = unreadNum ? std::atoll(unreadNum->c_str()) : 0;
    if (count < 1) {
        unreadLabel_->setHidden(true);
    } else {
        setUnreadedNum(unreadNum);
    }
    const auto extend = message.extend();
    const std::string id =
        extend ? platform::Json::text(extend->trainIcon()).value_or("") : std::string();
    const auto frame = iconImgView_->frame();
    const std::string resolution = Utility::resolutionWithWidth(frame.width(), frame.height());
    const std::string key = id + resolution;
    platform::WebImageManager::sharedManager().setCacheKeyFilter(
        [key](const std::string&) { return key; });
    const auto url = KibHTTPEngine::sharedEngine()->imageUrlWithResourceId(id, resolution);
    platform::ImageView_WebCache::setImageWithURL(*iconImgView_, url.value_or(""),
                                                  platform::Image::imageNamed(kPlaceholder));
    nameLabel_->setText(platform::Json::text(message.title()).value_or(""));
    contentLabel_->setText(platform::Json::text(message.content()).value_or(""));
    timeLabel_->setText(platform::Json::number(message.time())
                            ? Utility::sharedInstence()->dateStringWithNumber(message.time())
                            : "");
}

void KibMessageCell::setUnreadedNum(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        unreadLabel_->setHidden(true);
        return;
    }
    unreadLabel_->setText(*text);
    unreadLabel_->setHidden(false);
    const auto size = platform::TextMeasurer::sizeOfText(*text, unreadLabel_->font(), {100, 100});
    auto frame = unreadLabel_->frame();
    unreadLabel_->setFrame(
        Rect(frame.minX(), frame.minY(), std::max(size.width + 6, kUnreadSide), frame.height()));
}

void KibMessageCell::setHighlighted(bool highlighted, bool animated) {
    TableViewCell::setHighlighted(highlighted, animated);
    if (highlighted) unreadLabel_->setBackgroundColor(platform::Color::redColor());
}
