#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace demo {

class StatefulAnswers;
struct StatefulCall;

// The two boards of the demo classes for the demo's run: the forum ("96") and the broadcast
// board ("99") of c1001, each more than a page of topics with every kind of attachment
// (pictures with "width_height" descriptions, one of them malformed), and the forum of c1002.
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
