#include "app/community/board/KibReviewCell.h"

#include "app/community/board/CellCooker.h"
#include "app/community/board/KibTopicCell.h"
#include "app/community/model/KibReview.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/composer/richtext/JixTextImageView.h"
#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kTextLeft = 60;
constexpr double kTextTop = 35;
constexpr double kWidth = CellCooker::kReviewTextWidth;

std::string reviewCellTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

std::shared_ptr<platform::Label> label(const platform::Rect& frame, double size, double white) {
    auto made = std::make_shared<platform::Label>(frame);
    made->setFont(platform::Font::systemFontOfSize(size));
    made->setTextColor(platform::Color::colorWithWhite(white));
    made->setBackgroundColor(platform::Color::whiteColor());
    return made;
}

}  // namespace

KibReviewCell::KibReviewCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)),
      headIcon_(std::make_shared<KibHeadIcon>(platform::Rect{10, 10, 36, 36})),
      nameLabel_(label({56, 10, 100, 18}, 15, 0.196)),
      attachmentsView_(std::make_shared<KibAttachmentsView>(platform::Rect{0, 0, kWidth, 0})) {
    setBackgroundColor(platform::Color::whiteColor());
    const auto size = bounds().size;
    cardView_ = std::make_shared<platform::View>(platform::Rect{0, 0, size.width, size.height});
    cardView_->setBackgroundColor(platform::Color::whiteColor());
    line_ = std::make_shared<platform::View>(platform::Rect{60, 0, size.width - 60, 0.5});
    line_->setBackgroundColor(platform::Color::colorWithWhite(0.878));
    timeLabel_ = label({size.width - 100 - 10, 10, 100, 18}, 13, 0.467);
    timeLabel_->setTextAlignment(platform::TextAlignment::Right);
    headIcon_->setDelegate(platform::WeakRef<KibHeadIconDelegate>(this));
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             line_, headIcon_, nameLabel_, timeLabel_, attachmentsView_})
        cardView_->addSubview(view);
    contentView()->addSubview(cardView_);
}

void KibReviewCell::setReview(const std::shared_ptr<KibReview>& review, platform::IndexPath path,
                              platform::WeakRef<KibReviewCellDelegate> delegate) {
    delegate_ = std::move(delegate);
    indexPath_ = path;
    line_->setHidden(path.row == 0);
    if (!review) return;
    const auto& creator = review->creator();
    headIcon_->setIconUrl(creator ? reviewCellTextOf(creator->iconUrl()) : "");
    nameLabel_->setText(creator ? reviewCellTextOf(creator->name()) : "");
    if (textView_) textView_->removeFromSuperview();
    textView_ = JixTextImageGenerator::sharedGenerator()->generateTextImageViewWithFrame(
        {0, 0, kWidth, 0}, reviewCellTextOf(review->content()),
        platform::Color::colorWithWhite(0.196), CellCooker::kFontSize);
    if (textView_) contentView()->addSubview(textView_);
    timeLabel_->setText(KibTopicCell::timeText(review->createdTime()));
    const auto& attachment = review->attachment();
    attachmentsView_->setHidden(!attachment);
    if (attachment)
        attachmentsView_->setAttachments({attachment},
                                         platform::WeakRef<KibAttachmentsViewDelegate>(this));
    setNeedsLayout();
}

void KibReviewCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    const auto size = bounds().size;
    cardView_->setFrame({0, 0, size.width, size.height});
    line_->setFrame({60, 0, size.width - 60, 0.5});
    timeLabel_->setFrame({size.width - 100 - 10, 10, 100, 18});
    const double t = textView_ ? textView_->frame().height() : 0;
    if (textView_) textView_->setFrame({kTextLeft, kTextTop, kWidth, t});
    if (!attachmentsView_->isHidden()) {
        const auto& block = attachmentsView_->frame();
        attachmentsView_->setFrame({kTextLeft, kTextTop + t, block.width(), block.height()});
    }
}

bool KibReviewCell::answers(KibReviewCellDelegate::Operation operation) const {
    auto owner = delegate_.lock();
    return owner && owner->respondsTo(operation);
}

void KibReviewCell::attachmentsViewClickedAtIndex(long long index) {
    if (answers(KibReviewCellDelegate::Operation::ClickedAttachment))
        delegate_.lock()->reviewCellClickedAttachmentAtIndex(index, indexPath_);
}

void KibReviewCell::headIconClicked() {
    if (answers(KibReviewCellDelegate::Operation::HeadIcon))
        delegate_.lock()->reviewCellHeadIconClickedAtIndexPath(indexPath_);
}
