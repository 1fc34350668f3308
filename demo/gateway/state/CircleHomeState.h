#pragma once

namespace demo {

class StatefulAnswers;

// The circle homes of the demo: the detail of a circle (or of one of its forums) with its
// advertisements, promoted icons, subjects and pinned topics, and the pinned topics and the
// subjects page by page. c1001 has three advertisements, nine icons, two subjects and six
// pinned topics, and its forum f110 a home of its own; c2001 has 45 pinned topics and nothing
// else; c3002 has none of the four blocks; the themed circle (8aff86c6595f84d2015995a943327d77)
// one advertisement. Any other circle gets a home with its id and, for a circle the demo names
// elsewhere, its name.
void installCircleHomeState(StatefulAnswers& answers);

}  // namespace demo
