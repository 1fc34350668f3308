#pragma once

#include <memory>

#include "app/course/discussion/WyxCommentPraising.h"
#include "platform/ui/Button.h"

class WyxRevClassComment;

// The praise button of the class discussion's cells: selected while the user has praised the
// comment, titled with the praise count ("0" too), and once bound it praises or withdraws in
// place on its own tap.
class WyxCommentPraiseBtn : public platform::Button {
  public:
    static constexpr const char* kNormalImage = "tag_praise_normal";
    static constexpr const char* kSelectedImage = "tag_praise_press";

    WyxCommentPraiseBtn();

    void selfManagedWithComment(std::shared_ptr<WyxRevClassComment> comment);
    void setComment(std::shared_ptr<WyxRevClassComment> comment);
    const std::shared_ptr<WyxRevClassComment>& comment() const { return comment_; }

    void selfTapped();
    void praiseComment(const std::shared_ptr<WyxRevClassComment>& comment);
    void depraiseComment(const std::shared_ptr<WyxRevClassComment>& comment);

  private:
    void send(const std::shared_ptr<WyxRevClassComment>& comment, bool praise);

    std::shared_ptr<WyxRevClassComment> comment_;
    bool selfManaged_ = false;
    WyxCommentPraising praising_;
};
