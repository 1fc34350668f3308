/*
 * Requests the home banners, the advertisement behind the left navigation button, the online class
 * list and the activity list. A method describes one service call by target, service name,
 * arguments and failure text, then hands it to callService with a converter and the two callbacks.
 * The converter's result is what the completion receives, so the two types have to agree. Nothing
 * is stored between calls.
 */
#include "app/framework/model/WyxRevHomeBannerMode.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/people/model/WyxActivities.h"
#include "app/training/model/WyxRevClassList.h"

using P = KibPayload;

namespace {

// Holds the same value as kOnlineTarget among the online class methods; both address "training."
// services, so a change to one has to be made in the other.
constexpr const char* kOnlineTrainingTarget = "40017";
// The kind of index advertisement that the help button shows.
constexpr int kHelpButtonAdType = 2;

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::homeRev_requestKibHomeBannerWithcompletionBlock(
    Completion<std::vector<std::shared_ptr<WyxRevHomeBannerMode>>> completion, ErrorBlock error) {
    return callService({kAppTarget, "kib.v2.operation.get_home_operationvolist", P::withUser(),
                        "Get home banner failed with error:%@"},
                       P::list<WyxRevHomeBannerMode>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::homeRev_requestNavLeftBtnWithcompletionBlock(
    Completion<Payload> completion, ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.v2.operation.getindexadlistbytype", P::withUser({kHelpButtonAdType}),
         "Get home nav left btn failed with error:%@"},
        P::asItStands, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::online_revise_getOnlineClassListIsHistory(
    bool isHistory, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<WyxRevClassList>> completion, ErrorBlock error) {
    // Log::Error is given explicitly here and for the activities, while the banner and left button
    // calls omit the field and take its default.
    return callService(
        {kOnlineTrainingTarget, "training.query", P::withUser({isHistory, P::dictionaryOf(page)}),
         "online revise Get online class list failed with error:%@", KibServiceCall::Log::Error},
        P::model<WyxRevClassList>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::activity_requestActivityListWithPage(
    const std::shared_ptr<KibPage>& page, Completion<std::shared_ptr<WyxActivities>> completion,
    ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.operation.get_activity_list", P::withUser({P::dictionaryOf(page)}),
         "activity list failed with error:%@", KibServiceCall::Log::Error},
        P::model<WyxActivities>, std::move(completion), std::move(error));
}
