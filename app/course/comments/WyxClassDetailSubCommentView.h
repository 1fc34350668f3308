#pragma once

#include <memory>

#include "platform/ui/View.h"

class WyxRevClassComment;
class WyxRevGrayBtn;

namespace platform {
class Label;
}

// One reply in a class comment's stack: "name：" and "回复   text" on the first line (the name is
// never squeezed, the text wraps at any character), then the time and a praise button that
// praises the reply itself and titles itself after.
class WyxClassDetailSubCommentView : public platform::View {
  public:
    static constexpr const char* kNameFormat = "%@：";
    static constexpr const char* kTextFormat = "回复   %@";

    explicit WyxClassDetailSubCommentView(const platform::Rect& frame);

    const std::shared_ptr<WyxRevClassComment>& subcomment() const { return subcomment_; }
    void setSubcomment(std::shared_ptr<WyxRevClassComment> subcomment);
    void praiseBtnClicked();

    const std::shared_ptr<platform::Label>& nameLabel() const { return nameLabel_; }
    const std::shared_ptr<platform::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<WyxRevGrayBtn>& praiseBtn() const { return praiseBtn_; }

  private:
    std::shared_ptr<WyxRevClassComment> subcomment_;
    std::shared_ptr<platform::Label> nameLabel_;
    std::shared_ptr<platform::Label> contentLabel_;
    std::shared_ptr<platform::Label> timeLabel_;
    std::shared_ptr<WyxRevGrayBtn> praiseBtn_;
};
