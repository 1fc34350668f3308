#pragma once

namespace demo {

class StatefulAnswers;

// Station transfer kept for the demo's run: every trainee's pick-up and drop-off request in the
// demo class, which the trainee applies for, changes or declines and the class's organiser
// reads and confirms with a receipt.
void installTransferState(StatefulAnswers& answers);

}  // namespace demo
