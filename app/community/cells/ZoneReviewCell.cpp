/*
 * Shows one review in a list row and passes taps on it to a delegate. The constructor builds the
 * fixed subviews once; setReview then fills them for each review, replaces the text view and asks
 * for layout. layoutSubviews stacks text, attachment and time downward from y 40, so it relies on
 * the hidden flag and the heights setReview left behind. Taps go out with the index path stored by
 * the last setReview.
 */
#include "app/community/cells/ZoneReviewCell.h"

#include "app/community/cells/ZoneTopicCell.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/views/ZoneDeleteLabel.h"
#include "app/community/views/ZoneHeadIcon.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/composer/richtext/JixTextImageView.h"
#include "app/gateway/model/KibUser.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// A value that yields no text becomes an empty string, so the label calls need no check of their
// own.
std::string reviewCellTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

}  // namespace

ZoneReviewCell::ZoneReviewCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)),
      line_(std::make_shared<platform::View>(platform::Rect{0, 0, 320, 0.5})),
      headIcon_(std::make_shared<ZoneHeadIcon>(platform::Rect{15, 15, 36, 36})),
      nameLabel_(std::make_shared<platform::Label>(platform::Rect{60, 17, 100, 18})),
      floorLabel_(std::make_shared<platform::Label>(platform::Rect{250, 17, 53, 14})),
      attachmentsView_(std::make_shared<ZoneAttachmentsView>(platform::Rect{60, 0, 250, 0})),
      timeLabel_(std::make_shared<platform::Label>(platform::Rect{60, 0, 100, 14})),
      delLabel_(std::make_shared<ZoneDeleteLabel>(platform::Rect{0, 0, 30, 14})) {
    setBackgroundColor(platform::Color::whiteColor());
    line_->setBackgroundColor(platform::Color::colorWithWhite(0.878));
    // The line is made 320 wide, so it has to stretch with wider rows.
    line_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    headIcon_->setDelegate(platform::WeakRef<KibHeadIconDelegate>(this));
    nameLabel_->setFont(platform::Font::systemFontOfSize(14));
    nameLabel_->setTextColor(platform::Color::grayColor());
    floorLabel_->setFont(platform::Font::systemFontOfSize(11));
    floorLabel_->setTextColor(platform::Color::lightGrayColor());
    floorLabel_->setTextAlignment(platform::TextAlignment::Right);
    timeLabel_->setFont(platform::Font::systemFontOfSize(11));
    delLabel_->setText(kDeleteText);
    delLabel_->setFont(platform::Font::systemFontOfSize(11));
    delLabel_->setTextColor(platform::Color::lightGrayColor());
    // The cell owns the label and the label keeps this callback, so the capture is weak: a strong
    // one would form a cycle and neither would be freed.
    delLabel_->setTapped([weak = platform::WeakRef<ZoneReviewCell>(this)] {
        if (auto cell = weak.lock()) cell->deleteLabelClicked();
    });
    for (const auto& view : std::vector<std::shared_ptr<platform::View>>{
             line_, headIcon_, nameLabel_, floorLabel_, attachmentsView_, timeLabel_, delLabel_})
        contentView()->addSubview(view);
}

// Delegate, path and separator are set even for a null review; the rest of the row is then left as
// it was.
void ZoneReviewCell::setReview(const std::shared_ptr<ZoneReview>& review, platform::IndexPath path,
                               platform::WeakRef<ZoneReviewCellDelegate> delegate) {
    delegate_ = std::move(delegate);
    indexPath_ = path;
    // The line lies on the top edge of the row, so the first row goes without it.
    line_->setHidden(path.row == 0);
    if (!review) return;
    // A flag that can't be read as a boolean counts as false and hides the label.
    delLabel_->setHidden(!platform::Json::boolean(review->canDelete()).value_or(false));
    const auto& creator = review->creator();
    headIcon_->setIconUrl(creator ? reviewCellTextOf(creator->iconUrl()) : "");
    nameLabel_->setText(creator ? reviewCellTextOf(creator->name()) : "");
    // A reused cell still shows the text view of its last review; it has to leave the hierarchy
    // before the pointer is replaced, or both texts would be visible.
    if (textView_) textView_->removeFromSuperview();
    textView_ = JixTextImageGenerator::sharedGenerator()->generateTextImageViewWithFrame(
        {0, 0, 250, 0}, reviewCellTextOf(review->content()), platform::Color::colorWithWhite(0.275),
        15);
    if (textView_) contentView()->addSubview(textView_);
    timeLabel_->setText(ZoneTopicCell::timeText(review->createdTime()));
    const auto& attachment = review->attachment();
    // layoutSubviews reads this flag to decide whether the block takes up space.
    attachmentsView_->setHidden(!attachment);
    if (attachment)
        attachmentsView_->setAttachments({attachment},
                                         platform::WeakRef<ZoneAttachmentsViewDelegate>(this));
    // Floors count from one: row 0 shows 1楼.
    floorLabel_->setText(std::to_string(path.row + 1) + "楼");
    setNeedsLayout();
}

void ZoneReviewCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    floorLabel_->setFrame({bounds().width() - 17 - 53, 17, 53, 14});
    // The running bottom edge. With a text 50 high and an attachment 80 high it goes 40, 90, 170,
    // so the time sits at y 180; with neither, the time sits at 50.
    double a = 40;
    if (textView_) {
        textView_->setFrame({60, 40, 250, textView_->frame().height()});
        a += textView_->frame().height();
    }
    if (!attachmentsView_->isHidden()) {
        const auto& block = attachmentsView_->frame();
        attachmentsView_->setFrame({60, a, block.width(), block.height()});
        a += block.height();
    }
    const auto time = platform::TextMeasurer::sizeOfText(timeLabel_->text(), timeLabel_->font());
    timeLabel_->setFrame({60, a + 10, time.width, time.height});
    const auto del = platform::TextMeasurer::sizeOfText(delLabel_->text(), delLabel_->font());
    // The label follows the time by 12 points and is centred on it: beside a time 70 wide and 14
    // high, a label 12 high starts at x 142, one point below the time's top.
    delLabel_->setFrame(
        {60 + time.width + 12, a + 10 + (time.height - del.height) / 2, del.width, del.height});
}

void ZoneReviewCell::headIconClicked() {
    if (auto owner = delegate_.lock()) owner->reviewCellHeadIconClickedAtIndexPath(indexPath_);
}

void ZoneReviewCell::attachmentsViewClickedAtIndex(long long) {
    if (auto owner = delegate_.lock()) owner->reviewCellClickedAttachmentAtIndex(0, indexPath_);
}

void ZoneReviewCell::deleteLabelClicked() {
    delLabel_->zoomAnimation();
    // Holding the locked owner keeps it alive across the question and the call.
    auto owner = delegate_.lock();
    if (owner && owner->respondsToDelete())
        owner->reviewCellDeleteButtonClickedAtIndexPath(indexPath_);
}
