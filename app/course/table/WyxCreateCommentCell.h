#pragma once

#include <memory>

#include "platform/ui/TableViewCell.h"

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The write-a-comment row of the course page table, from its layout: the signed-in user's round
// avatar beside a framed prompt.
class WyxCreateCommentCell : public platform::TableViewCell {
  public:
    static constexpr const char* kClassName = "WyxCreateCommentCell";
    static constexpr const char* kPrompt = "写评论…";
    static constexpr const char* kPlaceholder = "set_icon_touxiang";
    static constexpr double kHeight = 60;

    WyxCreateCommentCell();

    void awakeFromNib() override;
    std::shared_ptr<platform::ImageView> avatarView() const { return avatarView_.lock(); }
    std::shared_ptr<platform::Label> commentLabel() const { return commentLabel_.lock(); }

  private:
    friend struct WyxCreateCommentCellLayout;

    std::weak_ptr<platform::ImageView> avatarView_;
    std::weak_ptr<platform::Label> commentLabel_;
};
