#pragma once

namespace demo {

class StatefulAnswers;

// The community's topics for the demo's run: the topic lists of a circle (by category, the
// featured and pushed flags, paged by the page record), the keyword search, the categories and
// the video look-up, answered from the demo topics as each user has changed them. Per user it
// keeps praise, collect, their withdrawals, deletions and the voice clips' play reports, so the
// counts a user sees follow what they did.
void installCommunityState(StatefulAnswers& answers);

}  // namespace demo
