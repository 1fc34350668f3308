#pragma once

namespace demo {

class StatefulAnswers;

// The community's topics for the demo's run: the topic lists of a circle (by category, the
// featured and pushed flags, the sort types "3" by praise and "4" by collections, the filter
// times "1", "2" and "3" for the last 7 days, 30 days and 3 months before the demo clock, paged
// by the page record), the keyword search, the categories and the video look-up, answered from
// the demo topics as each user has changed them. A posted topic stays first in its circle's
// list for the run, for every user. Per user it
// keeps praise, collect, their withdrawals, deletions and the voice clips' play reports, so the
// counts a user sees follow what they did.
void installCommunityState(StatefulAnswers& answers);

}  // namespace demo
