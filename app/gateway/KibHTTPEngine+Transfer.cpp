/*
 * Builds the payloads for the station pick-up and drop-off services and sends each through
 * callService, which converts the reply and hands it to the page. Three helpers fix who a call
 * speaks for: requestCall sends a whole request model, ownCall names only a class for the
 * signed-in user, and organiserCall names another trainee. The payloads are positional arrays, so
 * choosing the wrong helper puts an id in the wrong place instead of failing to compile. No state
 * is kept between calls.
 */
#include "app/gateway/KibHTTPEngine.h"
#include "app/transfer/model/KibPick.h"
#include "app/transfer/model/KibSend.h"
#include "app/transfer/model/KibUserPick.h"
#include "app/transfer/model/KibUserSend.h"

using P = KibPayload;

namespace {

using Text = KibHTTPEngine::Text;

// The trainee's own request: [user id, the model's class or "", the model's request record].
template <class Request>
KibServiceCall requestCall(const char* service, const std::shared_ptr<Request>& request) {
    // A null request and a model without a class both leave classId as JSON null here, and the
    // next line turns either into the empty text. The class position is therefore filled in every
    // case, and the request record stays behind it.
    nlohmann::json classId = request ? request->trainId() : nlohmann::json();
    if (classId.is_null()) classId = "";
    return {KibHTTPEngine::kAppTarget, service, P::withUser({classId, P::dictionaryOf(request)}),
            "", KibServiceCall::Log::None};
}

// The trainee's call about a class: [user id, class id or ""].
KibServiceCall ownCall(const char* service, const Text& classId) {
    return {KibHTTPEngine::kAppTarget, service, P::withUser({P::textOrEmpty(classId)}), "",
            KibServiceCall::Log::None};
}

// An organiser's call about a trainee: [trainee id or "", class id or "", extras...].
KibServiceCall organiserCall(const char* service, const Text& classId, const Text& userId,
                             std::optional<nlohmann::json> extra = std::nullopt) {
    // The parameters come class first, but the payload goes trainee first: classId "c1" and userId
    // "u1" give ["u1","c1"]. Both are optional texts of the same type, so the compiler does not
    // notice a swap. The braces make a JSON array because the elements are not themselves name and
    // value pairs.
    nlohmann::json payload = {P::textOrEmpty(userId), P::textOrEmpty(classId)};
    // An extra is appended whenever the optional holds something, JSON null included; only
    // std::nullopt leaves the payload at two elements.
    if (extra) payload.push_back(std::move(*extra));
    return {KibHTTPEngine::kAppTarget, service, std::move(payload), "", KibServiceCall::Log::None};
}

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::applyPick(const std::shared_ptr<KibPick>& pick,
                                                Completion<std::string> completion,
                                                ErrorBlock error) {
    // Runs the four-argument callService, whose conversion is P::success, so the page gets a text
    // and not the raw payload.
    return callService(requestCall("kib.pick.applypick", pick), P::success, std::move(completion),
                       std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::applySend(const std::shared_ptr<KibSend>& send,
                                                Completion<std::string> completion,
                                                ErrorBlock error) {
    return callService(requestCall("kib.pick.applysend", send), P::success, std::move(completion),
                       std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getPickInfoWithClassId(
    const Text& classId, Completion<std::shared_ptr<KibPick>> completion, ErrorBlock error) {
    // The page cannot ask for another trainee here: ownCall takes the user from the session. An
    // organiser's view goes through getUserPickInfoWithClassId, which reads the reply into a
    // different model.
    return callService(ownCall("kib.pick.pickinfo", classId), P::model<KibPick>,
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getSendInfoWithClassId(
    const Text& classId, Completion<std::shared_ptr<KibSend>> completion, ErrorBlock error) {
    return callService(ownCall("kib.pick.sendinfo", classId), P::model<KibSend>,
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::receiptPickWithClassId(const Text& classId,
                                                             const Text& userId,
                                                             Completion<std::string> completion,
                                                             ErrorBlock error) {
    return callService(organiserCall("kib.pick.receiptpick", classId, userId), P::success,
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::receiptSendWithClassId(const Text& classId,
                                                             const Text& userId,
                                                             const std::shared_ptr<KibSend>& send,
                                                             Completion<std::string> completion,
                                                             ErrorBlock error) {
    // A null send gives JSON null, which still counts as an extra: the payload becomes
    // ["u1","c1",null], so the service sees three elements with or without a drop-off record.
    nlohmann::json departure = send ? send->departureDictionary() : nlohmann::json();
    return callService(organiserCall("kib.pick.receiptsend", classId, userId, departure),
                       P::success, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::refusePickWithClassId(const Text& classId,
                                                            Completion<std::string> completion,
                                                            ErrorBlock error) {
    // A refusal is the signed-in user's own call, so there is no trainee argument, unlike the
    // receipt calls above.
    return callService(ownCall("kib.pick.refusepick", classId), P::success, std::move(completion),
                       std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::refuseSendWithClassId(const Text& classId,
                                                            Completion<std::string> completion,
                                                            ErrorBlock error) {
    return callService(ownCall("kib.pick.refusesend", classId), P::success, std::move(completion),
                       std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::updatePick(const std::shared_ptr<KibPick>& pick,
                                                 Completion<std::string> completion,
                                                 ErrorBlock error) {
    // The payload has the same shape as in applyPick; the service name alone tells a change from a
    // first application. The whole record is sent, not just the changed fields.
    return callService(requestCall("kib.pick.updatepick", pick), P::success, std::move(completion),
                       std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::updateSend(const std::shared_ptr<KibSend>& send,
                                                 Completion<std::string> completion,
                                                 ErrorBlock error) {
    return callService(requestCall("kib.pick.updatesend", send), P::success, std::move(completion),
                       std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getUserPickInfoWithClassId(
    const Text& classId, const Text& userId, Completion<std::shared_ptr<KibUserPick>> completion,
    ErrorBlock error) {
    // The arguments are passed on class first, as organiserCall declares them; the helper does the
    // reordering.
    return callService(organiserCall("kib.pick.userpickinfo", classId, userId),
                       P::model<KibUserPick>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getUserSendInfoWithClassId(
    const Text& classId, const Text& userId, Completion<std::shared_ptr<KibUserSend>> completion,
    ErrorBlock error) {
    return callService(organiserCall("kib.pick.usersendinfo", classId, userId),
                       P::model<KibUserSend>, std::move(completion), std::move(error));
}
