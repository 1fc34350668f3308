/*
 * Sends the subscription and article requests: listing, joining, history, menus, praise,
 * collecting, comments and read checks. The place of the user id differs between services, so one
 * call's argument layout is no guide to another's. A converter turns the reply into a model, a
 * list of menus or a list of ids, while calls without one pass the payload on. The lists of
 * collected and commented items wrap the completion in byType, which picks the model by the
 * requested type once the answer is there. Nothing is stored between calls.
 */
#include "app/community/model/ZoneTopicList.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/model/KibPage.h"
#include "app/message/model/WyxArticleMyComments.h"
#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/model/WyxSubscriptions.h"
#include "platform/foundation/Json.h"

using P = KibPayload;

namespace {

// Used by the read check alone; the other calls here go to kAppTarget.
constexpr const char* kTimelineTarget = "9";
constexpr auto kHTTPEngineSubscribeError = KibServiceCall::Log::Error;

// A positional payload (an initializer list of two would otherwise read as an object).
nlohmann::json httpEngineSubscribeArgs(std::initializer_list<nlohmann::json> values) {
    nlohmann::json payload = nlohmann::json::array();
    for (const auto& value : values) payload.push_back(value);
    return payload;
}

nlohmann::json httpEngineSubscribeText(const KibHTTPEngine::Text& value) {
    // A text the caller leaves out still takes its slot, so the arguments after it keep their
    // positions.
    return P::textOrEmpty(value);
}

// Reduces the reply to the ids whose record says true: [{"k": true, "m": "a1"}, {"k": false, "m":
// "a2"}, {"m": "a3"}] gives ["a1"]. The ids keep the reply's order, their JSON type and any
// duplicates.
nlohmann::json readIds(const KibPayload::Answer& records) {
    nlohmann::json ids = nlohmann::json::array();
    // An unusable answer becomes an empty array, so the completion sees no read messages instead
    // of an error.
    if (!records || !records->is_array()) return ids;
    for (const auto& record : *records) {
        const auto* read = platform::Json::member(record, "k");
        const auto* id = platform::Json::member(record, "m");
        // A value that yields no boolean counts as false, so a doubtful record is left out rather
        // than reported as read.
        if (read && id && platform::Json::boolean(*read).value_or(false)) ids.push_back(*id);
    }
    return ids;
}

KibHTTPEngine::SubscriptionMenus menusOf(const KibPayload::Answer& answer) {
    // The menus sit under "menu" inside an object, which is why the list converter is not applied
    // to the answer directly.
    if (!answer || !answer->is_object()) return {};
    return P::list<WyxSubscriptionMenu>(P::value(answer, "menu"));
}

// The page the answer makes for a type; nothing for a type the lists do not know.
template <class Variant, class Article>
std::function<void(const KibPayload::Answer&)> byType(const KibHTTPEngine::Text& type,
                                                      KibHTTPEngine::Completion<Variant> done) {
    // type is captured by value because the lambda runs when the answer arrives, after the
    // caller's reference may have gone. The lambda calls done itself, so callers pass it to
    // callService in place of a converter and a completion.
    return [type, done = std::move(done)](const KibPayload::Answer& answer) {
        if (!done) return;
        // A type equals at most one of the two names, so done runs at most once. Topics are read
        // as ZoneTopicList for both lists; Article is the part that differs between them.
        if (type == "topic") done(Variant(P::model<ZoneTopicList>(answer)));
        if (type == "article") done(Variant(P::model<Article>(answer)));
    };
}

}  // namespace

KibHTTPEngine::Request KibHTTPEngine::subscribe_requestSubscriptionListWithCompletionBlock(
    Completion<Subscriptions> completion, ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.subscribe.subscribe_list", P::withUser(),
         "subscribe request subscription list failed with error:%@", kHTTPEngineSubscribeError},
        P::list<WyxSubscription>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_searchSubscriptionWithId(
    const std::string& subscribeId, Completion<Payload> completion, ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.subscribe.get_subscribe_by_id",
         httpEngineSubscribeArgs({subscribeId, P::currentUserId()}),
         "subscribe revise search subscription failed with error:%@", kHTTPEngineSubscribeError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_subscribeSubscriptionWithId(
    const std::string& subscribeId, Completion<Payload> completion, ErrorBlock error) {
    // The last two arguments are constants, so joining subscription "s1" as user "u1" is sent as
    // ["s1", "u1", "iOS", "iPhone"].
    return callService({kAppTarget, "kib.subscribe.join_subscribe",
                        httpEngineSubscribeArgs({subscribeId, P::currentUserId(), "iOS", "iPhone"}),
                        "subscribe a subscription failed with error:%@", kHTTPEngineSubscribeError},
                       std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_requestArticleDetailWithArticleId(
    const std::string& articleId, Completion<Payload> completion, ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.subscribe.get_article_by_id",
         httpEngineSubscribeArgs({articleId, P::currentUserId()}),
         "subscribe get article detail failed with error:%@", kHTTPEngineSubscribeError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_requestHistoryWithSubscribeId(
    const std::string& subscribeId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<WyxSubscriptions>> completion, ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.subscribe.subscribe_article_list_by_page",
         httpEngineSubscribeArgs({subscribeId, P::currentUserId(), P::dictionaryOf(page)}),
         "subscribe history detail failed with error:%@", kHTTPEngineSubscribeError},
        P::model<WyxSubscriptions>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_checkMessageIsReadWithMsgIds(
    const std::vector<std::string>& messageIds, Completion<nlohmann::json> completion,
    ErrorBlock error) {
    // This call passes Log::None, unlike the rest here, so the error callback is the place to
    // notice a failure.
    return callService(
        {kTimelineTarget, "upns.timeline.checkisread",
         httpEngineSubscribeArgs({P::currentUserId(), messageIds}), "", KibServiceCall::Log::None},
        readIds, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_requestSubscriptionMenuWithSubscribeId(
    const Text& subscribeId, Completion<SubscriptionMenus> completion, ErrorBlock error) {
    // No user id is sent, so the menu is asked for by subscription alone.
    return callService({kAppTarget, "kib.subscribe.subscribe_menu_info",
                        httpEngineSubscribeArgs({httpEngineSubscribeText(subscribeId)}),
                        "subscribe menu failed with error:%@", kHTTPEngineSubscribeError},
                       menusOf, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_requestRecordClickeWithSubscribeId(
    const Text& subscribeId, const Text& subscribeName, const Text& menuId, unsigned long type,
    Completion<Payload> completion, ErrorBlock error) {
    // The payload order differs from the parameter order: subscription id, user, type, name, menu
    // id. Three of them are texts, so a swap would compile unnoticed.
    return callService(
        {kAppTarget, "kib.subscribe.menu_click_record",
         httpEngineSubscribeArgs({httpEngineSubscribeText(subscribeId), P::currentUserId(), type,
                                  httpEngineSubscribeText(subscribeName),
                                  httpEngineSubscribeText(menuId)}),
         "record click article failed with error:%@", kHTTPEngineSubscribeError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_praiseArticleWithArticleId(
    const Text& articleId, const std::optional<nlohmann::json>& postDate, bool praiseOrCancel,
    Completion<Payload> completion, ErrorBlock error) {
    // One method serves both directions, and the flag changes nothing but the service name, so a
    // failed cancel carries the same failure text as a failed praise. An absent date is sent as
    // the number 0, which holds the third slot: ["u1", "a1", 0].
    return callService(
        {kAppTarget, praiseOrCancel ? "kib.subscribe.vote_on_date" : "kib.subscribe.devote_on_date",
         httpEngineSubscribeArgs(
             {P::currentUserId(), httpEngineSubscribeText(articleId), postDate.value_or(0)}),
         "praise article failed with error:%@", kHTTPEngineSubscribeError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_collectArticleWithArticleId(
    const Text& articleId, const std::optional<nlohmann::json>& postDate, bool collectOrCancel,
    Completion<Payload> completion, ErrorBlock error) {
    // Uses the same payload layout as the praise call, including 0 for an absent date, and
    // likewise picks the service by the flag.
    return callService(
        {kAppTarget,
         collectOrCancel ? "kib.subscribe.collect_on_date" : "kib.subscribe.decollect_on_date",
         httpEngineSubscribeArgs(
             {P::currentUserId(), httpEngineSubscribeText(articleId), postDate.value_or(0)}),
         "collect article failed with error:%@", kHTTPEngineSubscribeError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_commentWithArticleId(const Text& articleId,
                                                                     const Text& content,
                                                                     Completion<Payload> completion,
                                                                     ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.subscribe.reply",
         httpEngineSubscribeArgs({P::currentUserId(), httpEngineSubscribeText(articleId),
                                  httpEngineSubscribeText(content)}),
         "comment article failed with error:%@", kHTTPEngineSubscribeError},
        std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_requestCommentsWithArticleId(
    const Text& articleId, const std::shared_ptr<KibPage>& page,
    Completion<std::shared_ptr<ZoneTopicList>> completion, ErrorBlock error) {
    return callService(
        {kAppTarget, "kib.subscribe.replylist",
         httpEngineSubscribeArgs(
             {P::currentUserId(), httpEngineSubscribeText(articleId), P::dictionaryOf(page)}),
         "comment list failed with error:%@", kHTTPEngineSubscribeError},
        P::model<ZoneTopicList>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_reportArticleShareWithArticleId(
    const Text& articleId, Completion<std::shared_ptr<ZoneTopicList>> completion,
    ErrorBlock error) {
    // The article comes before the user, the reverse of the praise, collect and comment calls.
    return callService(
        {kAppTarget, "kib.subscribe.transpond_article",
         httpEngineSubscribeArgs({httpEngineSubscribeText(articleId), P::currentUserId()}),
         "report article share failed with error:%@", kHTTPEngineSubscribeError},
        P::model<ZoneTopicList>, std::move(completion), std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_getMyCollectTopicOrArticleWithType(
    const Text& type, const std::shared_ptr<KibPage>& page, Completion<MyCollected> completion,
    ErrorBlock error) {
    // The type is used twice: it goes to the service and also selects the model for the reply.
    // With "article" the completion gets a WyxSubscriptions, with "topic" a ZoneTopicList, and
    // with another type it is not called.
    return callService({kAppTarget, "kib.v2.topic.mycollectlistbytype",
                        httpEngineSubscribeArgs({P::currentUserId(), httpEngineSubscribeText(type),
                                                 P::dictionaryOf(page)}),
                        "get my collect list failed with error:%@", kHTTPEngineSubscribeError},
                       byType<MyCollected, WyxSubscriptions>(type, std::move(completion)),
                       std::move(error));
}

KibHTTPEngine::Request KibHTTPEngine::subscribe_getMyCommentTopicOrArticleWithType(
    const Text& type, const std::shared_ptr<KibPage>& page, Completion<MyCommented> completion,
    ErrorBlock error) {
    // Works like the collected list, but an article reply is read as WyxArticleMyComments. A new
    // type needs a branch in byType and a matching alternative in both variants.
    return callService({kAppTarget, "kib.v2.topic.myreplylistbytype",
                        httpEngineSubscribeArgs({P::currentUserId(), httpEngineSubscribeText(type),
                                                 P::dictionaryOf(page)}),
                        "get my comment list failed with error:%@", kHTTPEngineSubscribeError},
                       byType<MyCommented, WyxArticleMyComments>(type, std::move(completion)),
                       std::move(error));
}
