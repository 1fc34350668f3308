#pragma once

#include <memory>

#include "platform/ui/View.h"

class WyxRevClassComment;
class WyxRevGrayBtn;

namespace platform {
class ImageView;
class Label;
}  // namespace platform

// One reply in a course comment's stack: avatar, name, text, time and a praise button whose
// answer re-titles it from the reply the view shows by then, if the view still exists.
class WyxRevCourseSubCommentView : public platform::View {
  public:
    explicit WyxRevCourseSubCommentView(const platform::Rect& frame);

    const std::shared_ptr<WyxRevClassComment>& subcomment() const { return subcomment_; }
    void setSubcomment(std::shared_ptr<WyxRevClassComment> subcomment);
    void praiseBtnClicked();

    const std::shared_ptr<platform::ImageView>& avatarView() const { return avatarView_; }
    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<WyxRevGrayBtn>& praiseBtn() const { return praiseBtn_; }

  private:
    void showPraise();

    std::shared_ptr<WyxRevClassComment> subcomment_;
    std::shared_ptr<platform::ImageView> avatarView_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<WyxRevGrayBtn> praiseBtn_;
};
