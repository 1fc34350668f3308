#pragma once

namespace demo {

class StatefulAnswers;

// Evaluation and questionnaires for the demo's run, over the demo data. A trainee's saved
// scores and text ("kib.assess.saveassessinfo") come back in their "kib.assess.list"; the
// publish states of course evaluations and of the summary's questionnaires, set by
// "kib.assess.updatecourseassessstatus" and "kib.assess.updatetrainquestionnaireinfostatus",
// come back in "kib.assess.searchtraincourseassessall", and those of a class's questionnaires
// ("kib.questionnare.publishquestionnare") in "kib.questionnare.allquestionnarelist", for
// everybody. "kib.assess.advicelist" hands out the data's advice page by page.
void installEvaluationState(StatefulAnswers& answers);

}  // namespace demo
