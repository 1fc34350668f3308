#pragma once

#include <memory>
#include <string>

#include "app/course/comments/WyxReplyStackCell.h"
#include "app/course/comments/WyxRevCourseSubCommentsView.h"

// A top-level comment on a course item, in the row grey of the course page: avatar, name, the
// text, then the time with a reply button, the line "查看评论（n条）" with its arrow and the
// praise count; unfolded, the replies stacked below, each praised in place. The page gets the
// three taps.
class WyxCourseCommentCell : public WyxReplyStackCell<WyxRevCourseSubCommentsView> {
  public:
    static constexpr const char* kIdentifier = "WyxCourseCommentCell";
    static constexpr const char* kFolded = "查看评论（%@条）";
    static constexpr const char* kUnfolded = "收起评论（%@条）";
    static constexpr const char* kReplyTitle = "回复";

    explicit WyxCourseCommentCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setComment(std::shared_ptr<WyxRevClassComment> comment);

    const std::shared_ptr<platform::ImageView>& avatarView() const { return avatarView_; }

  private:
    void configureAutolayout();

    std::shared_ptr<platform::ImageView> avatarView_;
};
