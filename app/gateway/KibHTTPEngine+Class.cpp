#include "app/community/model/KibReview.h"
#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopic.h"
#include "app/community/model/KibTopicList.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/training/model/KibClassList.h"

using P = KibPayload;

KibHTTPEngine::Request KibHTTPEngine::getClassListWithPage(
    const std::shared_ptr<KibPage>& page, Completion<std::shared_ptr<KibClassList>> completion,
    ErrorBlock error) {
    return callService({kAppTarget, "kib.class.list_nocount", P::withUser({P::dictionaryOf(page)}),
                        "Get class list failed with error:%@"},
                       P::model<KibClassList>, std::move(completion), std::move(error));
}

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

KibHTTPEngine::Request KibHTTPEngine::getTopicDetailWithTopicId(
    const std::optional<std::string>& topicId, Completion<std::shared_ptr<KibTopic>> completion,
    ErrorBlock error) {
    return callService({kAppTarget, "kib.topic.particulars", P::withUser({P::textOrEmpty(topicId)}),
                        "Get topic detail failed with error:%@"},
                       P::model<KibTopic>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::createTopic(const std::shared_ptr<KibTopic>& topic,
                                                  const std::optional<std::string>& classId,
                                                  Completion<PostedText> completion,
                                                  ErrorBlock error) {
    return callService({kAppTarget, "kib.topic.post",
                        P::withUser({P::textOrEmpty(classId), P::dictionaryOf(topic)}),
                        "Create topic failed with error:%@"},
                       P::textOnly, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::praiseTopic(const std::optional<std::string>& topicId,
                                                  Completion<std::string> completion,
                                                  ErrorBlock error) {
    return callService({kAppTarget, "kib.topic.vote", P::withUser({P::textOrEmpty(topicId)}),
                        "Praise topic failed with error:%@"},
                       P::success, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::attachmentClickWithResourceId(
    const std::optional<std::string>& resourceId, Completion<std::string> completion,
    ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.v2.topic.attclick", nlohmann::json::array({P::textOrEmpty(resourceId)}),
         "clickAttach with data failed with error:%@"},
        P::success, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getReviewListWithTopicId(
    const std::optional<std::string>& topicId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<KibReviewList>> completion, ErrorBlock error) {
    return callService({kAppTarget, "kib.topic.reviewlist",
                        P::withUser({P::textOrEmpty(topicId), P::dictionaryOf(page)}),
                        "Get review list failed with error:%@"},
                       P::model<KibReviewList>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::createReview(const std::shared_ptr<KibReview>& review,
                                                   const std::optional<std::string>& topicId,
                                                   Completion<PostedText> completion,
                                                   ErrorBlock error) {
    return callService({kAppTarget, "kib.topic.review",
                        P::withUser({P::textOrEmpty(topicId), P::dictionaryOf(review)}),
                        "Create review failed with error:%@"},
                       P::textOnly, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::getSigninCodeWithClassId(
    const std::optional<std::string>& classId, Completion<nlohmann::json> completion,
    ErrorBlock error) {
    return callService({kAppTarget, "kib.signup.varicode", P::withUser({P::textOrEmpty(classId)}),
                        "Get signin code failed with error:%@"},
                       P::firstOrEmptyText, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::signinWithCode(const std::optional<std::string>& code,
                                                     Completion<std::string> completion,
                                                     ErrorBlock error) {
    return callService({kAppTarget, "kib.signup.signup", P::withUser({P::textOrEmpty(code)}),
                        "Sign in failed with error:%@"},
                       P::success, std::move(completion), std::move(error));
}
