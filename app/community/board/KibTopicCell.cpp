#include "app/community/board/KibTopicCell.h"

#include <algorithm>

#include "app/community/board/CellCooker.h"
#include "app/community/model/KibTopic.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/composer/richtext/JixTextImageView.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kBarHeight = 33;
constexpr double kTopicCellWidth = CellCooker::kTopicTextWidth;

std::string topicCellTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

platform::Color pageColor() {
    return platform::Color::colorWithRed(0.937, 0.937, 0.957);
}

std::shared_ptr<platform::Label> topicCellLabel(const platform::Rect& frame, double size,
                                                double white) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFontOfSize(size));
    made->setTextColor(platform::Color::colorWithWhite(white));
    made->setBackgroundColor(platform::Color::whiteColor());
    return made;
}

}  // namespace

KibTopicCell::KibTopicCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)),
      headIcon_(std::make_shared<KibHeadIcon>(platform::Rect{10, 10, 36, 36})),
      nameLabel_(topicCellLabel({56, 10, 200, 18}, 15, 0.196)),
      timeLabel_(topicCellLabel({56, 28, 200, 18}, 13, 0.467)),
      attachmentsView_(
          std::make_shared<KibAttachmentsView>(platform::Rect{0, 0, kTopicCellWidth, 0})),
      footerView_(std::make_shared<KibSocialView>(platform::Rect{0, 0, kTopicCellWidth, kBarHeight},
                                                  0,
                                                  platform::WeakRef<KibSocialViewDelegate>(this))) {
    setBackgroundColor(pageColor());
    contentView()->setBackgroundColor(pageColor());
    const auto size = bounds().size;
    cardView_ = std::make_shared<platform::View>(
        platform::Rect{0, 0, size.width, std::max(0.0, size.height - kCardGap)});
    cardView_->setBackgroundColor(platform::Color::whiteColor());
    cardImageView_ = std::make_shared<platform::ImageView>(cardView_->bounds());
    if (auto image = platform::Image::imageNamed(kCardImage))
        cardImageView_->setImage(image->stretchableImageWithLeftCapWidth(10, 10));
    cardView_->addSubview(cardImageView_);
    headIcon_->setDelegate(platform::WeakRef<KibHeadIconDelegate>(this));
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             headIcon_, nameLabel_, timeLabel_, attachmentsView_, footerView_})
        cardView_->addSubview(view);
    contentView()->addSubview(cardView_);
}

std::string KibTopicCell::nameText(const std::shared_ptr<KibUser>& creator) {
    if (!creator) return "";
    const auto name = topicCellTextOf(creator->name());
    const auto role = topicCellTextOf(creator->roleName());
    if (topicCellTextOf(creator->roleId()) == "04" || role.empty()) return name;
    return name + "（" + role + "）";
}

std::string KibTopicCell::timeText(const nlohmann::json& createdTime) {
    const auto millis = platform::Json::integer(createdTime).value_or(0);
    return Utility::sharedInstence()->dateFormatter1()->stringFromDate(
        static_cast<double>(millis / 1000));
}

void KibTopicCell::setTopic(const std::shared_ptr<KibTopic>& topic, platform::IndexPath path,
                            bool showPart) {
    indexPath_ = path;
    if (!topic) return;
    const auto& creator = topic->creator();
    headIcon_->setIconUrl(creator ? topicCellTextOf(creator->iconUrl()) : "");
    nameLabel_->setText(nameText(creator));
    footerView_->setIsPraised(platform::Json::boolean(topic->voted()).value_or(false));
    footerView_->setPraiseCount(topic->voteCount());
    footerView_->setCommentCount(topic->reviewCount());
    if (textView_) textView_->removeFromSuperview();
    textView_ = JixTextImageGenerator::sharedGenerator()->generateTextImageViewWithFrame(
        {0, 0, kTopicCellWidth, 0},
        CellCooker::partOfContent(topicCellTextOf(topic->content()), showPart),
        platform::Color::colorWithWhite(0.196), CellCooker::kFontSize);
    if (textView_) contentView()->addSubview(textView_);
    timeLabel_->setText(timeText(topic->createdTime()));
    const auto& attachments = topic->attachments();
    const bool any = attachments && !attachments->empty();
    attachmentsView_->setHidden(!any);
    if (any)
        attachmentsView_->setAttachments(*attachments,
                                         platform::WeakRef<KibAttachmentsViewDelegate>(this));
    setNeedsLayout();
}

void KibTopicCell::setIsVoted(bool voted) {
    footerView_->setIsPraised(voted);
}

void KibTopicCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    const auto size = bounds().size;
    cardView_->setFrame({0, 0, size.width, std::max(0.0, size.height - kCardGap)});
    cardImageView_->setFrame(cardView_->bounds());
    const double t = textView_ ? textView_->frame().height() : 0;
    if (textView_) textView_->setFrame({10, kTextTop, kTopicCellWidth, t});
    double y = kTextTop + t + (t > 0 ? 10 : 0);
    if (!attachmentsView_->isHidden()) {
        const auto& block = attachmentsView_->frame();
        attachmentsView_->setFrame({10, y, block.width(), block.height()});
        y += block.height() + 10;
    }
    footerView_->setFrame({10, y, kTopicCellWidth, kBarHeight});
}

bool KibTopicCell::answers(KibTopicCellDelegate::Operation operation) const {
    auto owner = delegate_.lock();
    return owner && owner->respondsTo(operation);
}

void KibTopicCell::socialViewClickedAtIndex(long long index) {
    using Op = KibTopicCellDelegate::Operation;
    if (index == 0 && answers(Op::Praise))
        delegate_.lock()->topicCellPraiseTopicAtIndexPath(indexPath_);
    if (index == 1 && answers(Op::CreateReview))
        delegate_.lock()->topicCellCreateReviewAtIndexPath(indexPath_);
    if (index == 2 && answers(Op::Collect))
        delegate_.lock()->topicCellCollectTopicAtIndexPah(indexPath_);
}

void KibTopicCell::attachmentsViewClickedAtIndex(long long index) {
    if (answers(KibTopicCellDelegate::Operation::ClickedAttachment))
        delegate_.lock()->topicCellClickedAttachmentAtIndex(index, indexPath_);
}

void KibTopicCell::headIconClicked() {
    if (answers(KibTopicCellDelegate::Operation::HeadIcon))
        delegate_.lock()->topicCellHeadIconClickedAtIndexPath(indexPath_);
}
