/*
 * Shows a comment's praise state and count on a button and changes them on a tap. Binding a record
 * stores it and draws it; a tap picks praise or withdraw from the record and sends it through
 * praising_. On success the record has already been updated, so the button only draws it again.
 */
#include "app/course/discussion/WyxCommentPraiseBtn.h"

#include "app/course/model/WyxRevClassComment.h"
#include "app/gateway/model/OrvRequestError.h"
#include "platform/ui/Image.h"
#include "platform/ui/StatusOverlay.h"

WyxCommentPraiseBtn::WyxCommentPraiseBtn() : platform::Button(platform::ButtonType::Custom) {
    setImage(platform::Image::imageNamed(kNormalImage), platform::control_state::Normal);
    setImage(platform::Image::imageNamed(kSelectedImage), platform::control_state::Selected);
}

void WyxCommentPraiseBtn::selfManagedWithComment(std::shared_ptr<WyxRevClassComment> comment) {
    setComment(std::move(comment));
    // A reused cell binds its button again and again; a second target would handle one tap twice,
    // so only the record changes after the first call.
    if (selfManaged_) return;
    selfManaged_ = true;
    addTarget(this, &WyxCommentPraiseBtn::selfTapped, platform::control_events::TouchUpInside);
}

void WyxCommentPraiseBtn::setComment(std::shared_ptr<WyxRevClassComment> comment) {
    comment_ = std::move(comment);
    if (!comment_) return;
    setSelected(comment_->isPraised());
    setTitle(std::to_string(comment_->praiseNum()), platform::control_state::Normal);
}

void WyxCommentPraiseBtn::selfTapped() {
    if (!comment_) return;
    // The record decides, not the button's selected flag, so a state changed elsewhere since the
    // last drawing still leads to the right request.
    if (comment_->isPraised()) {
        depraiseComment(comment_);
    } else {
        praiseComment(comment_);
    }
}

void WyxCommentPraiseBtn::praiseComment(const std::shared_ptr<WyxRevClassComment>& comment) {
    send(comment, true);
}

void WyxCommentPraiseBtn::depraiseComment(const std::shared_ptr<WyxRevClassComment>& comment) {
    send(comment, false);
}

void WyxCommentPraiseBtn::send(const std::shared_ptr<WyxRevClassComment>& comment, bool praise) {
    // The request may outlive the button, so the callback holds it weakly; the record is held
    // strongly.
    platform::WeakRef<WyxCommentPraiseBtn> weakSelf(this);
    praising_.send(
        comment, praise,
        [weakSelf, comment] {
            // A reused cell's button may show another record by now.
            auto self = weakSelf.lock();
            if (self && self->comment_ == comment) self->setComment(comment);
        },
        [](const OrvRequestError& error) {
            platform::StatusOverlay::showInfoWithStatus(error.message().value_or(""));
        });
}
