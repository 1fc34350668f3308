#pragma once

namespace demo {

class StatefulAnswers;

// The two boards of the demo classes for the demo's run: the forum ("96") of c1001 and both
// boards of c1003 hold more than a page of topics, the forums with every kind of attachment
// (pictures with "width_height" descriptions, one of them malformed); c1001's broadcast board
// keeps its two announcements, c1002 has a short forum and an empty broadcast board.
// "kib.topic.list" pages them (topics posted during the run first), "kib.topic.particulars"
// gives one as the caller sees it, "kib.topic.reviewlist" pages a topic's reviews (t3003 has
// more than a page) and "kib.topic.review" adds one at the end for every user;
// "kib.topic.vote" marks the topic praised by the caller and counts the vote for everyone.
// Other classes, boards and topics are left to the demo data. Topics posted to a board
// ("kib.topic.post", the community state) are kept under the same key and show first.
void installClassBoardState(StatefulAnswers& answers);

}  // namespace demo
