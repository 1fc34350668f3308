#pragma once

namespace demo {

class StatefulAnswers;

// The signed-in user's own community lists, made from the circles' topics and reviews as the run
// left them, so that a row opens the topic it names and what the user did shows up: the topics
// they published ("kib.v2.topic.mypublishlist_nocount"), collected
// ("kib.v2.topic.mycollectlist_nocount", and "kib.v2.topic.mycollectlistbytype" for the type
// "topic") and commented on ("kib.v2.topic.myreviewlist_nocount"), and each of their comments,
// newest first, as the topic carrying the comment ("kib.v2.topic.myreplylistbytype" for the type
// "topic"). The article types are left to the demo data.
void installMineTopicState(StatefulAnswers& answers);

}  // namespace demo
