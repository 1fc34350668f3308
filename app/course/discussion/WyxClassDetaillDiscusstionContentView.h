/*
 * Declares a fixed-height view that quotes one comment. The constructor builds the subviews and
 * setComment fills them, so the same view can take another record without being rebuilt. The
 * record is shared with the caller and not watched: a later change to it shows only after another
 * setComment.
 */
#pragma once

#include <memory>

#include "platform/ui/View.h"

class WyxInsetsLabel;
class WyxRevClassComment;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// The comment being answered, quoted above the reply editor's text: avatar, name, time and the
// text cut to 50 units.
class WyxClassDetaillDiscusstionContentView : public platform::View {
  public:
    static constexpr const char* kPlaceholder = "commentHead";
    // The constructor's subview frames are laid out for this height, so change both together.
    static constexpr double kHeight = 80;

    WyxClassDetaillDiscusstionContentView();

    void setComment(std::shared_ptr<WyxRevClassComment> comment);

    const std::shared_ptr<WyxRevClassComment>& comment() const { return comment_; }
    const std::shared_ptr<platform::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<WyxInsetsLabel>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }

  private:
    std::shared_ptr<WyxRevClassComment> comment_;
    std::shared_ptr<platform::ImageView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<WyxInsetsLabel> contentLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
};
