#pragma once

namespace demo {

class StatefulAnswers;

// The message tab's state for the run, under each user's "messages" key: how far the user's
// timeline has been delivered (each message once, at most the poll's "l" per answer, as the
// real server does) and the subscription accounts the user joined (their information then
// reads subscribed and the subscription list carries them).
void installMessageState(StatefulAnswers& answers);

}  // namespace demo
