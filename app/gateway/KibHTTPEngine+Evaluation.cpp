/*
 * Builds the requests for evaluations, questionnaires, enrolment and the address book of a class.
 * The methods pass callService no parser, so completions receive the raw Payload and the calling
 * page has to read it. loggedCall and quietCall fill in the target and decide whether a failure is
 * logged. Two ways of naming the user are in use: requiredUserId, which sends null when nobody is
 * signed in, and the shared currentUserId or withUser.
 */
#include "app/gateway/KibHTTPEngine.h"
#include "app/session/UserDefault.h"

using P = KibPayload;
using json = nlohmann::json;

namespace {

using Text = KibHTTPEngine::Text;
using Log = KibServiceCall::Log;

// The organiser's pages only open for a signed-in user; should nobody be signed in, null says
// so to the server instead of an empty id that reads as a real one.
json requiredUserId() {
    auto userId = UserDefault::sharedUser()->userId();
    // Both branches are spelled as json so that the conditional has one type and a missing id
    // becomes a JSON null rather than a string.
    return userId ? json(*userId) : json(nullptr);
}

// Pairs in nested braces make an object: pageRecord(10, 2) is {"page_size": 10, "current_page":
// 2}. The calls here take a plain page number from the caller, so they build the record without a
// KibPage.
json pageRecord(int size, int page) {
    return {{"page_size", size}, {"current_page", page}};
}

// A call whose failure line is the service's own name.
KibServiceCall loggedCall(const char* service, json payload, const char* file = __builtin_FILE(),
                          const char* function = __builtin_FUNCTION(),
                          unsigned line = __builtin_LINE()) {
    // The defaults for file, function and line are evaluated where loggedCall is called, so the
    // log points at the requesting method and not at this helper. Another helper put in between
    // would have to pass them through, or its own position would be logged.
    return {KibHTTPEngine::kAppTarget,
            std::string(service),
            std::move(payload),
            std::string(service) + " failed with error:%@",
            Log::Console,
            file,
            function,
            line};
}

// For calls whose failure goes to the error block without a log line, so the failure text is left
// empty.
KibServiceCall quietCall(const char* service, json payload) {
    return {KibHTTPEngine::kAppTarget, service, std::move(payload), "", Log::None};
}

// [class id, user id, ids]: the reminder to the chosen trainees.
json reminderPayload(const std::string& classId, const std::string& ids) {
    // The ids travel as one text in the third slot, exactly as the caller joined them; an array
    // would change the shape of the payload.
    return json::array({classId, requiredUserId(), ids});
}

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::getAdminEvaluation(int type, const std::string& classId,
                                                         Completion<Payload> completion,
                                                         ErrorBlock error) {
    // The type stands between class and user, unlike the parameter order. The same type number is
    // used in the payloads for the missing and the finished evaluations.
    return callService(loggedCall("kib.assess.searchtraincourseassessall",
                                  json::array({classId, type, P::currentUserId()})),
                       std::move(completion), std::move(error));
}

// Takes the status first but sends it last, so [courseId, 1] comes from a call that begins with 1.
// No user or class goes along.
KibHTTPEngine::Request KibHTTPEngine::updateEvaluationStatus(int status,
                                                             const std::string& courseId,
                                                             Completion<Payload> completion,
                                                             ErrorBlock error) {
    return callService(
        loggedCall("kib.assess.updatecourseassessstatus", json::array({courseId, status})),
        std::move(completion), std::move(error));
}

// A questionnaire is identified by the class and proj_id together, so both precede the status. The
// status is sent as a number here; adminUpdateClassQuestionnaireStatus sends a text.
KibHTTPEngine::Request KibHTTPEngine::updateQuestionStatus(int status, const std::string& trainId,
                                                           const std::string& proj_id,
                                                           Completion<Payload> completion,
                                                           ErrorBlock error) {
    return callService(loggedCall("kib.assess.updatetrainquestionnaireinfostatus",
                                  json::array({trainId, proj_id, status})),
                       std::move(completion), std::move(error));
}

// Lists those who have not answered yet, for a course evaluation or a questionnaire. The flag
// changes the service alone; both get the same payload.
KibHTTPEngine::Request KibHTTPEngine::getNoEvaluatedList(const std::string& classId, int type,
                                                         const Text& assessId, int page,
                                                         bool courseOrQuestion,
                                                         Completion<Payload> completion,
                                                         ErrorBlock error) {
    // True picks the course service and false the questionnaire one.
    const char* service = courseOrQuestion ? "kib.assess.notevaluateduserlist"
                                           : "kib.assess.searchtrainuserquestionnaireinfoall";
    // With 9000 entries to a page, page 1 normally covers a class in one request, and page 2 would
    // begin at entry 9001. The assessment id comes before the type, the reverse of the parameters.
    return callService(loggedCall(service, json::array({classId, P::textOrEmpty(assessId), type,
                                                        pageRecord(9000, page)})),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::sendNoEvaluatedTips(const std::string& classId,
                                                          const std::string& ids,
                                                          Completion<Payload> completion,
                                                          ErrorBlock error) {
    // Shares reminderPayload with sendNoQuestionnaireTips, so a change of that order affects both
    // services.
    return callService(loggedCall("kib.assess.sendremindinfo", reminderPayload(classId, ids)),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getEvaluatedDetail(const std::string& classId, int type,
                                                         Completion<Payload> completion,
                                                         ErrorBlock error) {
    // Neither page nor user is sent: the request asks for the class's whole record of one type.
    return callService(
        loggedCall("kib.assess.gettrainassessrecordbytrainid", json::array({classId, type})),
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getEvaluatedFeedback(const std::string& classId, int type,
                                                           int page, Completion<Payload> completion,
                                                           ErrorBlock error) {
    // Feedback is read in steps of 10, so page 3 asks for entries 21 to 30 when pages count from
    // 1. A caller must append the pages itself.
    return callService(
        loggedCall("kib.assess.advicelist", json::array({classId, type, pageRecord(10, page)})),
        std::move(completion), std::move(error));
}

// The trainee's side of getAdminEvaluation: class and user, with no type to choose.
KibHTTPEngine::Request KibHTTPEngine::getStudentEvaluation(const std::string& classId,
                                                           Completion<Payload> completion,
                                                           ErrorBlock error) {
    return callService(quietCall("kib.assess.list", json::array({classId, P::currentUserId()})),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::submitEvaluationStudent(const std::string& classId,
                                                              const json& contentArray,
                                                              const Text& feedback,
                                                              Completion<Payload> completion,
                                                              ErrorBlock error) {
    // contentArray stays nested as the third element, so three answers still make a payload of
    // four. Missing feedback is sent as an empty text behind it.
    return callService(quietCall("kib.assess.saveassessinfo",
                                 json::array({classId, P::currentUserId(), contentArray,
                                              P::textOrEmpty(feedback)})),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getSignupByCode(const std::string& code,
                                                      Completion<Payload> completion,
                                                      ErrorBlock error) {
    // The code is all that is sent; the caller uses the answer to find the class for the enrolment
    // calls that follow.
    return callService(quietCall("kib.class.trainidbyindex", json::array({code})),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getSignupDetail(const std::string& classId,
                                                      Completion<Payload> completion,
                                                      ErrorBlock error) {
    // Asks the same service as revise_getClassExtroInfoWithClassId with the same two values, but
    // leaves the answer as a Payload and logs nothing.
    return callService(
        quietCall("kib.extra.getextrainfo", json::array({classId, P::currentUserId()})),
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::setSignupUserInfo(Completion<Payload> completion,
                                                        ErrorBlock error) {
    // Sends nothing but the user's id and returns the server's answer; no details of the user are
    // uploaded. Without a signed-in user the payload is [null].
    return callService(quietCall("kib.user.getuserinfobyid", json::array({requiredUserId()})),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::submitSignup(const Text& classId,
                                                   Completion<Payload> completion,
                                                   ErrorBlock error) {
    // Enrols the signed-in user. Apart from the user it sends just the class, so details shown on
    // a form are not part of this request.
    return callService(
        quietCall("kib.user.committrainuserinfo", P::withUser({P::textOrEmpty(classId)})),
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::cancelSignup(const Text& classId,
                                                   Completion<Payload> completion,
                                                   ErrorBlock error) {
    // Takes the same payload as submitSignup, so the two calls differ in the service name alone
    // and must not be swapped.
    return callService(
        quietCall("kib.user.deletetrainuserinfo", P::withUser({P::textOrEmpty(classId)})),
        std::move(completion), std::move(error));
}

// The page parameter has no name because it is not used: page 1 is requested whatever number the
// caller passes.
KibHTTPEngine::Request KibHTTPEngine::getAddressBook(const Text& classId, int /*page*/,
                                                     Completion<Payload> completion,
                                                     ErrorBlock error) {
    // The address book page replaces its whole list with each answer, so one page holds the
    // whole class.
    return callService(quietCall("kib.user.listbyuseridandtrainid",
                                 P::withUser({P::textOrEmpty(classId), "", pageRecord(9999, 1)})),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getAdminQuestionnairesWith(const Text& classId,
                                                                 Completion<Payload> completion,
                                                                 ErrorBlock error) {
    // Lists the class's questionnaires from the service for all of them; getStuQuestionnairesWith
    // sends the same payload to the one for published ones.
    return callService(quietCall("kib.questionnare.allquestionnarelist",
                                 json::array({P::textOrEmpty(classId), P::currentUserId()})),
                       std::move(completion), std::move(error));
}

// Publishing and withdrawing are one call, chosen by the flag: true sends "1" and false "0".
KibHTTPEngine::Request KibHTTPEngine::adminUpdateClassQuestionnaireStatus(
    bool publish, const Text& trainId, const Text& proj_id, Completion<Payload> completion,
    ErrorBlock error) {
    // The server reads this flag as a text, unlike the course status.
    return callService(quietCall("kib.questionnare.publishquestionnare",
                                 P::withUser({P::textOrEmpty(trainId), P::textOrEmpty(proj_id),
                                              publish ? "1" : "0"})),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getQuestionnaireNotListWith(const Text& classId,
                                                                  const Text& proj_id, int page,
                                                                  Completion<Payload> completion,
                                                                  ErrorBlock error) {
    // Follows getNoEvaluatedList in its page size of 9000, but has no type: proj_id alone picks
    // the questionnaire within the class.
    return callService(loggedCall("kib.questionnare.questionnareuserinfo",
                                  json::array({P::textOrEmpty(classId), P::textOrEmpty(proj_id),
                                               pageRecord(9000, page)})),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::sendNoQuestionnaireTips(const std::string& classId,
                                                              const std::string& ids,
                                                              Completion<Payload> completion,
                                                              ErrorBlock error) {
    // Differs from sendNoEvaluatedTips in the service name, which also sets the failure line, so
    // the log tells the two reminders apart.
    return callService(loggedCall("kib.questionnare.sendremindinfo", reminderPayload(classId, ids)),
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getStuQuestionnairesWith(const Text& classId,
                                                               Completion<Payload> completion,
                                                               ErrorBlock error) {
    // The restriction to published questionnaires lies in the service; nothing is filtered here.
    return callService(quietCall("kib.questionnare.questionnarelistofpublished",
                                 json::array({P::textOrEmpty(classId), P::currentUserId()})),
                       std::move(completion), std::move(error));
}
