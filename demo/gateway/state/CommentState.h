#pragma once

namespace demo {

class StatefulAnswers;

// The online class discussion for the demo's run. The comments of class o2001 and of its tasks
// (23 to start, the top one with 25 replies) are shared by everyone: "training.comment.
// querycomment" lists them newest first, the whole class or one tag, page by page ("numbers",
// "totalPages"); "querysubcomment" lists a comment's replies newest first; "submit" checks the
// body's keys and adds the comment or reply on top. Praise of type "2" ("addtopraise",
// "canclepraise") is kept per user and changes the comment's count, never below 0;
// "training.praise.morepraise" answers the user's own praise records of the ids asked. The
// course task t2002-2 of class o2002 has 22 comments of its own, three with replies.
void installCommentState(StatefulAnswers& answers);

}  // namespace demo
