#pragma once

namespace demo {

class StatefulAnswers;

// A signed-in user's enrolments and profile for the demo's run. Face-to-face classes: the
// details of "kib.extra.getextrainfo" come from the demo data with the user's standing laid
// over them; "kib.user.committrainuserinfo" enrols (awaiting approval where the data says so)
// and "kib.user.deletetrainuserinfo" withdraws. Online classes: "training.signup" and
// "training.signcancle" set whether "training.queryinfo" reports the user enrolled. The
// profile of "kib.user.getuserinfobyid" takes every field "kib.v2.user.update" saved.
void installEnrolmentState(StatefulAnswers& answers);

}  // namespace demo
