/*
 * Styles and places the parts that the base class has already made, adds an avatar, and fills them
 * all from a comment. The constructor sets looks first and constraints last, since the constraints
 * refer to the avatar. setComment stores the record before anything else, because the base class's
 * showFold reads the stored comment to set the replies line, the arrow and the reply stack. Taps
 * are wired and reported by the base class.
 */
#include "app/course/comments/WyxCourseCommentCell.h"

#include "app/course/discussion/WyxCommentFields.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ContentPriority.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layer.h"

WyxCourseCommentCell::WyxCourseCommentCell(platform::TableViewCellStyle style,
                                           std::string reuseIdentifier)
    : WyxReplyStackCell(style, std::move(reuseIdentifier)) {
    using platform::LayoutConstraintAxis;
    // The row, the card and the parts on it share this grey, so no label shows as a box of another
    // colour.
    const auto rowGrey = platform::Color::colorWithWhite(0.922);
    const auto gray = platform::Color::lightGrayColor();
    contentView()->setBackgroundColor(rowGrey);
    containerView()->setBackgroundColor(rowGrey);
    UIView_Extension::addBorderLine(*containerView(), 2, gray, {0, 15, 0, 15});
    avatarView_ = std::make_shared<platform::ImageView>();
    // The radius is half of the 30 by 30 size set in configureAutolayout, which makes the picture
    // a circle. The two must change together, and clipping is what cuts the image to that shape.
    avatarView_->layer().setCornerRadius(15);
    avatarView_->setClipsToBounds(true);
    avatarView_->setImage(platform::Image::imageNamed(WyxReplyImages::kAvatar));
    containerView()->addSubview(avatarView_);
    for (const auto& label : {nameLabel(), timeLabel(), contentLabel(), subCommentsLabel()}) {
        label->setBackgroundColor(rowGrey);
        label->setClipsToBounds(true);
    }
    nameLabel()->setFont(platform::Font::systemFontOfSize(12));
    nameLabel()->setTextColor(platform::Color::colorWithWhite(0.4));
    // The name keeps its full height when vertical space is short.
    platform::ContentPriority::setContentCompressionResistancePriority(
        *nameLabel(), platform::layout_priority::Required, LayoutConstraintAxis::Vertical);
    contentLabel()->setFont(platform::Font::systemFontOfSize(13));
    contentLabel()->setTextColor(platform::Color::darkTextColor());
    // The text label won't grow taller than its text, so spare height in the row doesn't open a
    // gap between the text and the time below it.
    platform::ContentPriority::setContentHuggingPriority(
        *contentLabel(), platform::layout_priority::Required, LayoutConstraintAxis::Vertical);
    timeLabel()->setFont(platform::Font::systemFontOfSize(11));
    timeLabel()->setTextColor(gray);
    commentBtn()->setTitle(kReplyTitle, platform::control_state::Normal);
    commentBtn()->setBackgroundColor(rowGrey);
    subCommentsLabel()->setFont(platform::Font::systemFontOfSize(11));
    subCommentsLabel()->setTextColor(gray);
    praiseBtn()->setBackgroundColor(rowGrey);
    // Its title is only a count; a person names it by this.
    praiseBtn()->setAccessibilityIdentifier("praiseBtn");
    subCommentsView()->setBackgroundColor(rowGrey);
    configureAutolayout();
}

// Places the parts in two groups: avatar, name, text, time and stack run downwards, while the
// praise button, arrow and replies line run leftwards from the card's right edge. The lambdas
// capture these local pointers by reference, so they must not be kept beyond this call.
void WyxCourseCommentCell::configureAutolayout() {
    const auto* content = contentView().get();
    const auto* card = containerView().get();
    const auto* avatar = avatarView_.get();
    const auto* name = nameLabel().get();
    const auto* text = contentLabel().get();
    const auto* time = timeLabel().get();
    const auto* praise = praiseBtn().get();
    const auto* arrow = arrowView().get();
    containerView()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().right().top().bottom().equalTo(content);
    });
    avatarView_->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(card->mas_left()).offset(25);
        make.width().equalTo(30);
        make.top().equalTo(card->mas_top()).offset(15);
        make.height().equalTo(30);
    });
    nameLabel()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(avatar->mas_right()).offset(5);
        make.top().equalTo(avatar->mas_top());
    });
    // The text starts at 25 + 30 + 5 = 60, in line with the name, and ends 30 before the right
    // edge. On a card 320 wide it gets 230.
    contentLabel()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(name->mas_left());
        make.right().equalTo(card->mas_right()).offset(-30);
        make.top().equalTo(name->mas_bottom()).offset(5);
    });
    timeLabel()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(name->mas_left());
        make.top().equalTo(text->mas_bottom()).offset(5);
    });
    commentBtn()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(time->mas_right()).offset(5);
        make.centerY().equalTo(time->mas_centerY());
    });
    // The button is pinned at the right, the arrow sits 20 to its left and the replies line
    // touches the arrow, so a wider praise count moves both of them left.
    praiseBtn()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.right().equalTo(card->mas_right()).offset(-15);
        make.centerY().equalTo(time->mas_centerY());
        make.height().equalTo(28);
    });
    arrowView()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.right().equalTo(praise->mas_left()).offset(-20);
        make.centerY().equalTo(time->mas_centerY());
    });
    subCommentsLabel()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.right().equalTo(arrow->mas_left());
        make.centerY().equalTo(time->mas_centerY());
        make.height().equalTo(28);
    });
    // This placement holds until the first unfolding. A folded comment just adds a height of 0 to
    // it, while an unfolded one has showFold remake the constraints. The distances 10 and 5 are
    // therefore repeated in setComment and should stay equal.
    subCommentsView()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().right().equalTo(text);
        make.top().equalTo(time->mas_bottom()).offset(10);
        make.bottom().equalTo(card->mas_bottom()).offset(-5);
    });
}

// The parameter is moved from here, so the rest reads the record back through comment().
void WyxCourseCommentCell::setComment(std::shared_ptr<WyxRevClassComment> comment) {
    storeComment(std::move(comment));
    const auto& shown = this->comment();
    // With no comment the cell keeps its earlier contents. The return is also needed because
    // showFold uses the stored comment without a null check.
    if (!shown) return;
    WyxCommentFields::showAvatar(*avatarView_, *shown, WyxReplyImages::kAvatar);
    nameLabel()->setText(platform::Json::text(shown->userName()).value_or(""));
    contentLabel()->setText(WyxCommentFields::text(*shown));
    timeLabel()->setText(WyxCommentFields::timeText(*shown));
    // With 3 replies the line reads "收起评论（3条）" when unfolded, with the stack 10 below the time and
    // 5 above the card's bottom, and "查看评论（3条）" when folded.
    showFold(*timeLabel(), {kUnfolded, kFolded, 10, 5});
    // Set on every call, in both directions, so that a cell used again for another comment doesn't
    // keep the praised picture of the last one.
    praiseBtn()->setSelected(shown->isPraised());
    praiseBtn()->setTitle(WyxCommentFields::countTitle(*shown), platform::control_state::Normal);
    setNeedsLayout();
}
