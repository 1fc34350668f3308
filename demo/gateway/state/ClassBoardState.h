#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace demo {

class StatefulAnswers;
struct StatefulCall;

// The two boards of the demo classes for the demo's run: the forum ("96") of c1001 and both
// boards of c1003 hold more than a page of topics, the forums with every kind of attachment
// (pictures with "width_height" descriptions, one of them malformed); c1001's broadcast board
// keeps its two announcements, c1002 has a short forum and an empty broadcast board.
// "kib.topic.list" pages them (topics posted during the run first), "kib.topic.particulars"
// gives one as the caller sees it, "kib.topic.reviewlist" pages a topic's reviews (t3003 has
// more than a page) and "kib.topic.review" adds one at the end for every user;
// "kib.topic.vote" marks the topic praised by the caller and counts the vote for everyone.
// Other classes, boards and topics are left to the demo data.
void installClassBoardState(StatefulAnswers& answers);

// Puts a topic posted to a board first on that board for every user; it gets a fresh id, the
// demo clock's time and the caller as its creator.
nlohmann::json postClassBoardTopic(StatefulCall& call, const std::string& classId,
                                   const std::string& board, nlohmann::json topic);

}  // namespace demo
