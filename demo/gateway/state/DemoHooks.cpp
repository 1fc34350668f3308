/*
 * Fills the gateway's set of stateful handlers by passing one StatefulAnswers object to a list of
 * install functions in turn. An installer such as the one for messages or for people only
 * registers handlers under service names; the kept state is read and written later, through the
 * call that a handler receives.
 */
#include "demo/gateway/StatefulAnswers.h"
#include "demo/gateway/state/AccountState.h"
#include "demo/gateway/state/AddressBookState.h"
#include "demo/gateway/state/AttendanceState.h"
#include "demo/gateway/state/CircleHomeState.h"
#include "demo/gateway/state/ClassBoardState.h"
#include "demo/gateway/state/ClassPraiseState.h"
#include "demo/gateway/state/CommentState.h"
#include "demo/gateway/state/CommunityState.h"
#include "demo/gateway/state/DemoPeople.h"
#include "demo/gateway/state/EnrolmentState.h"
#include "demo/gateway/state/EvaluationState.h"
#include "demo/gateway/state/MessageState.h"
#include "demo/gateway/state/MineTopicState.h"
#include "demo/gateway/state/ProgressState.h"
#include "demo/gateway/state/SubscriptionState.h"
#include "demo/gateway/state/TopicReviewState.h"
#include "demo/gateway/state/TransferState.h"

namespace demo {

void installDemoHooks(StatefulAnswers& answers) {
    // Each feature that keeps state adds its hooks here.
    installProgressState(answers);
    installTransferState(answers);
    installMessageState(answers);
    installCommunityState(answers);
    installClassPraiseState(answers);
    installCommentState(answers);
    installAttendanceState(answers);
    installEnrolmentState(answers);
    installTopicReviewState(answers);
    installMineTopicState(answers);
    installSubscriptionState(answers);
    installEvaluationState(answers);
    installCircleHomeState(answers);
    // The user record served here includes the profile fields that the enrolment hooks' update
    // keeps in the caller's state, so the two features belong together. They meet only while a
    // call runs, through the key in DemoPeople.
    installPeopleState(answers);
    installClassBoardState(answers);
    installAddressBookState(answers);
    installAccountState(answers);
}

}  // namespace demo
