#pragma once

#include "app/course/comments/WyxClassDetailSubCommentView.h"
#include "app/course/comments/WyxReplyStack.h"

// The class comment cell's reply stack: replies start 15 below its full-width top line.
class WyxClassDetailSubCommentsView : public WyxReplyStack<WyxClassDetailSubCommentView> {
  public:
    static constexpr double kContainerTop = 15;

    explicit WyxClassDetailSubCommentsView(const platform::Rect& frame)
        : WyxReplyStack(frame, kContainerTop, platform::EdgeInsets{}) {}
};
