#include "app/message/cells/WyxSubscribeCommentCell.h"

#include <cmath>

#include "app/community/model/KibTopic.h"
#include "app/composer/emoji/UILabel_RendeEmojiString.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

using platform::Rect;

namespace {

constexpr double kSubscribeCommentCellSide = 15;
constexpr double kHeadHeight = 40;
constexpr double kContentFont = 15;

std::shared_ptr<platform::Label> subscribeCommentCellLabel(double size, platform::Color color) {
    auto part = std::make_shared<platform::Label>();
    part->setFont(platform::Font::systemFontOfSize(size));
    part->setTextColor(color);
    return part;
}

std::string contentOf(const KibTopic& topic) {
    return platform::Json::text(topic.content()).value_or("");
}

}  // namespace

WyxSubscribeCommentCell::WyxSubscribeCommentCell(platform::TableViewCellStyle style,
                                                 std::string reuseIdentifier)
    : TableViewCell(style, std::move(reuseIdentifier)) {
    nameLabel_ = subscribeCommentCellLabel(14, platform::Color::darkGrayColor());
    floorLbael_ = subscribeCommentCellLabel(12, platform::Color::grayColor());
    timeLabel_ = subscribeCommentCellLabel(12, platform::Color::grayColor());
    contentLabel_ = subscribeCommentCellLabel(kContentFont, platform::Color::blackColor());
    contentLabel_->setNumberOfLines(0);
    for (const auto& part : {nameLabel_, floorLbael_, timeLabel_, contentLabel_}) {
        contentView()->addSubview(part);
    }
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

std::string WyxSubscribeCommentCell::floorText(long row) {
    return std::to_string(row + 1) + "楼";
}

double WyxSubscribeCommentCell::heightFor(const KibTopic& topic, double width) {
    const auto size = platform::TextMeasurer::sizeOfText(
        contentOf(topic), platform::Font::systemFontOfSize(kContentFont),
        {std::max(width - 2 * kSubscribeCommentCellSide, 1.0), 0});
    return kHeadHeight + std::ceil(size.height) + kSubscribeCommentCellSide;
}

void WyxSubscribeCommentCell::setTopic(std::shared_ptr<KibTopic> topic) {
    topic_ = std::move(topic);
    if (!topic_) return;
    timeLabel_->setText(Utility::sharedInstence()->dateStringWithNumber(topic_->createdTime()));
    nameLabel_->setText(
        topic_->creator() ? platform::Json::text(topic_->creator()->name()).value_or("") : "");
    UILabel_RendeEmojiString::renderString(*contentLabel_, contentOf(*topic_));
    setNeedsLayout();
}

void WyxSubscribeCommentCell::setIndexPath(platform::IndexPath path) {
    floorLbael_->setText(floorText(path.row));
}

void WyxSubscribeCommentCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    nameLabel_->setFrame(Rect(kSubscribeCommentCellSide, 10, bounds.width() * 0.4, 20));
    timeLabel_->setFrame(Rect(bounds.width() * 0.45, 10, bounds.width() * 0.3, 20));
    floorLbael_->setFrame(Rect(bounds.width() - kSubscribeCommentCellSide - 50, 10, 50, 20));
    floorLbael_->setTextAlignment(platform::TextAlignment::Right);
    contentLabel_->setFrame(
        Rect(kSubscribeCommentCellSide, kHeadHeight, bounds.width() - 2 * kSubscribeCommentCellSide,
             std::max(bounds.height() - kHeadHeight - kSubscribeCommentCellSide, 0.0)));
}
