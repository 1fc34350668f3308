/*
 * Builds the requests for a class's own pages: its details, topics, reviews, photos, activities,
 * certificate and sign-in code. A method puts its ids and records into an array in the order of
 * the service, picks the parser that fits the completion's type and returns the request from
 * callService. withUser is used where the signed-in user belongs in the payload; the calls that
 * name an array directly send no user. The methods share no state, so a new topic or review shows
 * up in a list only after that list is requested again.
 */
#include "app/community/model/KibReview.h"
#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopic.h"
#include "app/community/model/KibTopicList.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/model/KibActivity.h"
#include "app/training/model/KibAlbums.h"
#include "app/training/model/KibCertification.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/KibTrainDetail.h"

using P = KibPayload;

// Takes just a page, with no status or search key; revise_getClassListWithStatus gives the same
// model with both.
KibHTTPEngine::Request KibHTTPEngine::getClassListWithPage(
    const std::shared_ptr<KibPage>& page, Completion<std::shared_ptr<KibClassList>> completion,
    ErrorBlock error) {
    return callService({kAppTarget, "kib.class.list_nocount", P::withUser({P::dictionaryOf(page)}),
                        "Get class list failed with error:%@"},
                       P::model<KibClassList>, std::move(completion), std::move(error));
}

// Both the class and the topic type may be missing. They go as empty texts, so the page record is
// in the same slot whichever filters are set.
KibHTTPEngine::Request KibHTTPEngine::getTopicListWithClassId(
    const std::optional<std::string>& classId, const std::optional<std::string>& topicType,
    const std::shared_ptr<KibPage>& page, Completion<std::shared_ptr<KibTopicList>> completion,
    ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.topic.list",
         P::withUser({P::textOrEmpty(classId), P::textOrEmpty(topicType), P::dictionaryOf(page)}),
         "Get topic list failed with error:%@"},
        P::model<KibTopicList>, std::move(completion), std::move(error));
}

// Fetches one topic without its review list, which getReviewListWithTopicId loads page by page.
KibHTTPEngine::Request KibHTTPEngine::getTopicDetailWithTopicId(
    const std::optional<std::string>& topicId, Completion<std::shared_ptr<KibTopic>> completion,
    ErrorBlock error) {
    return callService({kAppTarget, "kib.topic.particulars", P::withUser({P::textOrEmpty(topicId)}),
                        "Get topic detail failed with error:%@"},
                       P::model<KibTopic>, std::move(completion), std::move(error));
}

// Posts the topic as a record after the class it belongs to. The completion receives a PostedText,
// not the stored topic, so a caller that needs the server's version has to load it.
KibHTTPEngine::Request KibHTTPEngine::createTopic(const std::shared_ptr<KibTopic>& topic,
                                                  const std::optional<std::string>& classId,
                                                  Completion<PostedText> completion,
                                                  ErrorBlock error) {
    // textOnly is the parser that yields PostedText; putting P::model here would no longer fit the
    // completion's type.
    return callService({kAppTarget, "kib.topic.post",
                        P::withUser({P::textOrEmpty(classId), P::dictionaryOf(topic)}),
                        "Create topic failed with error:%@"},
                       P::textOnly, std::move(completion), std::move(error));
}

// Sends the topic's id and no direction or count, so nothing in this call can ask for a vote to be
// taken back. The completion gets a text from P::success, not the new number of votes.
KibHTTPEngine::Request KibHTTPEngine::praiseTopic(const std::optional<std::string>& topicId,
                                                  Completion<std::string> completion,
                                                  ErrorBlock error) {
    return callService({kAppTarget, "kib.topic.vote", P::withUser({P::textOrEmpty(topicId)}),
                        "Praise topic failed with error:%@"},
                       P::success, std::move(completion), std::move(error));
}

// Reports that an attachment was opened. The resource id travels alone, without the user, and the
// attachment itself is not fetched here.
KibHTTPEngine::Request KibHTTPEngine::attachmentClickWithResourceId(
    const std::optional<std::string>& resourceId, Completion<std::string> completion,
    ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.v2.topic.attclick", nlohmann::json::array({P::textOrEmpty(resourceId)}),
         "clickAttach with data failed with error:%@"},
        P::success, std::move(completion), std::move(error));
}

// The topic id comes before the page record, and both are needed for each further page.
KibHTTPEngine::Request KibHTTPEngine::getReviewListWithTopicId(
    const std::optional<std::string>& topicId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<KibReviewList>> completion, ErrorBlock error) {
    return callService({kAppTarget, "kib.topic.reviewlist",
                        P::withUser({P::textOrEmpty(topicId), P::dictionaryOf(page)}),
                        "Get review list failed with error:%@"},
                       P::model<KibReviewList>, std::move(completion), std::move(error));
}

// The counterpart of createTopic for an answer to a topic: the parent's id goes first and the new
// record second.
KibHTTPEngine::Request KibHTTPEngine::createReview(const std::shared_ptr<KibReview>& review,
                                                   const std::optional<std::string>& topicId,
                                                   Completion<PostedText> completion,
                                                   ErrorBlock error) {
    // The service differs from the list's by its ending alone: "kib.topic.review" posts,
    // "kib.topic.reviewlist" reads.
    return callService({kAppTarget, "kib.topic.review",
                        P::withUser({P::textOrEmpty(topicId), P::dictionaryOf(review)}),
                        "Create review failed with error:%@"},
                       P::textOnly, std::move(completion), std::move(error));
}

// Fetches the code for a class that signinWithCode can then send.
KibHTTPEngine::Request KibHTTPEngine::getSigninCodeWithClassId(
    const std::optional<std::string>& classId, Completion<nlohmann::json> completion,
    ErrorBlock error) {
    // The completion takes bare JSON because firstOrEmptyText passes on an element of the answer
    // without building a model; a caller has to check its type before reading it as text.
    return callService({kAppTarget, "kib.signup.varicode", P::withUser({P::textOrEmpty(classId)}),
                        "Get signin code failed with error:%@"},
                       P::firstOrEmptyText, std::move(completion), std::move(error));
}

// Sends the code without a class, date or period, so the code alone has to identify the sign-in.
// revise_stuSignUpWithCode sends those values along and also reports an event.
KibHTTPEngine::Request KibHTTPEngine::signinWithCode(const std::optional<std::string>& code,
                                                     Completion<std::string> completion,
                                                     ErrorBlock error) {
    return callService({kAppTarget, "kib.signup.signup", P::withUser({P::textOrEmpty(code)}),
                        "Sign in failed with error:%@"},
                       P::success, std::move(completion), std::move(error));
}

// Shares its model and failure line with revise_getClassInfoWithClassId but asks another service,
// so a log line alone does not tell which of the two failed.
KibHTTPEngine::Request KibHTTPEngine::getClassDetailWithClassId(
    const std::optional<std::string>& classId, Completion<std::shared_ptr<KibTrain>> completion,
    ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.class.classinfo_new", P::withUser({P::textOrEmpty(classId)}),
         "Get class detail failed with error:%@"},
        P::model<KibTrain>, std::move(completion), std::move(error));
}

// The class id is a plain string here, not an optional, so a caller holding an optional must
// settle the missing case first.
KibHTTPEngine::Request KibHTTPEngine::getTrainDetailWithClassId(
    const std::string& classId, Completion<std::shared_ptr<KibTrainDetail>> completion,
    ErrorBlock error) {
    // Neither the user nor a placeholder is sent; revise_getClassExtroInfoWithClassId gets the
    // same model from a service that takes the user as well.
    return callService({kAppTarget, "kib.extra.info", nlohmann::json::array({classId}),
                        "Get train detail failed with error:%@"},
                       P::model<KibTrainDetail>, std::move(completion), std::move(error));
}

// Photos come page by page for one class, in the same payload order as the topic's reviews: parent
// id, then page.
KibHTTPEngine::Request KibHTTPEngine::getAlbumPhotosWithClassId(
    const std::optional<std::string>& classId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<KibAlbums>> completion, ErrorBlock error) {
    // The album's failure line is the one of the topic lists it was made from.
    return callService({kAppTarget, "kib.topic.getimages",
                        P::withUser({P::textOrEmpty(classId), P::dictionaryOf(page)}),
                        "Get topic list failed with error:%@"},
                       P::model<KibAlbums>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getActivityListWithClassId(
    const std::optional<std::string>& classId,
    Completion<std::vector<std::shared_ptr<KibActivity>>> completion, ErrorBlock error) {
    // The second slot is an explicit null, so the payload stays two elements long, for instance
    // ["42", null]. The answer is a bare list, hence P::list and a vector in place of a model.
    return callService(
        {kAppTarget, "kib.activity.list", nlohmann::json::array({P::textOrEmpty(classId), nullptr}),
         "Get activity list failed with error:%@"},
        P::list<KibActivity>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getCertificationWithClassId(
    const std::optional<std::string>& classId,
    Completion<std::shared_ptr<KibCertification>> completion, ErrorBlock error) {
    // The certificate depends on both the class and the user, so withUser is needed here although
    // no user parameter appears in the signature.
    return callService({kAppTarget, "kib.certificate.info", P::withUser({P::textOrEmpty(classId)}),
                        "Get certification failed with error:%@"},
                       P::model<KibCertification>, std::move(completion), std::move(error));
}
