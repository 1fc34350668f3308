#include "demo/gateway/StatefulAnswers.h"

namespace demo {

void installDemoHooks(StatefulAnswers& answers) {
    // Each feature that keeps state adds its hooks here.
    (void)answers;
}

}  // namespace demo
