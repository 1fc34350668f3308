#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "demo/gateway/ServiceAnswer.h"

namespace demo {

class StatefulAnswers;
struct StatefulCall;

// The community's topics for the demo's run: the topic lists of a circle (by category, the
// featured and pushed flags, the sort types "3" by praise and "4" by collections, the filter
// times "1", "2" and "3" for the last 7 days, 30 days and 3 months before the demo clock, paged
// by the page record), the keyword search, the categories and the video look-up, answered from
// the demo topics as each user has changed them. A posted topic stays first in its circle's
// list for the run, for every user. Per user it
// keeps praise, collect, their withdrawals, deletions and the voice clips' play reports, so the
// counts a user sees follow what they did. A class board topic ("kib.topic.post") goes first on
// its board in the class boards' state ("classBoards": "posted" by "class/board").
void installCommunityState(StatefulAnswers& answers);

// The topic as the calling user sees it now (their praise, collect and deletions applied); null
// when no circle holds it or the user deleted it.
nlohmann::json communityTopicFor(StatefulCall& call, const std::string& topicId);
// Every circle's topics as the calling user sees them now, circle by circle in server order.
nlohmann::json communityTopicsFor(StatefulCall& call);
// One page of the items by the page record's "current_page" and "page_size" (20 without one).
ServiceAnswer communityPage(const nlohmann::json& items, const nlohmann::json& pageRecord);

}  // namespace demo
