#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/MessageState.h"

namespace demo {

void installDemoHooks(StatefulAnswers& answers) {
    // Each feature that keeps state adds its hooks here.
    installMessageState(answers);
    (void)answers;
}

}  // namespace demo
