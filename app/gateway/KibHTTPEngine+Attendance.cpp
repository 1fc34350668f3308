/*
 * Builds the requests for training classes, sign-in and the change of a mobile number, and hands
 * them to callService with a parser for the answer. The payloads are arrays whose order carries
 * the meaning, so an absent id goes through textOrEmpty and keeps its slot instead of shifting the
 * values after it. The methods without a date parameter that need one take the present moment and
 * period, while the others pass on what the caller chose. Nothing is kept between calls; the user
 * id and the password are read when a method runs.
 */
#include "app/enrolment/model/WyxAdminSignCommit.h"
#include "app/enrolment/model/WyxAdminSignInfos.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/enrolment/model/WyxAdminUserInfo.h"
#include "app/enrolment/model/WyxAdminUserInfos.h"
#include "app/enrolment/model/WyxSignDay.h"
#include "app/enrolment/model/WyxStuSignUps.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/session/UserDefault.h"
#include "app/session/utility/Utility.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/KibTrainDetail.h"
#include "platform/services/AnalyticsClient.h"

using P = KibPayload;
using json = nlohmann::json;

namespace {

// Cleaning and binding a mobile number go to this target; the validation that belongs to the same
// change stays on kAppTarget.
constexpr const char* kUserTarget = "1";
// Opens both payloads sent to kUserTarget, and the binding repeats it in its second slot.
constexpr const char* kUserApp = "velmar";
// Reported from revise_stuSignUpWithCode alone; the sign-ins an admin makes for others send no
// event.
constexpr const char* kSignInEvent = "iOS_SignIn";
constexpr const char* kSignInPeriodAttribute = "签到时间段";

// Asks anew at each call, so code that needs one period in two places has to keep the result, as
// revise_stuSignUpWithCode does.
int currentPeriod() {
    return Utility::sharedInstence()->getCurrentDayTime();
}

// [class id or empty, now, period]: the payload of the current period's sign-in questions.
json currentSignInOf(const std::optional<std::string>& classId) {
    // Checking and starting a sign-in share this payload, so both speak of the same class and
    // period unless the period turns between the two calls. The values are taken when the payload
    // is built, not when the answer comes.
    return json::array({P::textOrEmpty(classId), WyxSignDay::nowMilliseconds(), currentPeriod()});
}

// Brings a role id to the two-character form sent in the member record: "3" becomes "03", "12"
// stays "12", and no role gives an empty text.
std::string roleCode(const std::optional<std::string>& roleId) {
    if (!roleId) return "";
    // The length alone decides, so an empty text passes unchanged and a single letter would be
    // padded like a digit.
    return roleId->size() == 1 ? "0" + *roleId : *roleId;
}

// Serves both batch methods, whose records differ in type but are turned into JSON by the same
// dictionaryOf.
template <class M>
json dictionariesOf(const std::vector<std::shared_ptr<M>>& records) {
    // Begun as an array because a default json is null: an empty batch then goes out as [] and not
    // as null.
    json list = json::array();
    // The records keep the caller's order, and duplicates are sent as they come.
    for (const auto& record : records) list.push_back(P::dictionaryOf(record));
    return list;
}

}  // namespace

// The status is required, while a missing search key is sent as an empty text so that the page
// record stays in the slot after it.
KibHTTPEngine::Request KibHTTPEngine::revise_getClassListWithStatus(
    const std::string& status, const std::optional<std::string>& searchKey,
    const std::shared_ptr<KibPage>& page, Completion<std::shared_ptr<KibClassList>> completion,
    ErrorBlock error) {
    return callService({kAppTarget, "kib.class.list",
                        P::withUser({status, P::textOrEmpty(searchKey), P::dictionaryOf(page)}),
                        "Get class list failed with error:%@"},
                       P::model<KibClassList>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_getClassExtroInfoWithClassId(
    const std::optional<std::string>& classId,
    Completion<std::shared_ptr<KibTrainDetail>> completion, ErrorBlock error) {
    // The user id is written out after the class id here, where the neighbouring calls leave
    // adding the user to withUser. getSignupDetail asks the same service but passes its answer on
    // unparsed.
    return callService({kAppTarget, "kib.extra.getextrainfo",
                        json::array({P::textOrEmpty(classId), P::currentUserId()}),
                        "Get train detail failed with error:%@"},
                       P::model<KibTrainDetail>, std::move(completion), std::move(error));
}

// Gives the same KibTrain model as getClassDetailWithClassId, but from "kib.class.new_classinfo"
// instead of "kib.class.classinfo_new"; the two service names are not interchangeable spellings.
KibHTTPEngine::Request KibHTTPEngine::revise_getClassInfoWithClassId(
    const std::optional<std::string>& classId, Completion<std::shared_ptr<KibTrain>> completion,
    ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.class.new_classinfo", P::withUser({P::textOrEmpty(classId)}),
         "Get class detail failed with error:%@"},
        P::model<KibTrain>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_updateUserWithtrainUserId(
    const std::optional<std::string>& trainUserId, const std::optional<std::string>& roleId,
    const std::optional<std::string>& checkStatus, Completion<Payload> completion,
    ErrorBlock error) {
    // The nested pairs make a JSON object, so these values go by key and not by place. The three
    // keys are present even when a value is missing, for instance {"id": "7", "role": "03",
    // "checkStatus": ""}.
    const json member = {{"id", P::textOrEmpty(trainUserId)},
                         {"role", roleCode(roleId)},
                         {"checkStatus", P::textOrEmpty(checkStatus)}};
    return callService({kAppTarget, "kib.user.updatetrainuserinfo", P::withUser({member}),
                        "update user failed with error:%@"},
                       P::asItStands, std::move(completion), std::move(error));
}

// Signs a trainee in with a code for the present moment. Without a stuId the signed-in user is
// meant.
KibHTTPEngine::Request KibHTTPEngine::revise_stuSignUpWithCode(
    const std::optional<std::string>& code, const std::optional<std::string>& classId,
    const std::optional<std::string>& stuId, Completion<Payload> completion, ErrorBlock error) {
    // Read once and used for both the payload and the event, so the two agree even if the period
    // turns while the answer is on its way.
    const int period = currentPeriod();
    // Five plain values in braces make a JSON array: user, class, time, period, code.
    const json payload = {stuId ? *stuId : P::currentUserId(), P::textOrEmpty(classId),
                          WyxSignDay::nowMilliseconds(), period, P::textOrEmpty(code)};
    // Stands where other calls pass a parser: it reports the sign-in when an answer is converted
    // and then returns that answer unchanged. The period is captured by value because this runs
    // after the method has returned.
    auto signedIn = [period](const Payload& answer) {
        auto text = Utility::convertDayTimeToString(period);
        // A period without a text is still reported, with an empty attribute.
        platform::AnalyticsClient::shared().event(kSignInEvent,
                                                  {{kSignInPeriodAttribute, text.value_or("")}});
        return answer;
    };
    return callService({kAppTarget, "kib.signup.stusignup", payload, "stu sign up error:%@"},
                       signedIn, std::move(completion), std::move(error));
}

// Lists the signed-in user's own sign-ins. revise_adminPersonalSignStatusWithClassId asks the same
// service about another user.
KibHTTPEngine::Request KibHTTPEngine::revise_stuSignUpDetailWithClassId(
    const std::optional<std::string>& classId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<WyxStuSignUps>> completion, ErrorBlock error) {
    return callService({kAppTarget, "kib.signup.getstusign",
                        P::withUser({P::textOrEmpty(classId), P::dictionaryOf(page)}),
                        "stu sign up detail error:%@"},
                       P::model<WyxStuSignUps>, std::move(completion), std::move(error));
}

// Asks about the class's sign-in for the current period without starting it;
// revise_adminStartSignUpWithClassId sends the same values to the service that does.
KibHTTPEngine::Request KibHTTPEngine::revise_adminCheckSignUpStatusWithClassId(
    const std::optional<std::string>& classId,
    Completion<std::shared_ptr<WyxAdminSignUp>> completion, ErrorBlock error) {
    return callService({kAppTarget, "kib.signup.checksignisstart", currentSignInOf(classId),
                        "admin check sign up error:%@"},
                       P::model<WyxAdminSignUp>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_adminStartSignUpWithClassId(
    const std::optional<std::string>& classId,
    Completion<std::shared_ptr<WyxAdminSignUp>> completion, ErrorBlock error) {
    // The answer has the same model as the check, so a caller can treat both results alike.
    return callService({kAppTarget, "kib.signup.signstartbyadmin", currentSignInOf(classId),
                        "admin start sign up error:%@"},
                       P::model<WyxAdminSignUp>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_adminSignDetailInfoWithClsssId(
    const std::optional<std::string>& classId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<WyxAdminSignInfos>> completion, ErrorBlock error) {
    // No user id goes with this one, just the class and the page.
    return callService({kAppTarget, "kib.signup.gettrainsigninfo",
                        json::array({P::textOrEmpty(classId), P::dictionaryOf(page)}),
                        "admin detail sign up error:%@"},
                       P::model<WyxAdminSignInfos>, std::move(completion), std::move(error));
}

// Lists trainees for a date and period the caller picks, so past periods can be asked for too. The
// date is forwarded as the JSON it arrives in, with no conversion here.
KibHTTPEngine::Request KibHTTPEngine::revise_adminGetTrainUserInfoWithClassId(
    const std::optional<std::string>& classId, const std::shared_ptr<KibPage>& page,
    const nlohmann::json& date, unsigned dayTime, long long signStatus,
    Completion<std::shared_ptr<WyxAdminUserInfos>> completion, ErrorBlock error) {
    // The period and the sign status go as numbers, and the page record comes last.
    return callService(
        {kAppTarget, "kib.signup.gettrainuserinfo",
         json::array({P::textOrEmpty(classId), date, dayTime, signStatus, P::dictionaryOf(page)}),
         "admin user info sign up error:%@"},
        P::model<WyxAdminUserInfos>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_adminBatchSignWithClassId(
    const std::optional<std::string>& classId, const nlohmann::json& date, unsigned dayTime,
    const std::vector<std::shared_ptr<WyxAdminUserInfo>>& batches, Completion<Payload> completion,
    ErrorBlock error) {
    // The batch is nested as the fourth element, so two records give [class, date, period, [first,
    // second]]. The date and period stand once for the whole batch.
    return callService(
        {kAppTarget, "kib.signup.trainuserbatchsign",
         json::array({P::textOrEmpty(classId), date, dayTime, dictionariesOf(batches)}),
         "admin user batch sign up error:%@"},
        P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_adminPersonalSignStatusWithClassId(
    const std::optional<std::string>& classId, const std::optional<std::string>& userId,
    const std::shared_ptr<KibPage>& page, Completion<std::shared_ptr<WyxStuSignUps>> completion,
    ErrorBlock error) {
    // The user comes before the class here, the reverse of the parameter order. The id is written
    // out because withUser would add the signed-in user, not the trainee being looked at.
    return callService(
        {kAppTarget, "kib.signup.getstusign",
         json::array({P::textOrEmpty(userId), P::textOrEmpty(classId), P::dictionaryOf(page)}),
         "admin personal sign status error:%@"},
        P::model<WyxStuSignUps>, std::move(completion), std::move(error));
}

// Signs one trainee for several entries at once; the entries are JSON prepared by the caller and
// stay nested in the third slot.
KibHTTPEngine::Request KibHTTPEngine::revise_adminPersonalBatchSignWithClassId(
    const std::optional<std::string>& classId, const std::optional<std::string>& userId,
    const nlohmann::json& batches, Completion<Payload> completion, ErrorBlock error) {
    return callService({kAppTarget, "kib.signup.trainstusignbatch",
                        json::array({P::textOrEmpty(classId), P::textOrEmpty(userId), batches}),
                        "admin user  batch sign up error:%@"},
                       P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_adminSingleQRScanWithClassId(
    const std::optional<std::string>& classId, const std::optional<std::string>& userId,
    Completion<Payload> completion, ErrorBlock error) {
    // A scan is sent by key and carries its own time, so it needs no date or period from the
    // caller.
    const json scan = {{"time", currentPeriod()},
                       {"userId", P::textOrEmpty(userId)},
                       {"date", WyxSignDay::nowMilliseconds()},
                       {"trainId", P::textOrEmpty(classId)}};
    // The two array layers are deliberate: the outer one is the argument list and the inner one
    // the batch, here of one scan, giving [[{...}]]. Dropping a layer would pass the scan itself
    // as the argument.
    return callService({kAppTarget, "kib.signup.stusignbyadmin", json::array({json::array({scan})}),
                        "admin single qr code sign up error:%@"},
                       P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_adminBatchQRScanWithBatch(
    const std::vector<std::shared_ptr<WyxAdminSignCommit>>& batch, Completion<Payload> completion,
    ErrorBlock error) {
    // dictionariesOf already gives the inner array, so a single wrap reaches the same [[...]]
    // shape as the single scan; an empty batch is sent as [[]].
    return callService(
        {kAppTarget, "kib.signup.stubatchsignbyadmin", json::array({dictionariesOf(batch)}),
         "admin batch qr code sign up error:%@"},
        P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_editMobileValidateWithIdentity(
    const std::string& identity, const std::string& code, Completion<Payload> completion,
    ErrorBlock error) {
    // The failure text is empty because Log::None asks for no log line; the error block still goes
    // along.
    return callService({kAppTarget, "kib.user.validationmobile", json::array({identity, code}), "",
                        KibServiceCall::Log::None},
                       P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_editMobileCleanCertificationWithIdentity(
    const std::string& identity, const std::string& type, Completion<Payload> completion,
    ErrorBlock error) {
    // The signed-in user's id stands before the identity and its type, whereas the binding below
    // sends the type before the identity.
    return callService({kUserTarget, "user.cleancertificateexceptuid",
                        json::array({kUserApp, P::currentUserId(), identity, type}), "",
                        KibServiceCall::Log::None},
                       P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::revise_editMobileBindWithType(const std::string& type,
                                                                    const std::string& identity,
                                                                    Completion<Payload> completion,
                                                                    ErrorBlock error) {
    // Without a stored password an empty text takes its place, so the array keeps its six
    // elements.
    const std::string password = UserDefault::sharedUser()->password().value_or("");
    return callService(
        {kUserTarget, "user.certificatebind",
         json::array({kUserApp, kUserApp, P::currentUserId(), type, identity, password}), "",
         KibServiceCall::Log::None},
        P::asItStands, std::move(completion), std::move(error));
}
