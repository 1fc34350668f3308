#pragma once

namespace demo {

class StatefulAnswers;

// The learning-progress store: "learn.progress.sync" keeps each record the trainee sends, per
// user and resource (the latest wins), and "learn.progress.findbyuserandresourceid" reads it
// back, so a second visit resumes where the first stopped. A resource nobody has sent progress
// for is left to the demo data.
void installProgressState(StatefulAnswers& answers);

}  // namespace demo
