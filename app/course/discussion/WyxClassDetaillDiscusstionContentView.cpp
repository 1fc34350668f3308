/*
 * Builds the quote of a comment from four subviews and fills them from a record. The constructor
 * creates and places the subviews once; setComment then only changes their contents, so the view
 * can be given one record after another. Avatar, time and the shortened text go through
 * WyxCommentFields, while the name is read from the record here.
 */
#include "app/course/discussion/WyxClassDetaillDiscusstionContentView.h"

#include "app/course/discussion/WyxCommentFields.h"
#include "app/course/model/WyxRevClassComment.h"
#include "app/framework/controls/WyxInsetsLabel.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

WyxClassDetaillDiscusstionContentView::WyxClassDetaillDiscusstionContentView()
    : platform::View(platform::Rect{0, 0, 320, kHeight}) {
    setBackgroundColor(platform::Color::whiteColor());
    // The avatar spans y 10 to 40; name (10 to 26) and time (27 to 40) fill the same height beside
    // it, and the text below ends at 76 of the 80.
    avatarView_ = std::make_shared<platform::ImageView>(platform::Rect{15, 10, 30, 30});
    // Half of the 30 side, which makes the square a circle; the image is cut to it only because
    // clipping is on.
    avatarView_->layer().setCornerRadius(15);
    avatarView_->setClipsToBounds(true);
    nameLabel_ = std::make_shared<platform::Label>(platform::Rect{55, 10, 150, 16});
    nameLabel_->setFont(platform::Font::systemFontOfSize(13));
    timeLabel_ = std::make_shared<platform::Label>(platform::Rect{55, 27, 150, 13});
    timeLabel_->setFont(platform::Font::systemFontOfSize(11));
    timeLabel_->setTextColor(platform::Color::grayColor());
    contentLabel_ = std::make_shared<WyxInsetsLabel>(platform::Rect{40, 44, 270, 32});
    contentLabel_->setTextInsets({0, 15, 0, 10});
    contentLabel_->setNumberOfLines(2);
    contentLabel_->setFont(platform::Font::systemFontOfSize(13));
    // The label ends at 310 of 320, so as the view widens the text gains the width and the right
    // margin stays 10.
    contentLabel_->setAutoresizingMask(platform::autoresizing::FlexibleWidth);
    // The list type is spelled out because the pointers have different types and must each convert
    // to a View pointer.
    for (const std::shared_ptr<platform::View>& view :
         std::initializer_list<std::shared_ptr<platform::View>>{avatarView_, nameLabel_, timeLabel_,
                                                                contentLabel_}) {
        addSubview(view);
    }
}

void WyxClassDetaillDiscusstionContentView::setComment(
    std::shared_ptr<WyxRevClassComment> comment) {
    comment_ = std::move(comment);
    // For null the held record is dropped but the subviews are left as they were.
    if (!comment_) return;
    WyxCommentFields::showAvatar(*avatarView_, *comment_, kPlaceholder);
    timeLabel_->setText(WyxCommentFields::timeText(*comment_));
    // A name that gives no text becomes "", so the previous record's name does not stay on show.
    nameLabel_->setText(platform::Json::text(comment_->userName()).value_or(""));
    contentLabel_->setText(WyxCommentFields::quote(WyxCommentFields::text(*comment_)));
}
