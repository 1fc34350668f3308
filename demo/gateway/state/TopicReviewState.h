#pragma once

#include <nlohmann/json.hpp>

namespace demo {

class StatefulAnswers;
struct StatefulCall;

// A community topic's detail and its reviews for the demo's run. The detail is the topic as the
// caller sees it in its circle's list (praise, collect and deletions applied), its review count
// the reviews it has now; "zt5002" also carries a link to its share page in its text, and
// "zt0000" is a bare topic with nothing but its id. Reviews are seeded per topic (23 for
// "zt5001", two pages of 20), oldest first; a posted review joins the end for every user, and a
// review's author may delete it. Unknown topics and reviews are refused.
void installTopicReviewState(StatefulAnswers& answers);

// The reviews a community topic has now, as its detail counts them; its list rows say the same.
long long topicReviewCount(StatefulCall& call, const nlohmann::json& topic);
// Those reviews, oldest first, as the topic's review list gives them to the caller.
nlohmann::json topicReviewsFor(StatefulCall& call, const nlohmann::json& topic);
// Whether a review of that list was posted during the run (newer than every seeded one, whatever
// the demo's clock says).
bool isPostedReview(const nlohmann::json& review);

}  // namespace demo
