#pragma once

#include <memory>

#include "app/course/discussion/WyxClassDetailCreateCommentController.h"

class WyxClassDetaillDiscusstionContentView;

// The reply editor: the comment editor with the answered comment quoted above the text.
class WyxClassDetailCreateSubCOmmentController : public WyxClassDetailCreateCommentController {
  public:
    // Builds the quote, which needs the page's views: openers give the comment first.
    void setComment(std::shared_ptr<WyxRevClassComment> comment);
    const std::shared_ptr<WyxRevClassComment>& comment() const { return comment_; }
    const std::shared_ptr<WyxClassDetaillDiscusstionContentView>& quoteView() const {
        return quoteView_;
    }

  private:
    std::shared_ptr<WyxRevClassComment> comment_;
    std::shared_ptr<WyxClassDetaillDiscusstionContentView> quoteView_;
};
