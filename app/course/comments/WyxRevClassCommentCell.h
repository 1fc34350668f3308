#pragma once

#include <memory>
#include <string>

#include "app/course/comments/WyxClassDetailSubCommentsView.h"
#include "app/course/comments/WyxReplyStackCell.h"

// A top-level class comment as a white card on a grey table: name, time, praise and reply on
// the first line, the text, the line "查看回复（n条）" with its arrow, and, unfolded, the replies
// stacked below, each praised in place. The cell decides nothing: its host gets the three taps.
class WyxRevClassCommentCell : public WyxReplyStackCell<WyxClassDetailSubCommentsView> {
  public:
    static constexpr const char* kIdentifier = "WyxRevClassCommentCell";
    static constexpr const char* kFolded = "查看回复（%@条）";
    static constexpr const char* kUnfolded = "收起回复（%@条）";
    static constexpr const char* kReplyTitle = " 回复";
    static constexpr const char* kReplyImage = "home_icon_comment";
    // The grey gap under the card.
    static constexpr double kGap = 10;

    explicit WyxRevClassCommentCell(
        platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
        std::string reuseIdentifier = kIdentifier);

    void setComment(std::shared_ptr<WyxRevClassComment> comment);

  private:
    void configureAutolayout();
};
