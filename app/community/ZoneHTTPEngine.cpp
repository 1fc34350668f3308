/*
 * Turns each community action into one gateway request: the arguments are packed into a positional
 * JSON array, paired with a service name and a converter, and sent through callService to the
 * gateway client held in cooker_. The small helpers at the top build these arrays and put an empty
 * text where a value is missing, so that later values keep their positions. The converter shapes
 * the answer's payload into the model, list, text or raw payload that the completion takes. init()
 * has to run before any request, and sharedEngine() sees to that for the shared instance. Besides
 * its arguments, a request may read the current user and the category chosen in the menu at the
 * moment it is built.
 */
#include "app/community/ZoneHTTPEngine.h"

#include "app/community/ZoneMenuManager.h"
#include "app/community/model/WyxCircleDetail.h"
#include "app/community/model/WyxCircleTopList.h"
#include "app/community/model/WyxClassifications.h"
#include "app/community/model/WyxSubjects.h"
#include "app/community/model/ZoneCategory.h"
#include "app/community/model/ZoneCircle.h"
#include "app/community/model/ZoneOperation.h"
#include "app/community/model/ZoneRegister.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/SharedInstances.h"

using P = KibPayload;
using json = nlohmann::json;

namespace {

using Text = ZoneHTTPEngine::Text;

// Gives an optional text its place in a payload. An absent value has to be sent as something,
// since dropping it would move every later argument one position forward.
json text(const Text& value) {
    return P::textOrEmpty(value);
}

// A null page still takes its position, as an empty text. Callers can therefore ask for a list
// without paging and leave the rest of the payload unchanged.
json pageOf(const ZoneHTTPEngine::Page& page) {
    return page ? page->dictionary() : json("");
}

// Only a JSON null is replaced here. An empty object or any other value goes out unchanged.
json dictionaryOrEmpty(const json& dictionary) {
    return dictionary.is_null() ? json("") : dictionary;
}

// Covers both ways a model can be missing: a null pointer, and a model whose dictionary() is JSON
// null. Either one is sent as an empty text.
template <class M>
json dictionaryOrEmpty(const std::shared_ptr<M>& model) {
    // The inner call gets a json value and so picks the plain overload above, not this template
    // again.
    return model ? dictionaryOrEmpty(model->dictionary()) : json("");
}

// The id keeps the JSON type the model holds, so a numeric 15 is sent as 15 and not as "15". A
// null topic or a null id becomes an empty text, and the request is still sent.
json topicIdOf(const ZoneHTTPEngine::Topic& topic) {
    return topic && !topic->topicId().is_null() ? topic->topicId() : json("");
}

// Follows the same rule as topicIdOf, independently of it: a topic with an id but no creation time
// still sends its id, with an empty text after it.
json createdTimeOf(const ZoneHTTPEngine::Topic& topic) {
    return topic && !topic->createdTime().is_null() ? topic->createdTime() : json("");
}

// Read from the shared menu when the request is built, not when the answer arrives. Changing the
// menu afterwards does not alter a request already made, but the next one uses the new category.
json openCategory() {
    return text(ZoneMenuManager::shared()->categoryId());
}

// Asked afresh for each request, so a change of the shared user is picked up without rebuilding
// the engine.
bool isOutsideUser() {
    return UserDefault::sharedUser()->isOutsideUser();
}

// Builds the description of one service call. The last three parameters are not meant to be
// passed: their defaults are evaluated where call() is written, so they record the calling
// function and line. For requests built by socialCall, topicListCall, forumCall or postCall that
// place is the helper, not the public method.
KibServiceCall call(const char* service, json payload, const char* failure,
                    const char* target = ZoneHTTPEngine::kTarget,
                    const char* file = __builtin_FILE(),
                    const char* function = __builtin_FUNCTION(), unsigned line = __builtin_LINE()) {
    // A null failure text does two things: the stored text becomes empty instead of a null
    // pointer, and logging is set to None. Passing any text, even an empty one, selects console
    // logging.
    KibServiceCall made{target, service, std::move(payload), failure ? failure : "",
                        failure ? KibServiceCall::Log::Console : KibServiceCall::Log::None};
    made.file = file;
    made.function = function;
    made.line = line;
    return made;
}

// [user id, topic id, creation time]: how the social services name a topic.
KibServiceCall socialCall(const char* service, const ZoneHTTPEngine::Topic& topic,
                          const char* failure) {
    // A null topic gives two empty texts after the user id, so the array has three positions in
    // every case.
    return call(service, P::withUser({topicIdOf(topic), createdTimeOf(topic)}), failure);
}

// The eight positions of the topic list service.
KibServiceCall topicListCall(const Text& circleId, const Text& categoryId, bool isGreat,
                             bool pushed, const Text& sortType, const Text& filterTime,
                             const ZoneHTTPEngine::Page& page, const char* failure) {
    // The order is the contract with the service: user, circle, category, great flag, pushed flag,
    // sort type, filter time, page. The two flags are neighbouring bools, so swapping them would
    // compile without a warning and ask for a different list.
    return call("kib.v2.topic.topiclist",
                P::withUser({text(circleId), text(categoryId), isGreat, pushed, text(sortType),
                             text(filterTime), pageOf(page)}),
                failure);
}

// The forum services carry the user id last.
KibServiceCall forumCall(const char* service, const Text& circleId, const Text& forumId,
                         std::optional<json> page, const char* failure) {
    // The braces make an array, because nlohmann::json builds an object only when every element is
    // itself a two-element array starting with a string.
    json payload = {text(circleId), text(forumId), P::currentUserId()};
    // No page and an empty page differ here. With nullopt the array ends after the user id and has
    // three elements; with pageOf() of a null page it has four, the last being an empty text.
    if (page) payload.push_back(std::move(*page));
    return call(service, std::move(payload), failure);
}

// The category is taken as ready-made json so that both ways of posting can share this:
// createTopic passes the menu's category, rev_createTopic passes the forum id it was given.
KibServiceCall postCall(const Text& circleId, json category, const ZoneHTTPEngine::Topic& topic,
                        const char* failure) {
    return call("kib.v2.topic.post",
                P::withUser({text(circleId), std::move(category), dictionaryOrEmpty(topic)}),
                failure);
}

// Strips blanks at both ends and keeps those inside. For " a b " the first non-blank is at 1 and
// the last at 3, so three characters from 1 are taken, giving "a b".
std::string trimmed(const std::string& value) {
    const char* blank = " \t\n\r\v\f";
    const auto begin = value.find_first_not_of(blank);
    // A text that is empty or all blanks has no first non-blank. It must leave here, since npos as
    // a start position would make substr throw.
    if (begin == std::string::npos) return "";
    return value.substr(begin, value.find_last_not_of(blank) - begin + 1);
}

// Keeps empty pieces and does not trim: "a,,b" gives "a", "" and "b", a trailing comma adds a last
// empty piece, and an empty list gives one empty piece. The result therefore has at least one
// element.
std::vector<std::string> splitAtCommas(const std::string& list) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        // On the last piece comma is npos, so the count is far larger than what is left and substr
        // cuts it at the end of the text. If the list ends in a comma, start equals the size,
        // which substr accepts and answers with an empty text.
        pieces.push_back(list.substr(start, comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

// Value 2 has no case of its own: it and every other value, negative ones included, get the list
// of published topics.
const char* mineTopicService(long long type) {
    switch (type) {
        case 0:
            return "kib.v2.topic.myreviewlist_nocount";
        case 1:
            return "kib.v2.topic.mycollectlist_nocount";
        default:
            return "kib.v2.topic.mypublishlist_nocount";
    }
}

}  // namespace

// Builds the engine on demand and again after a reset. A caller that kept the earlier pointer goes
// on using the old engine, so fetch it here each time instead of storing it. The check and the
// creation are not locked, which is why the main-thread rule matters.
std::shared_ptr<ZoneHTTPEngine> ZoneHTTPEngine::sharedEngine() {
    static std::shared_ptr<ZoneHTTPEngine> instance;
    // A static initialiser runs once, so the reset hook is registered a single time however often
    // the engine is dropped and rebuilt. The lambda can reach instance without a capture because
    // it is static.
    static const bool registered = [] {
        platform::SharedInstances::registerReset("ZoneHTTPEngine", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    // Tested on each call, not only the first, because the reset hook empties the pointer.
    if (!instance) {
        instance = std::make_shared<ZoneHTTPEngine>();
        instance->init();
    }
    return instance;
}

// Creates the cooker that every request goes through; before this runs cooker_ is null and no
// request may be made. The order matters, as the cooker is initialised before its client is read
// into engine_.
void ZoneHTTPEngine::init() {
    cooker_ = std::make_shared<KibHTTPEngine>();
    cooker_->init();
    engine_ = cooker_->engine();
}

// The open route for services without a method of their own. It goes straight to the cooker with
// the payload as given, so no user id is added, no converter is chosen here and no failure text is
// set.
ZoneHTTPEngine::Request ZoneHTTPEngine::requestWithDestinationTarget(const std::string& target,
                                                                     const std::string& service,
                                                                     const json& payload,
                                                                     Completion<Payload> completion,
                                                                     ErrorBlock error) {
    return cooker_->requestWithDestinationTarget(target, service, payload, std::move(completion),
                                                 std::move(error));
}

// The payload carries a text such as "[hd, sd]" under extension, attributes, resolution, and the
// addresses sit beside it in attributes under those names. The names are tried in the listed
// order. If "hd" has no text entry but "sd" has, the address of "sd" is returned.
ZoneHTTPEngine::Text ZoneHTTPEngine::videoAddressOf(const Payload& payload) {
    const auto extension = P::value(payload, "extension");
    const auto attributes = P::value(extension, "attributes");
    const auto resolution = P::value(attributes, "resolution");
    // The lookups above are not tested one by one; this check on the last of them decides whether
    // there is a list to read.
    if (!resolution || !resolution->is_string()) return std::nullopt;
    const std::string list = trimmed(resolution->get<std::string>());
    // Below two characters there is no pair of brackets to remove, and the size minus two would
    // wrap round to a huge unsigned number.
    if (list.size() < 2) return std::nullopt;
    // The first and last characters are dropped without looking at them, so the list is expected
    // to be bracketed. "[hd, sd]" leaves "hd, sd", which splits into "hd" and " sd"; the blank is
    // why each piece is trimmed before the lookup.
    for (const auto& piece : splitAtCommas(list.substr(1, list.size() - 2))) {
        const auto address = P::value(attributes, trimmed(piece));
        // An entry of another type is passed over and the next name is tried. An empty text does
        // count as an address and ends the search.
        if (address && address->is_string()) return address->get<std::string>();
    }
    return std::nullopt;
}

// --- Banners and circles

ZoneHTTPEngine::Request ZoneHTTPEngine::getZonePicturesWithCompletionBlock(
    Completion<Models<ZoneOperation>> completion, ErrorBlock error) {
    return callService(
        call("kib.v2.operation.headpic", P::withUser(), "Get zone pictures failed with error:%@"),
        P::list<ZoneOperation>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getJoinedCircleWithCircleStatus(
    bool status, Completion<Models<ZoneCircle>> completion, ErrorBlock error) {
    // The null failure text keeps this request out of the console log.
    return callService(call("kib.v2.operation.getmytrainlist", P::withUser({status}), nullptr),
                       P::list<ZoneCircle>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::joinCircleWithCircleId(const Text& circleId,
                                                               Completion<Payload> completion,
                                                               ErrorBlock error) {
    // The flag after the circle id comes from the current user, not from the caller, so the page
    // cannot choose it.
    return callService(call("kib.v2.operation.joincircle",
                            P::withUser({text(circleId), isOutsideUser()}), nullptr),
                       P::asItStands, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::WithCircleId(const Text& circleId,
                                                     Completion<Payload> completion,
                                                     ErrorBlock error) {
    // Writes the payload to the log and hands it on unchanged. It captures nothing, so it does not
    // depend on this call's locals when the answer arrives.
    auto logged = [](const Payload& payload) {
        // An absent payload cannot be dumped, so a fixed text is logged in its place.
        platform::Logger::shared().log(platform::kLogFlagInfo, __FILE__, __func__, __LINE__,
                                       payload ? payload->dump() : "(null)");
        return payload;
    };
    // The circle id is the only position; no user id is sent. json::array is spelled out because a
    // single json value in plain braces may be taken as a copy of that value instead of a
    // one-element array, depending on the compiler.
    return callService(
        call("kib.v2.operation.gettarinbasicinfobyid", json::array({text(circleId)}), nullptr),
        logged, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::codeVerifyWithCircleId(const Text& circleId,
                                                               const Text& verifyCode,
                                                               Completion<Payload> completion,
                                                               ErrorBlock error) {
    return callService(
        call("kib.v2.topic.codeverify", P::withUser({text(circleId), text(verifyCode)}),
             "Get zone codeVerify failed with error:%@"),
        P::asItStands, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::quitCircle(const Text& circleId,
                                                   Completion<std::string> completion,
                                                   ErrorBlock error) {
    return callService(call("kib.v2.train.quit", P::withUser({text(circleId)}),
                            "Quit circle failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getUserCirclesWithCompletionBlock(
    Completion<Payload> completion, ErrorBlock error) {
    return callService(call("kib.v2.train.trainlist", P::withUser(), nullptr), P::asItStands,
                       std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::registerInnerUserCircle(const Text& circleId,
                                                                Completion<std::string> completion,
                                                                ErrorBlock error) {
    // Sends only the user and the circle. registerCircle below is the variant that carries a
    // filled-in record.
    return callService(call("kib.v2.topic.register", P::withUser({text(circleId)}),
                            "register Inner User Circle failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::registerCircle(const Text& circleId,
                                                       const std::shared_ptr<ZoneRegister>& record,
                                                       Completion<std::string> completion,
                                                       ErrorBlock error) {
    // The user id is not added here, so if the service needs it, it has to be in the record. A
    // null record is sent as an empty text in the second position.
    return callService(call("kib.v2.train.register", {text(circleId), dictionaryOrEmpty(record)},
                            "Register circle failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getCircleStatus(const Text& circleId,
                                                        Completion<Payload> completion,
                                                        ErrorBlock error) {
    return callService(call("kib.v2.topic.trainstatus", P::withUser({text(circleId)}),
                            "Get circle status failed with error:%@"),
                       P::asItStands, std::move(completion), std::move(error));
}

// --- Topic lists

ZoneHTTPEngine::Request ZoneHTTPEngine::getTopicsWithCircleId(
    const Text& circleId, const Text& categoryId, const Text& sortType, bool isGreat,
    const Page& page, TopicList completion, ErrorBlock error) {
    // The pushed flag is fixed to false, and the filter time is left out by value, not by
    // position, so the page stays in the last place.
    return callService(topicListCall(circleId, categoryId, isGreat, false, sortType, std::nullopt,
                                     page, "Get zone topic list failed with error:%@"),
                       P::model<ZoneTopicList>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getTopicsWithCircleId_filterTime(
    const Text& circleId, const Text& categoryId, const Text& sortType, const Text& filterTime,
    const Page& page, TopicList completion, ErrorBlock error) {
    // The great flag is fixed to false, so this variant cannot combine a filter time with great
    // topics only.
    return callService(topicListCall(circleId, categoryId, false, false, sortType, filterTime, page,
                                     "Get zone topic list by filterTime failed with error:%@"),
                       P::model<ZoneTopicList>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getPushTopicsWithCircleId(
    const Text& circleId, const Text& categoryId, const Text& sortType, const Page& page,
    TopicList completion, ErrorBlock error) {
    // The only one of the three topic list requests that sets the pushed flag; the great flag
    // stays false.
    return callService(topicListCall(circleId, categoryId, false, true, sortType, std::nullopt,
                                     page, "Get push topic list failed with error:%@"),
                       P::model<ZoneTopicList>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getMineTopicsWithPage(const Page& page,
                                                              long long mineTopicType,
                                                              TopicList completion,
                                                              ErrorBlock error) {
    // The type only selects the service name. Payload, failure text and model are the same for all
    // the lists, so a new type needs no more than a case in mineTopicService.
    return callService(call(mineTopicService(mineTopicType), P::withUser({pageOf(page)}),
                            "Get zone collected topic list failed with error:%@"),
                       P::model<ZoneTopicList>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::searchTopicWithKeyword(const Text& keyword,
                                                               const Page& page,
                                                               const Text& circleId,
                                                               TopicList completion,
                                                               ErrorBlock error) {
    // The category is read again for every page of results. If the menu changes between two pages,
    // the second is searched in another category, so a search should restart from its first page
    // after such a change.
    return callService(
        call("kib.v2.topic.searchbywords_nocount",
             P::withUser({text(circleId), openCategory(), "2", text(keyword), pageOf(page)}),
             "Search zone topic failed with error:%@"),
        P::model<ZoneTopicList>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getCircleCategoriesWithCircleId(
    const Text& circleId, Completion<Models<ZoneCategory>> completion, ErrorBlock error) {
    // The array of categories is wrapped in an object under "items", so it is taken out before the
    // list is built. The banner and circle lists above convert the payload directly.
    auto categories = [](const Payload& payload) {
        return P::list<ZoneCategory>(P::value(payload, "items"));
    };
    return callService(call("kib.v2.topic.categorylist", json::array({text(circleId)}),
                            "Get circle categories failed with error:%@"),
                       categories, std::move(completion), std::move(error));
}

// --- Topics

ZoneHTTPEngine::Request ZoneHTTPEngine::getTopicDetailWithTopicId(const Text& topicId,
                                                                  Completion<Topic> completion,
                                                                  ErrorBlock error) {
    // Uses the same payload and model as getTopicDetailModifiedWithTopicId below; only the service
    // and the failure text differ, so a change to ZoneTopic affects both.
    return callService(call("kib.v2.topic.particulars", P::withUser({text(topicId)}),
                            "Get zone topic detail failed with error:%@"),
                       P::model<ZoneTopic>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getTopicDetailModifiedWithTopicId(
    const Text& topicId, Completion<Topic> completion, ErrorBlock error) {
    return callService(call("kib.v2.topic.particulars_topic", P::withUser({text(topicId)}),
                            "Get modified zone topic detail failed with error:%@"),
                       P::model<ZoneTopic>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::deleteTopic(const Topic& topic,
                                                    Completion<Payload> completion,
                                                    ErrorBlock error) {
    // Only the topic's id is sent, without the creation time that the social services take. A null
    // topic does not stop the request: it goes out with one empty text.
    return callService(call("kib.v2.topic.deltopic", json::array({topicIdOf(topic)}),
                            "Del zone topic list failed with error:%@"),
                       P::asItStands, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::pushGreatWithTopicId(const Text& topicId,
                                                             bool isPushNotification,
                                                             Completion<std::string> completion,
                                                             ErrorBlock error) {
    // Two plain values in braces, a text and a bool, form an array here. The user id is not part
    // of it, and cancelGreatWithTopicId must keep the same two positions.
    return callService(call("kib.v2.topic.pushgreat", {text(topicId), isPushNotification},
                            "Push zone topic great failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::cancelGreatWithTopicId(const Text& topicId,
                                                               bool isPushNotification,
                                                               Completion<std::string> completion,
                                                               ErrorBlock error) {
    return callService(call("kib.v2.topic.cancelgreat", {text(topicId), isPushNotification},
                            "Cancel zone topic great failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::collectTopic(const Topic& topic, const Text&,
                                                     Completion<std::string> completion,
                                                     ErrorBlock error) {
    // The second parameter has no name because it is not used; passing another circle id changes
    // nothing in the request.
    return callService(socialCall("kib.v2.topic.collect_on_date", topic,
                                  "Collect zone topic failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::decollectTopic(const Topic& topic,
                                                       Completion<std::string> completion,
                                                       ErrorBlock error) {
    return callService(socialCall("kib.v2.topic.decollect_on_date", topic,
                                  "Decollect zone topic failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::praiseTopic(const Topic& topic, const Text&,
                                                    Completion<std::string> completion,
                                                    ErrorBlock error) {
    return callService(
        socialCall("kib.v2.topic.vote_on_date", topic, "Praise zone topic failed with error:%@"),
        P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::depraiseTopic(const Topic& topic,
                                                      Completion<std::string> completion,
                                                      ErrorBlock error) {
    return callService(socialCall("kib.v2.topic.devote_on_date", topic,
                                  "Depraise zone topic failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::createTopic(const Topic& topic, const Text& circleId,
                                                    Completion<Text> completion, ErrorBlock error) {
    // There is no category argument, so the topic lands where the menu stands at this moment. Use
    // rev_createTopic when the target has to be fixed by the caller.
    return callService(
        postCall(circleId, openCategory(), topic, "Create zone topic failed with error:%@"),
        P::textOnly, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::rev_createTopic(const Topic& topic, const Text& circleId,
                                                        const Text& forumId,
                                                        Completion<Text> completion,
                                                        ErrorBlock error) {
    // The forum id takes the position that createTopic fills with the category, and the menu is
    // not consulted.
    return callService(
        postCall(circleId, text(forumId), topic, "rev Create zone topic failed with error:%@"),
        P::textOnly, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::attachmentClickWithResourceId(
    const Text& resourceId, Completion<std::string> completion, ErrorBlock error) {
    return callService(call("kib.v2.topic.attclick", json::array({text(resourceId)}),
                            "clickAttach with data failed with error:%@"),
                       P::success, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::getResourceId(const Text& resourceId,
                                                      Completion<Text> completion,
                                                      ErrorBlock error) {
    // The one request in this class's named services that overrides the default target. Its
    // converter digs the address out of the payload, so the page gets a text or nothing, never the
    // resource record itself.
    return callService(call("resource.info.getbyid", json::array({text(resourceId)}),
                            "Get resource info failed with error:%@", kResourceTarget),
                       videoAddressOf, std::move(completion), std::move(error));
}

// --- Reviews

ZoneHTTPEngine::Request ZoneHTTPEngine::getReviewListWithTopicId(
    const Text& topicId, const Page& page, const Text& circleId,
    Completion<std::shared_ptr<ZoneReviewList>> completion, ErrorBlock error) {
    // Here the topic id comes before the circle id, unlike the lists and posts, where the circle
    // leads. Both are texts, so a swap would go unnoticed by the compiler.
    return callService(call("kib.v2.topic.reviewlist_addtid",
                            P::withUser({text(topicId), text(circleId), pageOf(page)}),
                            "get zone topic review list failed with error:%@"),
                       P::model<ZoneReviewList>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::deleteReview(const Text& topicId, const Text& reviewId,
                                                     Completion<Payload> completion,
                                                     ErrorBlock error) {
    // Names the review by topic and review id alone, without the user id.
    return callService(call("kib.v2.topic.delreply", {text(topicId), text(reviewId)},
                            "Del zone topic review failed with error:%@"),
                       P::asItStands, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::createReview(const std::shared_ptr<ZoneReview>& review,
                                                     const Text& topicId, const Text& circleId,
                                                     Completion<Text> completion,
                                                     ErrorBlock error) {
    // Keeps the topic-before-circle order of the review list. The review goes through the payload
    // helper's own conversion, not through dictionaryOrEmpty, so the rule for null models above
    // does not describe this position.
    return callService(call("kib.v2.topic.review_addtid",
                            P::withUser({text(topicId), text(circleId), P::dictionaryOf(review)}),
                            "Create zone review failed with error:%@"),
                       P::textOnly, std::move(completion), std::move(error));
}

// --- Forums of a circle

ZoneHTTPEngine::Request ZoneHTTPEngine::rev_requestCircleDetailWithCircleId(
    const Text& circleId, const Text& forumId,
    Completion<std::shared_ptr<WyxCircleDetail>> completion, ErrorBlock error) {
    // nullopt sends three positions, with no place for a page.
    return callService(forumCall("kib.v2.topic.train_forum_detail", circleId, forumId, std::nullopt,
                                 "Get zone detail failed with error:%@"),
                       P::model<WyxCircleDetail>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::rev_requestClassificationsWithCircleId(
    const Text& circleId, const Text& forumId,
    Completion<std::shared_ptr<WyxClassifications>> completion, ErrorBlock error) {
    return callService(forumCall("kib.v2.topic.train_forum_list", circleId, forumId, std::nullopt,
                                 "Get zone classifications failed with error:%@"),
                       P::model<WyxClassifications>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::rev_requestSubjectsWithCircleId(
    const Text& circleId, const Text& forumId, const Page& page,
    Completion<std::shared_ptr<WyxSubjects>> completion, ErrorBlock error) {
    // Wrapping pageOf() in the optional means the fourth position is present even when the page is
    // null.
    return callService(forumCall("kib.v2.topic.train_forum_special_list", circleId, forumId,
                                 pageOf(page), "Get zone subjects failed with error:%@"),
                       P::model<WyxSubjects>, std::move(completion), std::move(error));
}

ZoneHTTPEngine::Request ZoneHTTPEngine::rev_requestTopTopicsWithWithCircleId(
    const Text& circleId, const Text& forumId, const Page& page,
    Completion<std::shared_ptr<WyxCircleTopList>> completion, ErrorBlock error) {
    // Shares the four-position layout of the subjects request: circle, forum, user, page.
    return callService(forumCall("kib.v2.topic.train_forum_toptopic_list", circleId, forumId,
                                 pageOf(page), "Get zone top topics failed with error:%@"),
                       P::model<WyxCircleTopList>, std::move(completion), std::move(error));
}
