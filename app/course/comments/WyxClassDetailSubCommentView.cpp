/*
 * Builds the view for one reply and fills it from a comment record. The constructor makes the
 * labels and the praise button and ties them in a chain of constraints from the top edge to the
 * bottom one, so the height follows from the text. setSubcomment swaps the record and rewrites the
 * texts, which lets one view show one reply after another. A tap on the button acts on the record
 * stored last.
 */
#include "app/course/comments/WyxClassDetailSubCommentView.h"

#include "app/course/comments/WyxReplyStackCell.h"
#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/discussion/WyxRevGrayBtn.h"
#include "app/course/model/WyxRevClassComment.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ConstraintMaker.h"
#include "platform/ui/ContentPriority.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

namespace {

// The white background goes with the opaque flag: an opaque label has to fill its whole area, and
// in return it can be drawn without blending.
std::shared_ptr<platform::Label> replyLabel(platform::Color color) {
    auto label = std::make_shared<platform::Label>();
    label->setFont(platform::Font::systemFontOfSize(13));
    label->setTextColor(color);
    label->setBackgroundColor(platform::Color::whiteColor());
    label->setOpaque(true);
    return label;
}

}  // namespace

WyxClassDetailSubCommentView::WyxClassDetailSubCommentView(const platform::Rect& frame)
    : platform::View(frame) {
    using platform::LayoutConstraintAxis;
    nameLabel_ = replyLabel(platform::Color::fromRGB255(3, 169, 244));
    nameLabel_->setClipsToBounds(true);
    // Required priority keeps the name whole when the line is tight, so it is the text beside it
    // that gives way and wraps.
    platform::ContentPriority::setContentCompressionResistancePriority(
        *nameLabel_, platform::layout_priority::Required, LayoutConstraintAxis::Horizontal);
    contentLabel_ = replyLabel(platform::Color::darkGrayColor());
    contentLabel_->setClipsToBounds(true);
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setLineBreakMode(platform::LineBreakMode::ByCharWrapping);
    // With no limit on lines, this keeps the wrapped text at its full height, so a long reply
    // pushes the time row down and isn't cut off.
    platform::ContentPriority::setContentCompressionResistancePriority(
        *contentLabel_, platform::layout_priority::Required, LayoutConstraintAxis::Vertical);
    timeLabel_ = replyLabel(platform::Color::lightGrayColor());
    praiseBtn_ = WyxRevGrayBtn::buttonWithType(platform::ButtonType::Custom);
    WyxReplyImages::setPraiseImages(*praiseBtn_);
    // Titles for a count of 0 stand in until setSubcomment configures the button from a record.
    praiseBtn_->setTitle(WyxRevGrayBtn::normalTitle(0), platform::control_state::Normal);
    praiseBtn_->setTitle(WyxRevGrayBtn::selectedTitle(0), platform::control_state::Selected);
    praiseBtn_->setAccessibilityIdentifier("replyPraiseBtn");
    praiseBtn_->addTarget(this, &WyxClassDetailSubCommentView::praiseBtnClicked,
                          platform::control_events::TouchUpInside);
    // The views are added before any constraint is made, because constraints between siblings need
    // a common parent. The list's type is spelled out so that labels and button share one element
    // type.
    for (const std::shared_ptr<platform::View>& view :
         std::initializer_list<std::shared_ptr<platform::View>>{
             (nameLabel_), contentLabel_, timeLabel_,
             std::shared_ptr<platform::View>(praiseBtn_)}) {
        addSubview(view);
    }
    nameLabel_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(mas_left()).offset(15);
        make.top().equalTo(mas_top());
    });
    contentLabel_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->mas_right());
        // The right edge is only a limit: a short text ends where it ends, and a long one wraps 15
        // before the view's edge.
        make.right().lessThanOrEqualTo(mas_right()).offset(-15);
        make.top().equalTo(nameLabel_->mas_top());
    });
    timeLabel_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(nameLabel_->mas_left());
        make.top().equalTo(contentLabel_->mas_bottom()).offset(15);
        make.height().equalTo(20);
        // This pin closes the vertical chain and so gives the view its height. A text 32 high
        // makes 32 + 15 + 20 + 15 = 82.
        make.bottom().equalTo(mas_bottom()).offset(-15);
    });
    praiseBtn_->mas_makeConstraints([this](platform::ConstraintMaker& make) {
        make.left().equalTo(timeLabel_->mas_right()).offset(15);
        make.centerY().equalTo(timeLabel_->mas_centerY());
    });
}

// A null record is stored too, but the texts of the previous reply stay as they were. Taps then do
// nothing, since praiseBtnClicked checks the record first.
void WyxClassDetailSubCommentView::setSubcomment(std::shared_ptr<WyxRevClassComment> subcomment) {
    subcomment_ = std::move(subcomment);
    if (!subcomment_) return;
    // A user name that can't be read as text is shown as an empty one.
    const auto name = platform::Json::text(subcomment_->userName()).value_or("");
    nameLabel_->setText(WyxCommentFields::filled(kNameFormat, name));
    contentLabel_->setText(
        WyxCommentFields::filled(kTextFormat, WyxCommentFields::text(*subcomment_)));
    timeLabel_->setText(WyxCommentFields::longTimeText(*subcomment_));
    praiseBtn_->configureTitle(*subcomment_);
    setNeedsLayout();
}

// The direction comes from the button's selected state and not from the record: selected means the
// tap takes the praise back. The record is passed along as a shared pointer.
void WyxClassDetailSubCommentView::praiseBtnClicked() {
    if (!subcomment_) return;
    // The button answers for itself: the message, the record and its own titles.
    if (praiseBtn_->isSelected()) {
        praiseBtn_->depraiseComment(subcomment_);
    } else {
        praiseBtn_->praiseComment(subcomment_);
    }
}
