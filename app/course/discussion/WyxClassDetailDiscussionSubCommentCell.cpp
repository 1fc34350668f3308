/*
 * Draws one reply and works out its own height. The constructor builds the views once, setComment
 * fills them, and layoutForWidth places them and returns the height they need. Measuring through
 * systemLayoutSizeFittingSize and drawing through layoutSubviews both use layoutForWidth, so the
 * two cannot disagree for the same width and text. The comment has to be set before measuring,
 * because the height follows from its text.
 */
#include "app/course/discussion/WyxClassDetailDiscussionSubCommentCell.h"

#include "app/course/discussion/WyxClassDetaillDiscussionContentCell.h"
#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/discussion/WyxCommentPraiseBtn.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/session/extensions/UIView_Extension.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kTop = 8;
constexpr double kAvatar = 30;

}  // namespace

WyxClassDetailDiscussionSubCommentCell::WyxClassDetailDiscussionSubCommentCell(
    platform::TableViewCellStyle style, std::string reuseIdentifier)
    : platform::TableViewCell(style, std::move(reuseIdentifier)) {
    const auto background = platform::Color::colorWithRed(0.925, 0.925, 0.945);
    contentView()->setBackgroundColor(background);
    avatarView_ = std::make_shared<platform::ImageView>(
        platform::Rect{leadingSpace_, kTop, kAvatar, kAvatar});
    // Half the avatar's side of 30, which makes it a circle; the image follows that shape only
    // because of the clipping below.
    avatarView_->layer().setCornerRadius(15);
    avatarView_->setClipsToBounds(true);
    nameLabel_ = std::make_shared<platform::Label>();
    nameLabel_->setFont(platform::Font::systemFontOfSize(13));
    timeLabel_ = std::make_shared<platform::Label>();
    timeLabel_->setFont(platform::Font::systemFontOfSize(11));
    timeLabel_->setTextColor(platform::Color::grayColor());
    contentLabel_ = std::make_shared<platform::Label>();
    // Zero means no limit on lines, so long text wraps and the measured height grows with it.
    contentLabel_->setNumberOfLines(0);
    contentLabel_->setFont(platform::Font::systemFontOfSize(13));
    praiseBtn_ = platform::make<WyxCommentPraiseBtn>();
    praiseBtn_->setAccessibilityIdentifier("replyPraiseBtn");
    praiseBtn_->titleLabel()->setFont(platform::Font::systemFontOfSize(12));
    praiseBtn_->setTitleColor(platform::Color::grayColor(), platform::control_state::Normal);
    for (const std::shared_ptr<platform::View>& view :
         std::initializer_list<std::shared_ptr<platform::View>>{avatarView_, nameLabel_, timeLabel_,
                                                                contentLabel_, praiseBtn_}) {
        contentView()->addSubview(view);
    }
    UIView_Extension::addBorderLine(*contentView(), 2, background,
                                    {0, leadingSpace_, 0, leadingSpace_});
}

void WyxClassDetailDiscussionSubCommentCell::setComment(
    std::shared_ptr<WyxRevClassComment> comment) {
    comment_ = std::move(comment);
    if (!comment_) return;
    WyxCommentFields::showAvatar(*avatarView_, *comment_,
                                 WyxClassDetaillDiscussionContentCell::kPlaceholder);
    timeLabel_->setText(WyxCommentFields::timeText(*comment_));
    nameLabel_->setText(platform::Json::text(comment_->userName()).value_or(""));
    contentLabel_->setText(WyxCommentFields::text(*comment_));
    praiseBtn_->selfManagedWithComment(comment_);
    // The new text may wrap to another height, so the old frames no longer hold.
    setNeedsLayout();
}

double WyxClassDetailDiscussionSubCommentCell::layoutForWidth(double width) {
    // With a leading space of 50 this is 50 + 30 + 8 = 88, the left edge shared by name, time and
    // text.
    const double left = leadingSpace_ + kAvatar + 8;
    nameLabel_->setFrame({left, kTop, 150, 16});
    timeLabel_->setFrame({left, kTop + 17, 150, 13});
    praiseBtn_->setFrame({width - 70, kTop, 60, 24});
    // A width of 320 leaves 320 - 88 - 15 = 217 for the text. Below 103 the result would be
    // negative, hence the floor of 0.
    const double textWidth = std::max(0.0, width - left - 15);
    const double textHeight = contentLabel_->sizeThatFits({textWidth, 0}).height;
    contentLabel_->setFrame({left, kTop + kAvatar + 4, textWidth, textHeight});
    // The fixed parts add up to 8 + 30 + 4 + 8 = 50, so text 32 high makes a row of 82.
    return kTop + kAvatar + 4 + textHeight + kTop;
}

platform::Size WyxClassDetailDiscussionSubCommentCell::systemLayoutSizeFittingSize(
    platform::Size target) {
    // Only the target's width is used; the current height stays until the table applies the one
    // returned here.
    setFrame({frame().origin, {target.width, bounds().height()}});
    return {target.width, layoutForWidth(target.width)};
}

void WyxClassDetailDiscussionSubCommentCell::layoutSubviews() {
    // The base class arranges its own parts first, so that the frames set afterwards are the last
    // word.
    platform::TableViewCell::layoutSubviews();
    layoutForWidth(bounds().width());
}
