#include "app/message/cells/KibChatMessageCell.h"

#include <algorithm>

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

constexpr double kFontSize = 15;

platform::Size measured(const std::string& text, platform::Size box) {
    return platform::TextMeasurer::sizeOfText(text, platform::Font::systemFontOfSize(kFontSize),
                                              box, platform::LineBreakMode::ByCharWrapping);
}

}  // namespace

KibChatMessageCell::KibChatMessageCell(platform::TableViewCellStyle style,
                                       std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(platform::Color::clearColor());
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    timeLabel_ = std::make_shared<platform::Label>(Rect(0, 10, 0, 0));
    timeLabel_->setFont(platform::Font::systemFontOfSize(13));
    timeLabel_->setTextColor(platform::Color::whiteColor());
    timeLabel_->setBackgroundColor(platform::Color::grayColor());
    timeLabel_->setTextAlignment(platform::TextAlignment::Center);
    timeLabel_->layer().setCornerRadius(5);
    timeLabel_->layer().setMasksToBounds(true);
    iconImageView_ = std::make_shared<platform::ImageView>(Rect(10, 0, 40, 40));
    iconImageView_->layer().setCornerRadius(20);
    iconImageView_->layer().setMasksToBounds(true);
    backgroundImageView_ = std::make_shared<platform::ImageView>(Rect(60, 0, 40, 40));
    if (auto bubble = platform::Image::imageNamed("chat_talk_bg_other")) {
        backgroundImageView_->setImage(bubble->stretchableImageWithLeftCapWidth(20, 18));
    }
    contentLabel_ = std::make_shared<platform::Label>(Rect(70, 0, 0, 0));
    contentLabel_->setFont(platform::Font::systemFontOfSize(kFontSize));
    contentLabel_->setLineBreakMode(platform::LineBreakMode::ByCharWrapping);
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setBackgroundColor(platform::Color::clearColor());
    for (const auto& part : {std::static_pointer_cast<platform::View>(timeLabel_),
                             std::static_pointer_cast<platform::View>(iconImageView_),
                             std::static_pointer_cast<platform::View>(backgroundImageView_),
                             std::static_pointer_cast<platform::View>(contentLabel_)}) {
        contentView()->addSubview(part);
    }
}

platform::Size KibChatMessageCell::contentSize(const std::string& content) {
    return measured(content, {200, 1000});
}

double KibChatMessageCell::bubbleHeight(const std::string& content) {
    return std::max(contentSize(content).height + 10, 40.0);
}

double KibChatMessageCell::rowHeight(const std::string& content) {
    return bubbleHeight(content) + 40 + 10;
}

void KibChatMessageCell::setMessage(const KibMessageCustom& message) {
    contentLabel_->setText(platform::Json::text(message.content()).value_or(""));
    // The avatar's whole address is its key.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(nullptr);
    const auto extend = message.extend();
    const std::string avatar =
        extend ? platform::Json::text(extend->userUrl()).value_or("") : std::string();
    platform::ImageView_WebCache::setImageWithURL(*iconImageView_, avatar,
                                                  platform::Image::imageNamed(kAvatarPlaceholder));
    timeLabel_->setText(platform::Json::number(message.time())
                            ? Utility::sharedInstence()->dateStringWithNumber(message.time())
                            : "");
    setNeedsLayout();
}

void KibChatMessageCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    const auto content = contentSize(contentLabel_->text());
    const auto time = measured(timeLabel_->text(), {200, 15});
    timeLabel_->setFrame(Rect(160 - time.width / 2, 10, time.width, time.height));
    const double top = timeLabel_->frame().maxY() + 10;
    iconImageView_->setFrame(Rect(10, top, 40, 40));
    backgroundImageView_->setFrame(
        Rect(60, top, content.width + 20, std::max(content.height + 10, 40.0)));
    contentLabel_->setFrame(Rect(70, top + 5, content.width, content.height));
}
