#include "app/message/cells/KibAnnounceTopicCell.h"

#include "app/composer/richtext/JixTextImageGenerator.h"
#include "platform/foundation/Utf16.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

using platform::Rect;

namespace {
constexpr double kInset = 10;
constexpr double kTextTop = 50;
constexpr double kRowExtra = 50 + 22;
}  // namespace

KibAnnounceTopicCell::KibAnnounceTopicCell(platform::TableViewCellStyle style,
                                           std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)) {
    setBackgroundColor(platform::Color::clearColor());
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
    bodyView_ = std::make_shared<platform::ImageView>(Rect(kInset, kInset, 300, 100));
    if (auto card = platform::Image::imageNamed("list_great_normal")) {
        bodyView_->setImage(card->stretchableImageWithLeftCapWidth(10, 10));
    }
    bodyView_->setUserInteractionEnabled(true);
    nameLabel_ = std::make_shared<platform::Label>(Rect(10, 10, 200, 18));
    nameLabel_->setFont(platform::Font::systemFontOfSize(15));
    timeLabel_ = std::make_shared<platform::Label>(Rect(10, 28, 200, 18));
    timeLabel_->setFont(platform::Font::systemFontOfSize(13));
    timeLabel_->setTextColor(platform::Color::grayColor());
    bodyView_->addSubview(nameLabel_);
    bodyView_->addSubview(timeLabel_);
    contentView()->addSubview(bodyView_);
}

std::string KibAnnounceTopicCell::shownContent(std::string_view content) {
    if (platform::Utf16::length(content) <= kShownUnits) return std::string(content);
    return platform::Utf16::prefix(content, kShownUnits) + "...";
}

double KibAnnounceTopicCell::heightForContent(std::string_view content) {
    return JixTextImageGenerator::sharedGenerator()->heightForContent(content, kFontSize,
                                                                      kTextWidth) +
           kRowExtra;
}

void KibAnnounceTopicCell::setTopicName(const std::string& name, const std::string& content,
                                        const std::string& time, bool) {
    nameLabel_->setText(name);
    timeLabel_->setText(time);
    timeLabel_->setHidden(time.empty());
    if (textView_) textView_->removeFromSuperview();
    textView_ = JixTextImageGenerator::sharedGenerator()->generateTextImageViewWithFrame(
        Rect(10, 0, kTextWidth, 0), shownContent(content), platform::Color::colorWithWhite(0.196),
        kFontSize);
    if (!textView_) return;
    const auto frame = textView_->frame();
    textView_->setFrame(Rect(10, kTextTop, frame.width(), frame.height()));
    bodyView_->addSubview(textView_);
    setNeedsLayout();
}

void KibAnnounceTopicCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    const auto bounds = contentView()->bounds();
    bodyView_->setFrame(
        Rect(kInset, kInset, bounds.width() - 2 * kInset, bounds.height() - kInset));
}
