/*
 * Declares a reply row that measures itself: give it a comment, then ask
 * systemLayoutSizeFittingSize for the height at a given width.
 */
#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

// Forward declarations are enough, since the cell holds these types only through shared pointers.
class WyxCommentPraiseBtn;
class WyxRevClassComment;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// A reply under a comment's detail: indented, with avatar, name, time, text and its own praise
// button; no task label and no reply count.
class WyxClassDetailDiscussionSubCommentCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxClassDetailDiscussionSubCommentCell";
    static constexpr double kLeadingSpace = 50;

    explicit WyxClassDetailDiscussionSubCommentCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    // A null comment is stored, but the views keep what they last showed.
    void setComment(std::shared_ptr<WyxRevClassComment> comment);

    // Takes the target's width as given, ignores its height and returns the height the text needs.
    platform::Size systemLayoutSizeFittingSize(platform::Size target) override;
    void layoutSubviews() override;

    const std::shared_ptr<WyxRevClassComment>& comment() const { return comment_; }
    double leadingSpace() const { return leadingSpace_; }
    const std::shared_ptr<platform::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<WyxCommentPraiseBtn>& praiseBtn() const { return praiseBtn_; }

  private:
    // Sets every frame for this width and returns the total height; measuring and layout share it.
    double layoutForWidth(double width);

    std::shared_ptr<WyxRevClassComment> comment_;
    // Initialised before the constructor body runs, which already uses it to place the avatar.
    double leadingSpace_ = kLeadingSpace;
    std::shared_ptr<platform::ImageView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<WyxCommentPraiseBtn> praiseBtn_;
};
