#pragma once

namespace demo {

class StatefulAnswers;

// A signed-in user's praise and mark of online classes: "training.praise.querypraise",
// "addtopraise" and "canclepraise" of praise type "1" (a class) read and change whether the user
// praised the class, and "training.score" keeps the user's mark per class. Praise of other types
// (comments) is left to the demo data. The class's detail ("training.queryinfobystudent") counts
// the user's praise in its "praiseNum" and carries the user's mark as its "score".
void installClassPraiseState(StatefulAnswers& answers);

}  // namespace demo
