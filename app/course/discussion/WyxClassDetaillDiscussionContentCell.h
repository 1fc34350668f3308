/*
 * Declares a table cell that holds one comment record together with the views that show it. The
 * record comes in through setComment and is shared with the caller, not copied, so a change made
 * to it elsewhere can be seen through comment(). A tap on the task label leaves the cell through
 * the stored callback, which keeps the cell free of navigation. One private layout method both
 * places the parts and returns the height.
 */
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/TableViewCell.h"

// Forward declarations are enough here, as the members are shared pointers; code that calls into
// these views must include their own headers.
class WyxCommentPraiseBtn;
class WyxInsetsLabel;
class WyxRevClassComment;

namespace platform {
class Button;
class ImageView;
class Label;
}  // namespace platform

// A comment of the class discussion: avatar, name, time, the reply count and the praise button
// (which praises in place), the task label of a task comment (a tap opens the task), the text.
// It sizes itself to the text.
class WyxClassDetaillDiscussionContentCell : public platform::TableViewCell {
  public:
    static constexpr const char* kIdentifier = "WyxClassDetaillDiscussionContentCell";
    // Differs in case from the quote view's "commentHead", so the two are separate names and a
    // change to one does not reach the other.
    static constexpr const char* kPlaceholder = "commenthead";
    static constexpr const char* kArrowImage = "blueArrow";
    static constexpr const char* kOpenedImage = "opened";
    static constexpr const char* kReplyImage = "tag_comments";
    using TaskTapped = std::function<void(const std::shared_ptr<WyxRevClassComment>&)>;

    // With both defaults this is also the default constructor, and a cell built that way carries
    // kIdentifier, the name to use when asking a table for a reusable one.
    explicit WyxClassDetaillDiscussionContentCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setComment(std::shared_ptr<WyxRevClassComment> comment);
    void hideTaskLabel();
    void changeArrowDirection();
    // Replaces the earlier callback. An empty one can be stored, and calling an empty
    // std::function throws, so test it before each call.
    void setTaskTapped(TaskTapped taskTapped) { taskTapped_ = std::move(taskTapped); }
    void taskLabelTapped();
    void commentBtnClicked() {}

    platform::Size systemLayoutSizeFittingSize(platform::Size target) override;
    void layoutSubviews() override;

    // A reference to the member itself: copy the pointer to keep the record beyond the next
    // setComment.
    const std::shared_ptr<WyxRevClassComment>& comment() const { return comment_; }
    const std::shared_ptr<platform::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<WyxInsetsLabel>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<WyxInsetsLabel>& taskLabel() const { return taskLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::Button>& commentBtn() const { return commentBtn_; }
    const std::shared_ptr<WyxCommentPraiseBtn>& praiseBtn() const { return praiseBtn_; }
    const std::shared_ptr<platform::Button>& arrowBtn() const { return arrowBtn_; }

  private:
    // Places the parts for the width; the cell's height.
    double layoutForWidth(double width);

    std::shared_ptr<WyxRevClassComment> comment_;
    std::shared_ptr<platform::ImageView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<WyxInsetsLabel> contentLabel_;
    std::shared_ptr<WyxInsetsLabel> taskLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<platform::Button> commentBtn_;
    std::shared_ptr<WyxCommentPraiseBtn> praiseBtn_;
    std::shared_ptr<platform::Button> arrowBtn_;
    TaskTapped taskTapped_;
};
