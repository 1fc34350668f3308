/*
 * Fills and lays out one topic row and forwards taps on it. Both public fills follow the same
 * path: fillCommon stores the topic and its position, replaceTextView swaps in newly generated
 * text, and fillRest reads the stored topic for the remaining parts and requests layout.
 * layoutSubviews then stacks title, text, attachments and social bar from top to bottom, giving no
 * space to absent parts. Tap handlers ask the delegate whether it supports an operation before
 * calling it with the stored index path.
 */
#include "app/community/cells/ZoneTopicCell.h"

#include "app/community/cells/ZoneCellCooker.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/views/ZoneDeleteLabel.h"
#include "app/community/views/ZoneHeadIcon.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/composer/richtext/JixTextImageView.h"
#include "app/gateway/model/KibUser.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/LiteralMatcher.h"
#include "platform/ui/TextMeasurer.h"

namespace {

// The strip left free under the white body, where the cell's own background shows between rows.
constexpr double kBodyGap = 10;
constexpr double kTextWidth = ZoneCellCooker::kTextWidth;

std::string topicCellTextOf(const nlohmann::json& value) {
    return platform::Json::text(value).value_or("");
}

// A topic without a creator gives an empty name, which also clears the name of the row's previous
// topic.
std::string nameOf(const ZoneTopic& topic) {
    return topic.creator() ? topicCellTextOf(topic.creator()->name()) : "";
}

}  // namespace

ZoneTopicCell::ZoneTopicCell(platform::TableViewCellStyle style, std::string reuseIdentifier)
    : TemplateCell(style, std::move(reuseIdentifier)),
      bodyView_(std::make_shared<platform::View>(platform::Rect{0, 0, 320, 100})),
      headIcon_(std::make_shared<ZoneHeadIcon>(platform::Rect{10, 10, 36, 36})),
      nameLabel_(std::make_shared<platform::Label>(platform::Rect{56, 10, 200, 18})),
      timeLabel_(std::make_shared<platform::Label>(platform::Rect{56, 28, 100, 18})),
      delLabel_(std::make_shared<ZoneDeleteLabel>(platform::Rect{272, 28, 40, 18})),
      titleLabel_(std::make_shared<platform::Label>(platform::Rect{10, kTitleTop, 300, 0})),
      attachmentsView_(std::make_shared<ZoneAttachmentsView>(platform::Rect{10, 0, 300, 0})),
      footerView_(std::make_shared<KibSocialView>(platform::Rect{10, 0, 300, 34}, 1, nullptr)) {
    setBackgroundColor(platform::Color::colorWithRed(0.937, 0.937, 0.957));
    // Clear, so that the cell's background can be seen in the gap below the body.
    contentView()->setBackgroundColor(platform::Color::clearColor());
    bodyView_->setBackgroundColor(platform::Color::whiteColor());
    contentView()->addSubview(bodyView_);
    headIcon_->setDelegate(platform::WeakRef<KibHeadIconDelegate>(this));
    nameLabel_->setFont(platform::Font::systemFontOfSize(14));
    timeLabel_->setFont(platform::Font::systemFontOfSize(11));
    timeLabel_->setTextColor(platform::Color::grayColor());
    delLabel_->setText(kDeleteText);
    delLabel_->setTextAlignment(platform::TextAlignment::Right);
    // Weak, because the cell owns the label that keeps this callback; a strong capture would be a
    // cycle.
    delLabel_->setTapped([weak = platform::WeakRef<ZoneTopicCell>(this)] {
        if (auto cell = weak.lock()) cell->deleteButtonClicked();
    });
    titleLabel_->setFont(platform::Font::systemFontOfSize(ZoneCellCooker::kTitleFontSize));
    titleLabel_->setNumberOfLines(2);
    footerView_->setDelegate(platform::WeakRef<KibSocialViewDelegate>(this));
    for (const auto& view :
         std::vector<std::shared_ptr<platform::View>>{headIcon_, nameLabel_, timeLabel_, delLabel_,
                                                      titleLabel_, attachmentsView_, footerView_})
        bodyView_->addSubview(view);
}

// Integer division turns milliseconds into whole seconds, so 1500 gives 1 and the fraction is
// lost. A value that isn't an integer is formatted as time 0 rather than left blank.
std::string ZoneTopicCell::timeText(const nlohmann::json& createdTime) {
    const auto millis = platform::Json::integer(createdTime).value_or(0);
    return Utility::sharedInstence()->dateFormatter1()->stringFromDate(
        static_cast<double>(millis / 1000));
}

platform::Color ZoneTopicCell::highlightColor() {
    return platform::Color::colorWithRed(0.091, 0.856, 0.114);
}

platform::AttributedString ZoneTopicCell::highlightString(const std::string& text,
                                                          const std::string& pattern) {
    platform::AttributedString marked(text);
    // An empty search marks nothing and doesn't reach the matcher.
    if (pattern.empty()) return marked;
    platform::TextAttributes green;
    green.foregroundColor = highlightColor();
    for (const auto& match : platform::LiteralMatcher({pattern}).matchesInString(text))
        marked.addAttributes(green, match.range);
    return marked;
}

// The topic must not be null; both fills check that first. Storing it here matters beyond the
// labels, as fillRest and layoutSubviews work from topic_.
void ZoneTopicCell::fillCommon(const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path) {
    indexPath_ = path;
    topic_ = topic;
    headIcon_->setIconUrl(topic->creator() ? topicCellTextOf(topic->creator()->iconUrl()) : "");
    nameLabel_->setText(nameOf(*topic));
    titleLabel_->setText(topicCellTextOf(topic->topicTitle()));
}

// Takes the old view out of its parent before dropping the pointer, so a reused cell doesn't show
// two texts. A null view is allowed and leaves the row without text, which layoutSubviews tests
// for.
void ZoneTopicCell::replaceTextView(std::shared_ptr<JixTextImageView> view,
                                    platform::View& parent) {
    if (textView_) textView_->removeFromSuperview();
    textView_ = std::move(view);
    if (textView_) parent.addSubview(textView_);
}

// Must come after fillCommon, as it reads topic_ without a null check. It belongs at the end of a
// fill because its layout request has to cover the new text and attachments.
void ZoneTopicCell::fillRest() {
    timeLabel_->setText(timeText(topic_->createdTime()));
    delLabel_->setHidden(!platform::Json::boolean(topic_->canDelete()).value_or(false));
    const auto& attachments = topic_->attachments();
    // A missing list and an empty one are treated alike: the block is hidden and layout gives it
    // no space.
    const bool any = attachments && !attachments->empty();
    attachmentsView_->setHidden(!any);
    if (any)
        attachmentsView_->setAttachments(*attachments,
                                         platform::WeakRef<ZoneAttachmentsViewDelegate>(this));
    footerView_->setIsPraised(platform::Json::boolean(topic_->voted()).value_or(false));
    footerView_->setPraiseCount(topic_->voteCount());
    footerView_->setCommentCount(topic_->reviewCount());
    footerView_->setIsCollected(platform::Json::boolean(topic_->collected()).value_or(false));
    footerView_->setCollectCount(topic_->collectCount());
    setNeedsLayout();
}

void ZoneTopicCell::setTopic(const std::shared_ptr<ZoneTopic>& topic, platform::IndexPath path,
                             bool showPart) {
    // A null topic leaves the row exactly as it was, including its stored path.
    if (!topic) return;
    fillCommon(topic, path);
    // The text is cut before the view is generated, so the height that layout later reads belongs
    // to the shortened text.
    const auto text = ZoneCellCooker::partOfContent(topicCellTextOf(topic->content()), showPart);
    replaceTextView(JixTextImageGenerator::sharedGenerator()->generateTextImageViewWithFrame(
                        {0, 0, kTextWidth, 0}, text, platform::Color::colorWithWhite(0.467),
                        ZoneCellCooker::kTextFontSize),
                    *bodyView_);
    fillRest();
}

void ZoneTopicCell::setTopic_searchText(const std::shared_ptr<ZoneTopic>& topic,
                                        platform::IndexPath path, bool showPart,
                                        const std::string& searchText) {
    if (!topic) return;
    fillCommon(topic, path);
    // Replaces the plain name fillCommon has just set, so it has to come after that call.
    nameLabel_->setAttributedText(highlightString(nameOf(*topic), searchText));
    const auto text = ZoneCellCooker::partOfContent(topicCellTextOf(topic->content()), showPart);
    // Here the text view goes into the content view and not into bodyView_. Its frame still lines
    // up because layout puts bodyView_ at 0, 0, so both parents share the same coordinates; added
    // after the body, it lies above it.
    replaceTextView(JixTextImageGenerator::sharedGenerator()
                        ->generateTextImageViewWithFrame_hightlightSubString(
                            {0, 0, kTextWidth, 0}, text, platform::Color::colorWithWhite(0.467),
                            ZoneCellCooker::kTextFontSize, searchText, highlightColor()),
                    *contentView());
    fillRest();
}

void ZoneTopicCell::layoutSubviews() {
    TemplateCell::layoutSubviews();
    const double width = bounds().width();
    // The clamp keeps the height from going negative when the row is shorter than the gap.
    bodyView_->setFrame({0, 0, width, std::max(0.0, bounds().height() - kBodyGap)});
    const auto timeSize =
        platform::TextMeasurer::sizeOfText(timeLabel_->text(), timeLabel_->font());
    // Only the size of the time label follows its text. Its origin stays as it was, and the delete
    // label takes its top from it.
    const auto timeOrigin = timeLabel_->frame().origin;
    timeLabel_->setFrame({timeOrigin.x, timeOrigin.y, timeSize.width, timeSize.height});
    delLabel_->setFrame({width - 8 - 40, timeOrigin.y, 40, timeSize.height});
    // Before the first fill there is no topic, so a null title is measured instead.
    const double t = ZoneCellCooker::titleHeight(topic_ ? topic_->topicTitle() : nullptr);
    titleLabel_->setFrame({10, kTitleTop, ZoneCellCooker::titleWidth(), t});
    // A title 20 high puts the text at 60 + 20 + 5 = 85; without a title the text moves up to 60.
    // With a text 40 high and attachments 100 high, bottom then goes to 135 and 245, where the
    // social bar starts.
    double y = t > 0 ? kTitleTop + t + 5 : kTitleTop;
    double bottom = y;
    if (textView_) {
        const double h = textView_->frame().height();
        textView_->setFrame({10, y, kTextWidth, h});
        // A text view of zero height adds no gap, so the next part doesn't move down for nothing.
        bottom = y + h + (h > 0 ? 10 : 0);
    }
    if (!attachmentsView_->isHidden()) {
        const auto& block = attachmentsView_->frame();
        attachmentsView_->setFrame({10, bottom, block.width(), block.height()});
        bottom += block.height() + 10;
    }
    contentBottom_ = bottom;
    footerView_->setFrame({10, bottom, kTextWidth, 33});
}

// False when the delegate has gone as well as when it declines, so callers need only this one
// test.
bool ZoneTopicCell::delegateAnswers(ZoneTopicCellDelegate::Operation operation) const {
    auto owner = delegate_.lock();
    return owner && owner->respondsTo(operation);
}

void ZoneTopicCell::deleteButtonClicked() {
    // Plays even when the delegate doesn't handle deleting.
    delLabel_->zoomAnimation();
    if (delegateAnswers(ZoneTopicCellDelegate::Operation::Delete))
        delegate_.lock()->topicCellDeleteButtonClickedAtIndexPath(indexPath_);
}

void ZoneTopicCell::headIconClicked() {
    if (delegateAnswers(ZoneTopicCellDelegate::Operation::HeadIcon))
        delegate_.lock()->topicCellHeadIconClickedAtIndexPath(indexPath_);
}

void ZoneTopicCell::attachmentsViewClickedAtIndex(long long index) {
    if (delegateAnswers(ZoneTopicCellDelegate::Operation::ClickedAttachment))
        delegate_.lock()->topicCellClickedAttachmentAtIndex(index, indexPath_);
}

// The position in the social bar picks the action: 0 praises, 1 starts a review, 2 collects, and
// other indexes are ignored. The owner is locked once and held, so it stays alive during the
// callback.
void ZoneTopicCell::socialViewClickedAtIndex(long long index) {
    using Op = ZoneTopicCellDelegate::Operation;
    auto owner = delegate_.lock();
    if (!owner) return;
    if (index == 0 && owner->respondsTo(Op::Praise))
        owner->topicCellPraiseTopicAtIndexPath(indexPath_);
    if (index == 1 && owner->respondsTo(Op::CreateReview))
        owner->topicCellCreateReviewAtIndexPath(indexPath_);
    if (index == 2 && owner->respondsTo(Op::Collect))
        owner->topicCellCollectTopicAtIndexPah(indexPath_);
}
