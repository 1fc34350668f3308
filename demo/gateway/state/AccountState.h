#pragma once

namespace demo {

class StatefulAnswers;

// The account changes a user makes in the app, kept for the run: the new login password (the
// sign-on accepts it), the SMS-code check against the code the operator sent for an identifier,
// and the binding of a validated mobile number to the caller's record.
void installAccountState(StatefulAnswers& answers);

}  // namespace demo
