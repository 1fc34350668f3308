#pragma once

namespace demo {

class StatefulAnswers;

// Subscription articles as one user changes them: praise and collect (answering true for a
// change and false for none), the comments written, and the article record that shows both.
void installSubscriptionState(StatefulAnswers& answers);

}  // namespace demo
