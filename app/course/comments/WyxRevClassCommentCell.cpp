/*
 * Fills a table cell built round a white card with one class comment. The constructor styles the
 * views it inherits from the reply stack cell and then pins them, once, in a chain from the top of
 * the card to its bottom. After that each record goes through one setter, which stores it in the
 * base class, writes the labels and leaves the folded or unfolded replies to the base's fold step.
 * Styles and constraints are therefore set once, while texts change with every record.
 */
#include "app/course/comments/WyxRevClassCommentCell.h"

#include "app/course/discussion/WyxCommentFields.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ContentPriority.h"
#include "platform/ui/Font.h"

WyxRevClassCommentCell::WyxRevClassCommentCell(platform::TableViewCellStyle style,
                                               std::string reuseIdentifier)
    : WyxReplyStackCell(style, std::move(reuseIdentifier)) {
    contentView()->setBackgroundColor(platform::Color::colorWithRed(0.925, 0.925, 0.945));
    containerView()->setBackgroundColor(platform::Color::whiteColor());
    const auto white = platform::Color::whiteColor();
    const auto gray = platform::Color::lightGrayColor();
    // The labels are painted in the card's own white, so being opaque they show no box against it.
    for (const auto& label : {nameLabel(), timeLabel(), contentLabel(), subCommentsLabel()}) {
        label->setBackgroundColor(white);
        label->setOpaque(true);
        label->setClipsToBounds(true);
    }
    nameLabel()->setFont(platform::Font::systemFontOfSize(16));
    timeLabel()->setFont(platform::Font::systemFontOfSize(11));
    timeLabel()->setTextColor(gray);
    // Both states start with the title for a count of 0, so the button has a text before the first
    // record arrives.
    praiseBtn()->setTitle(WyxRevGrayBtn::normalTitle(0), platform::control_state::Normal);
    praiseBtn()->setTitle(WyxRevGrayBtn::selectedTitle(0), platform::control_state::Selected);
    commentBtn()->setImage(platform::Image::imageNamed(kReplyImage),
                           platform::control_state::Normal);
    commentBtn()->setTitle(kReplyTitle, platform::control_state::Normal);
    contentLabel()->setFont(platform::Font::systemFontOfSize(13));
    // Required hugging keeps the text label exactly as tall as its text. Without it, spare height
    // in the cell could stretch the label and push the reply line down.
    platform::ContentPriority::setContentHuggingPriority(*contentLabel(),
                                                         platform::layout_priority::Required,
                                                         platform::LayoutConstraintAxis::Vertical);
    subCommentsLabel()->setFont(platform::Font::systemFontOfSize(11));
    subCommentsLabel()->setTextColor(gray);
    // Comes last because the constraints relate views that must already sit in the cell; the base
    // constructor has provided them by now.
    configureAutolayout();
}

void WyxRevClassCommentCell::configureAutolayout() {
    // Raw pointers are enough here: the constraint blocks run inside each call, so the
    // by-reference captures never outlive these locals.
    const auto* content = contentView().get();
    const auto* card = containerView().get();
    const auto* name = nameLabel().get();
    const auto* text = contentLabel().get();
    const auto* line = subCommentsLabel().get();
    // The card stops kGap above the cell's bottom edge, and the grey of the content view shows
    // through there as the space between two cards.
    containerView()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().right().top().equalTo(content);
        make.bottom().equalTo(content->mas_bottom()).offset(-kGap);
    });
    nameLabel()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(card->mas_left()).offset(15);
        make.top().equalTo(card->mas_top()).offset(15);
    });
    timeLabel()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(name->mas_right()).offset(20);
        make.centerY().equalTo(name->mas_centerY());
    });
    commentBtn()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.right().equalTo(card->mas_right()).offset(-15);
        make.centerY().equalTo(name->mas_centerY());
    });
    // The first line is filled from the right: reply ends 15 inside the card, and praise ends 25
    // before reply, so a wider reply title moves praise to the left.
    const auto* reply = commentBtn().get();
    praiseBtn()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.right().equalTo(reply->mas_left()).offset(-25);
        make.centerY().equalTo(name->mas_centerY());
    });
    contentLabel()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(name->mas_left());
        make.right().equalTo(card->mas_right()).offset(-15);
        make.top().equalTo(name->mas_bottom()).offset(15);
    });
    subCommentsLabel()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(name->mas_left());
        make.top().equalTo(text->mas_bottom()).offset(5);
        make.height().equalTo(30);
    });
    arrowView()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().equalTo(line->mas_right());
        make.centerY().equalTo(line->mas_centerY());
    });
    // This closes the vertical chain. The fixed parts add up to 15 + 15 + 5 + 30 + 10 + 15 inside
    // the card and 10 below it, so the cell is 100 plus the heights of name, text and stack while
    // the offset here is still 10.
    subCommentsView()->mas_makeConstraints([&](platform::ConstraintMaker& make) {
        make.left().right().equalTo(text);
        make.top().equalTo(line->mas_bottom()).offset(10);
        make.bottom().equalTo(card->mas_bottom()).offset(-15);
    });
}

void WyxRevClassCommentCell::setComment(std::shared_ptr<WyxRevClassComment> comment) {
    storeComment(std::move(comment));
    // The parameter was moved from and also hides the accessor of the same name, so the stored
    // record is read back through this.
    const auto& shown = this->comment();
    // A null record is stored like any other, but the labels keep the texts they had.
    if (!shown) return;
    nameLabel()->setText(platform::Json::text(shown->userName()).value_or(""));
    timeLabel()->setText(WyxCommentFields::longTimeText(*shown));
    praiseBtn()->configureTitle(*shown);
    contentLabel()->setText(WyxCommentFields::text(*shown));
    // Folded, the stack keeps the top offset it last had: 10 at first, 15 once unfolded.
    showFold(*subCommentsLabel(), {kUnfolded, kFolded, 15, 15});
    setNeedsLayout();
}
