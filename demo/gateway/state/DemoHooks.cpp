#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/CommunityState.h"

namespace demo {

void installDemoHooks(StatefulAnswers& answers) {
    // Each feature that keeps state adds its hooks here.
    (void)answers;
    installCommunityState(answers);
}

}  // namespace demo
