#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/ClassPraiseState.h"
#include "demo/gateway/state/ProgressState.h"

namespace demo {

void installDemoHooks(StatefulAnswers& answers) {
    // Each feature that keeps state adds its hooks here.
    installProgressState(answers);
    installClassPraiseState(answers);
}

}  // namespace demo
