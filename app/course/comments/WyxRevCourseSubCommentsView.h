#pragma once

#include "app/course/comments/WyxReplyStack.h"
#include "app/course/comments/WyxRevCourseSubCommentView.h"

// The course comment cell's reply stack: its top line inset 15 on both sides, replies starting 8
// below it.
class WyxRevCourseSubCommentsView : public WyxReplyStack<WyxRevCourseSubCommentView> {
  public:
    static constexpr double kContainerTop = 8;

    explicit WyxRevCourseSubCommentsView(const platform::Rect& frame)
        : WyxReplyStack(frame, kContainerTop, platform::EdgeInsets{0, 15, 0, 15}) {}
};
