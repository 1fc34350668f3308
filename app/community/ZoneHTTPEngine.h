#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/gateway/KibHTTPEngine.h"

class WyxCircleDetail;
class WyxCircleTopList;
class WyxClassifications;
class WyxSubjects;
class ZoneCategory;
class ZoneCircle;
class ZoneOperation;
class ZonePage;
class ZoneRegister;
class ZoneReview;
class ZoneReviewList;
class ZoneTopic;
class ZoneTopicList;

// The community's service client: one method per community service, each sending its
// positional payload through the shared gateway client and handing the page the models built
// from the answer. It keeps nothing between calls. Main thread only.
class ZoneHTTPEngine {
  public:
    using Request = KibHTTPEngine::Request;
    using Payload = KibHTTPEngine::Payload;
    template <class Value>
    using Completion = KibHTTPEngine::Completion<Value>;
    using ErrorBlock = KibHTTPEngine::ErrorBlock;
    using Text = std::optional<std::string>;
    using Page = std::shared_ptr<ZonePage>;
    using Topic = std::shared_ptr<ZoneTopic>;
    using TopicList = Completion<std::shared_ptr<ZoneTopicList>>;
    template <class M>
    using Models = std::vector<std::shared_ptr<M>>;

    static constexpr const char* kTarget = "60001";
    static constexpr const char* kResourceTarget = "2";

    // Made with init() on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<ZoneHTTPEngine> sharedEngine();

    ZoneHTTPEngine() = default;
    ZoneHTTPEngine(const ZoneHTTPEngine&) = delete;
    ZoneHTTPEngine& operator=(const ZoneHTTPEngine&) = delete;

    // Configures the shared gateway client with the same values as the app engine does.
    void init();
    const std::shared_ptr<OrvHTTPEngine>& engine() const { return engine_; }
    void setEngine(std::shared_ptr<OrvHTTPEngine> engine) { engine_ = std::move(engine); }

    // The reply's payload goes to the completion, errors pass on unchanged.
    Request requestWithDestinationTarget(const std::string& target, const std::string& service,
                                         const nlohmann::json& payload,
                                         Completion<Payload> completion, ErrorBlock error);

    // --- Banners and circles
    Request getZonePicturesWithCompletionBlock(Completion<Models<ZoneOperation>> completion,
                                               ErrorBlock error);
    // status: true for the user's training-class circles, false for public communities.
    Request getJoinedCircleWithCircleStatus(bool status, Completion<Models<ZoneCircle>> completion,
                                            ErrorBlock error);
    Request joinCircleWithCircleId(const Text& circleId, Completion<Payload> completion,
                                   ErrorBlock error);
    // The circle's basic record as the server sent it.
    Request WithCircleId(const Text& circleId, Completion<Payload> completion, ErrorBlock error);
    Request codeVerifyWithCircleId(const Text& circleId, const Text& verifyCode,
                                   Completion<Payload> completion, ErrorBlock error);
    Request quitCircle(const Text& circleId, Completion<std::string> completion, ErrorBlock error);
    Request getUserCirclesWithCompletionBlock(Completion<Payload> completion, ErrorBlock error);
    Request registerInnerUserCircle(const Text& circleId, Completion<std::string> completion,
                                    ErrorBlock error);
    Request registerCircle(const Text& circleId, const std::shared_ptr<ZoneRegister>& record,
                           Completion<std::string> completion, ErrorBlock error);
    Request getCircleStatus(const Text& circleId, Completion<Payload> completion, ErrorBlock error);

    // --- Topic lists
    Request getTopicsWithCircleId(const Text& circleId, const Text& categoryId,
                                  const Text& sortType, bool isGreat, const Page& page,
                                  TopicList completion, ErrorBlock error);
    Request getTopicsWithCircleId_filterTime(const Text& circleId, const Text& categoryId,
                                             const Text& sortType, const Text& filterTime,
                                             const Page& page, TopicList completion,
                                             ErrorBlock error);
    Request getPushTopicsWithCircleId(const Text& circleId, const Text& categoryId,
                                      const Text& sortType, const Page& page, TopicList completion,
                                      ErrorBlock error);
    // mineTopicType: 0 reviewed, 1 collected, 2 posted.
    Request getMineTopicsWithPage(const Page& page, long long mineTopicType, TopicList completion,
                                  ErrorBlock error);
    // In the category that the open circle shows.
    Request searchTopicWithKeyword(const Text& keyword, const Page& page, const Text& circleId,
                                   TopicList completion, ErrorBlock error);
    Request getCircleCategoriesWithCircleId(const Text& circleId,
                                            Completion<Models<ZoneCategory>> completion,
                                            ErrorBlock error);

    // --- Topics
    Request getTopicDetailWithTopicId(const Text& topicId, Completion<Topic> completion,
                                      ErrorBlock error);
    Request getTopicDetailModifiedWithTopicId(const Text& topicId, Completion<Topic> completion,
                                              ErrorBlock error);
    Request deleteTopic(const Topic& topic, Completion<Payload> completion, ErrorBlock error);
    Request pushGreatWithTopicId(const Text& topicId, bool isPushNotification,
                                 Completion<std::string> completion, ErrorBlock error);
    Request cancelGreatWithTopicId(const Text& topicId, bool isPushNotification,
                                   Completion<std::string> completion, ErrorBlock error);
    // The circle is not sent: the topic is named by its id and creation time.
    Request collectTopic(const Topic& topic, const Text& circleId,
                         Completion<std::string> completion, ErrorBlock error);
    Request decollectTopic(const Topic& topic, Completion<std::string> completion,
                           ErrorBlock error);
    Request praiseTopic(const Topic& topic, const Text& circleId,
                        Completion<std::string> completion, ErrorBlock error);
    Request depraiseTopic(const Topic& topic, Completion<std::string> completion, ErrorBlock error);
    // Posts into the category that the open circle shows; the page gets the answer's text.
    Request createTopic(const Topic& topic, const Text& circleId, Completion<Text> completion,
                        ErrorBlock error);
    Request rev_createTopic(const Topic& topic, const Text& circleId, const Text& forumId,
                            Completion<Text> completion, ErrorBlock error);
    Request attachmentClickWithResourceId(const Text& resourceId,
                                          Completion<std::string> completion, ErrorBlock error);
    // The playable address of a video resource, nothing while it is being converted.
    Request getResourceId(const Text& resourceId, Completion<Text> completion, ErrorBlock error);

    // --- Reviews
    Request getReviewListWithTopicId(const Text& topicId, const Page& page, const Text& circleId,
                                     Completion<std::shared_ptr<ZoneReviewList>> completion,
                                     ErrorBlock error);
    Request deleteReview(const Text& topicId, const Text& reviewId, Completion<Payload> completion,
                         ErrorBlock error);
    Request createReview(const std::shared_ptr<ZoneReview>& review, const Text& topicId,
                         const Text& circleId, Completion<Text> completion, ErrorBlock error);

    // --- Forums of a circle
    Request rev_requestCircleDetailWithCircleId(
        const Text& circleId, const Text& forumId,
        Completion<std::shared_ptr<WyxCircleDetail>> completion, ErrorBlock error);
    Request rev_requestClassificationsWithCircleId(
        const Text& circleId, const Text& forumId,
        Completion<std::shared_ptr<WyxClassifications>> completion, ErrorBlock error);
    Request rev_requestSubjectsWithCircleId(const Text& circleId, const Text& forumId,
                                            const Page& page,
                                            Completion<std::shared_ptr<WyxSubjects>> completion,
                                            ErrorBlock error);
    Request rev_requestTopTopicsWithWithCircleId(
        const Text& circleId, const Text& forumId, const Page& page,
        Completion<std::shared_ptr<WyxCircleTopList>> completion, ErrorBlock error);

    // The video address named first in the resource's resolution list that has an entry.
    static Text videoAddressOf(const Payload& payload);

  private:
    template <class Value, class Convert>
    Request callService(const KibServiceCall& call, Convert convert, Completion<Value> completion,
                        ErrorBlock error) {
        return cooker_->callService<Value>(call, std::move(convert), std::move(completion),
                                           std::move(error));
    }

    // Cooks the calls the way the app engine does, over the same gateway client.
    std::shared_ptr<KibHTTPEngine> cooker_;
    std::shared_ptr<OrvHTTPEngine> engine_;
};
