/*
 * Shows one reply as a small row and lets the user praise it or take the praise back. The
 * constructor creates the views, adds them and pins them so that the texts decide the height of
 * the row; a setter then fills them from a shared record. A tap reads the button's selected state
 * to choose the request, and the answer redraws the button from the record held at that time. The
 * record is thus the source for the praise state, and the button only mirrors it.
 */
#include "app/course/comments/WyxRevCourseSubCommentView.h"

#include "app/course/comments/WyxReplyStackCell.h"
#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/discussion/WyxRevGrayBtn.h"
#include "app/course/model/WyxRevClassComment.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ContentPriority.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

WyxRevCourseSubCommentView::WyxRevCourseSubCommentView(const platform::Rect& frame)
    : platform::View(frame) {
    using platform::LayoutConstraintAxis;
    setBackgroundColor(platform::Color::clearColor());
    const auto rowGrey = platform::Color::colorWithWhite(0.922);
    avatarView_ = std::make_shared<platform::ImageView>();
    // The radius is half of the 30-point side set below, so with clipping the avatar becomes a
    // circle.
    avatarView_->layer().setCornerRadius(15);
    avatarView_->setClipsToBounds(true);
    // The stock picture fills the place until a reply is set.
    avatarView_->setImage(platform::Image::imageNamed(WyxReplyImages::kAvatar));
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(platform::Font::systemFontOfSize(12));
    nameLabel_->setTextColor(platform::Color::colorWithWhite(0.4));
    // The name keeps its full height even when the row is squeezed.
    platform::ContentPriority::setContentCompressionResistancePriority(
        *nameLabel_, platform::layout_priority::Required, LayoutConstraintAxis::Vertical);
    contentLabel_ = std::make_shared<platform::Label>();
    contentLabel_->setFont(platform::Font::systemFontOfSize(13));
    contentLabel_->setTextColor(platform::Color::darkTextColor());
    // Zero means no limit on the number of lines, so a long reply wraps and is not cut off.
    contentLabel_->setNumberOfLines(0);
    platform::ContentPriority::setContentHuggingPriority(
        *contentLabel_, platform::layout_priority::Required, LayoutConstraintAxis::Vertical);
    timeLabel_ = std::make_shared<platform::Label>();
    timeLabel_->setFont(platform::Font::systemFontOfSize(11));
    timeLabel_->setTextColor(platform::Color::lightGrayColor());
    for (const auto& label : {nameLabel_, contentLabel_, timeLabel_}) {
        label->setBackgroundColor(rowGrey);
        label->setClipsToBounds(true);
    }
    praiseBtn_ = WyxRevGrayBtn::buttonWithType(platform::ButtonType::Custom);
    WyxReplyImages::setPraiseImages(*praiseBtn_);
    praiseBtn_->setBackgroundColor(rowGrey);
    praiseBtn_->setAccessibilityIdentifier("replyPraiseBtn");
    praiseBtn_->addTarget(this, &WyxRevCourseSubCommentView::praiseBtnClicked,
                          platform::control_events::TouchUpInside);
    // The views have different types, so the list is spelled out as pointers to their common base.
    // They must be added before the constraints below, which tie them to this view and to each
    // other.
    for (const std::shared_ptr<platform::View>& view :
         std::initializer_list<std::shared_ptr<platform::View>>{
             (avatarView_), nameLabel_, contentLabel_, timeLabel_,
             std::shared_ptr<platform::View>(praiseBtn_)}) {
        addSubview(view);
    }
    avatarView_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(mas_left()).offset(15);
        make.width().equalTo(30);
        make.top().equalTo(mas_top());
        make.height().equalTo(30);
    });
    nameLabel_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(avatarView_->mas_right()).offset(5);
        make.top().equalTo(avatarView_->mas_top());
    });
    // The left edge follows the name at 15 + 30 + 5 = 50 and the right edge stays 30 inside the
    // row, so in a row 400 wide the text wraps at 320.
    contentLabel_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->mas_left());
        make.right().equalTo(mas_right()).offset(-30);
        make.top().equalTo(nameLabel_->mas_bottom()).offset(5);
    });
    timeLabel_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->mas_left());
        make.top().equalTo(contentLabel_->mas_bottom()).offset(5);
        // Pinning the time to the bottom lets the texts set the row's height. With a name of 15, a
        // text of 32 and a time of 14, it is 15 + 5 + 32 + 5 + 14 + 10 = 81. Without this line
        // nothing would tie the bottom edge to the content.
        make.bottom().equalTo(mas_bottom()).offset(-10);
    });
    // The button has no vertical place of its own: it follows the time label, and moves right as
    // the time text grows.
    praiseBtn_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(timeLabel_->mas_right()).offset(15);
        make.centerY().equalTo(timeLabel_->mas_centerY());
    });
}

void WyxRevCourseSubCommentView::setSubcomment(std::shared_ptr<WyxRevClassComment> subcomment) {
    subcomment_ = std::move(subcomment);
    // Null clears the record and leaves the old texts standing; from then on a tap on praise does
    // nothing.
    if (!subcomment_) return;
    nameLabel_->setText(platform::Json::text(subcomment_->userName()).value_or(""));
    contentLabel_->setText(WyxCommentFields::text(*subcomment_));
    timeLabel_->setText(WyxCommentFields::timeText(*subcomment_));
    WyxCommentFields::showAvatar(*avatarView_, *subcomment_, WyxReplyImages::kAvatar);
    showPraise();
    setNeedsLayout();
}

void WyxRevCourseSubCommentView::showPraise() {
    // Needs a record, as there is no test here; both the setter and the answer to a tap check for
    // one before calling.
    praiseBtn_->setSelected(subcomment_->isPraised());
    praiseBtn_->setTitle(WyxCommentFields::countTitle(*subcomment_),
                         platform::control_state::Normal);
}

void WyxRevCourseSubCommentView::praiseBtnClicked() {
    if (!subcomment_) return;
    // The answer titles whatever reply this view shows by then, if it is still there.
    platform::WeakRef<WyxRevCourseSubCommentView> weakSelf(this);
    auto retitle = [weakSelf] {
        if (auto self = weakSelf.lock(); self && self->subcomment_) self->showPraise();
    };
    // The selected state was copied from the record by showPraise, so a reply already praised is
    // sent to be withdrawn and any other to be praised. The button is not switched here; that
    // waits for the callback.
    if (praiseBtn_->isSelected()) {
        praiseBtn_->depraiseComment(subcomment_, retitle);
    } else {
        praiseBtn_->praiseComment(subcomment_, retitle);
    }
}
