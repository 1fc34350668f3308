/*
 * Draws one comment with its counts and works out its own height. The constructor builds the
 * views, setComment fills them and decides whether the task label shows, and hideTaskLabel lets a
 * page overrule that afterwards. layoutForWidth stacks the avatar row, the optional task label and
 * the text, and returns the height; measuring and layoutSubviews both go through it. A tap on the
 * task label is passed on to taskTapped_ with the comment.
 */
#include "app/course/discussion/WyxClassDetaillDiscussionContentCell.h"

#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/discussion/WyxCommentPraiseBtn.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/framework/controls/WyxInsetsLabel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kClassDetaillDiscussionContentCellTop = 10;
constexpr double kClassDetaillDiscussionContentCellAvatar = 30;
// The label's own left inset of 15 is added to this, so the text starts at 55, in line with the
// name.
constexpr double kTextLeft = 40;
constexpr double kTaskHeight = 20;

}  // namespace

WyxClassDetaillDiscussionContentCell::WyxClassDetaillDiscussionContentCell(
    platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945));
    avatarView_ = std::make_shared<platform::ImageView>(platform::Rect{
        15, kClassDetaillDiscussionContentCellTop, kClassDetaillDiscussionContentCellAvatar,
        kClassDetaillDiscussionContentCellAvatar});
    avatarView_->layer().setCornerRadius(15);
    avatarView_->setClipsToBounds(true);
    nameLabel_ = std::make_shared<platform::Label>(
        platform::Rect{55, kClassDetaillDiscussionContentCellTop, 150, 18});
    nameLabel_->setFont(platform::Font::systemFontOfSize(14));
    timeLabel_ = std::make_shared<platform::Label>(
        platform::Rect{55, kClassDetaillDiscussionContentCellTop + 20, 150, 14});
    timeLabel_->setFont(platform::Font::systemFontOfSize(11));
    timeLabel_->setTextColor(platform::Color::grayColor());
    commentBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    commentBtn_->setImage(platform::Image::imageNamed(kReplyImage),
                          platform::control_state::Normal);
    commentBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(12));
    commentBtn_->setTitleColor(platform::Color::grayColor(), platform::control_state::Normal);
    praiseBtn_ = platform::make<WyxCommentPraiseBtn>();
    // Its title is only a count; a person names it by this.
    praiseBtn_->setAccessibilityIdentifier("praiseBtn");
    praiseBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(12));
    praiseBtn_->setTitleColor(platform::Color::grayColor(), platform::control_state::Normal);
    arrowBtn_ = platform::Button::buttonWithType(platform::ButtonType::Custom);
    arrowBtn_->setImage(platform::Image::imageNamed(kArrowImage), platform::control_state::Normal);
    taskLabel_ = std::make_shared<WyxInsetsLabel>(platform::Rect{55, 0, 100, kTaskHeight});
    taskLabel_->setHidden(true);
    taskLabel_->setFont(platform::Font::systemFontOfSize(11));
    // Half the height of 20 gives the label round ends; the clipping keeps its contents inside
    // them.
    taskLabel_->layer().setCornerRadius(kTaskHeight / 2);
    taskLabel_->setClipsToBounds(true);
    taskLabel_->layer().setBorderWidth(1);
    taskLabel_->layer().setBorderColor(platform::Color::fromRGB255(167, 211, 235));
    taskLabel_->setTextInsets({2, 5, 2, 5});
    // A label ignores touches by default, so without this the tap recognizer below would not fire.
    taskLabel_->setUserInteractionEnabled(true);
    taskLabel_->addGestureRecognizer(std::make_shared<platform::TapGestureRecognizer>(
        this, &WyxClassDetaillDiscussionContentCell::taskLabelTapped));
    contentLabel_ = std::make_shared<WyxInsetsLabel>(platform::Rect{kTextLeft, 0, 200, 20});
    contentLabel_->setTextInsets({0, 15, 0, 10});
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setFont(platform::Font::systemFontOfSize(14));
    // The list's type is spelled out because the views are of different classes, and a bare braced
    // list could not settle on one.
    for (const std::shared_ptr<platform::View>& view :
         std::initializer_list<std::shared_ptr<platform::View>>{avatarView_, nameLabel_, timeLabel_,
                                                                commentBtn_, praiseBtn_, arrowBtn_,
                                                                taskLabel_, contentLabel_}) {
        contentView()->addSubview(view);
    }
}

void WyxClassDetaillDiscussionContentCell::setComment(std::shared_ptr<WyxRevClassComment> comment) {
    comment_ = std::move(comment);
    // With no comment the views keep their last content, and taskLabelTapped tests comment_ before
    // using it.
    if (!comment_) return;
    WyxCommentFields::showAvatar(*avatarView_, *comment_, kPlaceholder);
    timeLabel_->setText(WyxCommentFields::timeText(*comment_));
    nameLabel_->setText(platform::Json::text(comment_->userName()).value_or(""));
    contentLabel_->setText(WyxCommentFields::text(*comment_));
    taskLabel_->setText(platform::Json::text(comment_->tagName()).value_or(""));
    // Decided again for each comment, so a reused cell does not carry over the last one's state. A
    // page that wants no label hides it after this call.
    taskLabel_->setHidden(!WyxCommentFields::showsTaskLabel(*comment_));
    commentBtn_->setTitle(std::to_string(comment_->subCommentNum()),
                          platform::control_state::Normal);
    praiseBtn_->selfManagedWithComment(comment_);
    setNeedsLayout();
}

void WyxClassDetaillDiscussionContentCell::hideTaskLabel() {
    taskLabel_->setHidden(true);
    // Hiding the label frees 26 points, its height of 20 and the gap of 6, so the text has to move
    // up.
    setNeedsLayout();
}

void WyxClassDetaillDiscussionContentCell::changeArrowDirection() {
    // Lasts until the image is set again: setComment does not touch the arrow.
    arrowBtn_->setImage(platform::Image::imageNamed(kOpenedImage), platform::control_state::Normal);
}

void WyxClassDetaillDiscussionContentCell::taskLabelTapped() {
    // Does nothing if no callback was given or the cell has no comment yet.
    if (taskTapped_ && comment_) taskTapped_(comment_);
}

double WyxClassDetaillDiscussionContentCell::layoutForWidth(double width) {
    // At a width of 320 the praise button covers 250 to 310 and the comment button 185 to 245,
    // which leaves 5 between them and 10 at the edge.
    praiseBtn_->setFrame({width - 70, kClassDetaillDiscussionContentCellTop, 60, 24});
    commentBtn_->setFrame({width - 135, kClassDetaillDiscussionContentCellTop, 60, 24});
    // 10 + 30 + 6 = 46, the first free line under the avatar.
    double y = kClassDetaillDiscussionContentCellTop + kClassDetaillDiscussionContentCellAvatar + 6;
    if (!taskLabel_->isHidden()) {
        const auto fitted = taskLabel_->intrinsicContentSize();
        // As wide as its text, but at most width - 70; starting at 55, that leaves 15 free on the
        // right.
        taskLabel_->setFrame({55, y, std::min(fitted.width, width - 70), kTaskHeight});
        // Only a visible label takes up space: the text then starts at 72 instead of 46.
        y += kTaskHeight + 6;
    }
    // The 30 on the right keeps the text clear of the arrow, which starts at width - 28. Widths
    // under 70 give 0, not a negative number.
    const double textWidth = std::max(0.0, width - kTextLeft - 30);
    const double textHeight = contentLabel_->sizeThatFits({textWidth, 0}).height;
    contentLabel_->setFrame({kTextLeft, y, textWidth, textHeight});
    arrowBtn_->setFrame({width - 28, y, 18, 18});
    // The arrow is 18 high, so shorter or empty text still gets that much. Text 17 high gives 46 +
    // 18 + 10 = 74, or 100 with the task label.
    return y + std::max(textHeight, 18.0) + kClassDetaillDiscussionContentCellTop;
}

platform::Size WyxClassDetaillDiscussionContentCell::systemLayoutSizeFittingSize(
    platform::Size target) {
    // The cell takes on the width it is measured for, while its height waits for the table to
    // apply the result.
    setFrame({frame().origin, {target.width, bounds().height()}});
    return {target.width, layoutForWidth(target.width)};
}

void WyxClassDetaillDiscussionContentCell::layoutSubviews() {
    platform::TableViewCell::layoutSubviews();
    // The returned height is not needed here; the call is made for the frames it sets.
    layoutForWidth(bounds().width());
}
