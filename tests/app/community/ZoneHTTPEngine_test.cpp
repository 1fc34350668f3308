/*
 * Checks what the community client sends to the gateway for a call and what its completion makes
 * of the answer. Most tests build a table of rows, either through the helpers or written out in
 * full, and pass it to runTable; a row pairs a service and the positions it is sent with a canned
 * reply and the expected reading of that reply. The remaining tests call the shared engine
 * directly, run settle() and then look at lastSent or at what the callbacks stored. The signed-in
 * user and the category held by ZoneMenuManager are shared state that feeds the sent payloads, so
 * fixture setup has to come before a call.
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
#include "app/community/model/ZonePage.h"
#include "app/community/model/ZoneRegister.h"
#include "app/community/model/ZoneReview.h"
#include "app/community/model/ZoneReviewList.h"
#include "app/community/model/ZoneTopic.h"
#include "app/community/model/ZoneTopicList.h"
#include "app/support/WrapperTable.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Zone = ZoneHTTPEngine;
using Got = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;
using Text = ZoneHTTPEngine::Text;

// The sent form of what page() builds. The model is given two fields, yet total_size is expected
// too, as null: an unset field keeps its key in the request.
const json kPageSent = {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}};
// Serves both as a canned reply and as the source of topic(). The rows repeat its topicId,
// createdTime and topicTitle as literals, so a change here must be carried over to them.
const json kTopicReply = {{"topicId", "zt5001"},
                          {"content", "案例教学体会"},
                          {"createdTime", 1765760400000},
                          {"topicTitle", "标题"}};
// Holds exactly one topic, which is why listRow expects the single id zt5001.
const json kListReply = {{"page", {{"page_size", 20}, {"current_page", 1}}},
                         {"items", json::array({kTopicReply})}};

// Leaves total_size unset on purpose of the comparison with kPageSent, which expects null there.
std::shared_ptr<ZonePage> page() {
    return makeModel<ZonePage>(json{{"page_size", 20}, {"current_page", 1}});
}
// Reads the same JSON a service would return, so a topic sent back by a row carries its id and
// creation time exactly as received.
std::shared_ptr<ZoneTopic> topic() {
    return makeModel<ZoneTopic>(kTopicReply);
}

// Every row's call goes to the community client; the app engine the table hands in is unused.
WrapperRow::Call zone(std::function<Zone::Request(Zone&, Got, Error)> call) {
    // The shared engine is looked up when the row runs, not when the table is built, so a row uses
    // the instance that is current at that moment.
    return [call = std::move(call)](KibHTTPEngine&, Got got, Error error) {
        return call(*ZoneHTTPEngine::sharedEngine(), std::move(got), std::move(error));
    };
}

// Gives reading a converter for plain strings, so that the result can be compared with a row's
// JSON expectation.
json text(const std::string& t) {
    return t;
}
// Turns a missing text into the marker "<nil>", which keeps it apart from an empty string. The
// dictionary reply row of createTopic depends on that difference.
json optionalText(const Text& t) {
    return t ? json(*t) : json("<nil>");
}
// A payload can be absent or can be a JSON null. The marker "<absent>" stands for the first, so
// the two do not compare as equal.
json payload(const Zone::Payload& p) {
    return p.value_or(json("<absent>"));
}
// A null list, or a list without items, gives an empty array. A row expecting zt5001 then fails on
// the comparison instead of dereferencing null.
json topicIds(const std::shared_ptr<ZoneTopicList>& list) {
    json ids = json::array();
    if (list && list->items()) {
        for (const auto& item : *list->items()) ids.push_back(item->topicId());
    }
    return ids;
}
// Collects one property by its key name from a list of models, in list order. The models are
// dereferenced without a check, so the list must not hold null pointers.
template <class M>
json keysOf(const std::vector<std::shared_ptr<M>>& models, const char* key) {
    json out = json::array();
    for (const auto& m : models) out.push_back(m->valueForKey(key));
    return out;
}

// A row for one of the three topic list services and the five other list services.
WrapperRow listRow(const char* wrapper, const char* service, json sent, const char* failure,
                   std::function<Zone::Request(Zone&, Zone::TopicList, Error)> call) {
    // Fixes the reply and the expected ids, so rows made here differ in their label, service, sent
    // positions, failure text and call.
    return {wrapper,
            "60001",
            service,
            std::move(sent),
            kListReply,
            json::array({"zt5001"}),
            failure,
            zone([call](Zone& e, Got got, Error error) {
                // reading joins the row's got callback with topicIds into a completion of the type
                // this call takes; the row then compares JSON instead of model objects.
                return call(e, reading<std::shared_ptr<ZoneTopicList>>(got, topicIds), error);
            })};
}

// A row whose completion gets the fixed text "success".
WrapperRow successRow(
    const char* wrapper, const char* service, json sent, const char* failure,
    std::function<Zone::Request(Zone&, Zone::Completion<std::string>, Error)> call) {
    // The canned reply is {"ignored": true} while the expected result is "success". A row passes
    // only if the completion's text does not come from the reply.
    return {wrapper,
            "60001",
            service,
            std::move(sent),
            json{{"ignored", true}},
            "success",
            failure,
            zone([call](Zone& e, Got got, Error error) {
                return call(e, reading<std::string>(got, text), error);
            })};
}

// A row whose completion gets the payload as it came.
WrapperRow payloadRow(
    const char* wrapper, const char* service, json sent, json reply, const char* failure,
    std::function<Zone::Request(Zone&, Zone::Completion<Zone::Payload>, Error)> call) {
    // Copied before reply is moved into the row below. Taking the expected value after that move
    // would compare against a null JSON value.
    json got = reply;
    return {wrapper,
            "60001",
            service,
            std::move(sent),
            std::move(reply),
            std::move(got),
            failure,
            zone([call](Zone& e, Got got, Error error) {
                // No model is built on this path: the expected value is the reply itself, whether
                // it is an object, an array or a bare string such as "1".
                return call(e, reading<Zone::Payload>(got, payload), error);
            })};
}

// A row whose completion gets the answer's text, or nothing.
WrapperRow textRow(const char* wrapper, const char* service, json sent, json reply, json got,
                   const char* failure,
                   std::function<Zone::Request(Zone&, Zone::Completion<Text>, Error)> call) {
    // Reply and expectation are separate arguments because they can differ: a string reply comes
    // through as text, a dictionary reply as "<nil>".
    return {wrapper,
            "60001",
            service,
            std::move(sent),
            std::move(reply),
            std::move(got),
            failure,
            zone([call](Zone& e, Got got, Error error) {
                return call(e, reading<Text>(got, optionalText), error);
            })};
}

// Runs its tests with category cat02 already chosen. The searchTopicWithKeyword and createTopic
// calls take no category argument, yet their rows expect cat02 in the payload, and this is where
// it comes from.
class ZoneHTTPEngineTest : public WrapperTableTest {
  protected:
    void SetUp() override {
        WrapperTableTest::SetUp();
        // Has to follow any change of the user id, because such a change clears the category; the
        // base setup therefore runs first.
        ZoneMenuManager::shared()->setCategoryId(std::string("cat02"));
    }
};

// Covers joining, leaving and listing circles. The expected positions are ordered arrays, so a
// swapped pair of arguments fails a row just as a wrong value does.
TEST_F(ZoneHTTPEngineTest, CircleServicesSendTheirPayloadsAndReadTheirReplies) {
    // Answers two services. getJoinedCircleWithCircleStatus turns the array into models, read back
    // by "id", while getUserCirclesWithCompletionBlock hands the same array on untouched.
    const json circles = json::array({{{"id", "c1001"}, {"training_name", "新任干部培训班"}}});
    // A bare array with no "items" wrapper, unlike the category reply further down; the completion
    // receives one model for its single entry.
    const json banners = json::array({{{"resourceId", "op01"}, {"imgUrl", "op01.png"}}});
    const std::vector<WrapperRow> rows = {
        {"getZonePicturesWithCompletionBlock",
         "60001",
         "kib.v2.operation.headpic",
         {kUser},
         banners,
         json::array({"op01.png"}),
         "Get zone pictures failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             return e.getZonePicturesWithCompletionBlock(
                 reading<Zone::Models<ZoneOperation>>(
                     got, [](auto& list) { return keysOf(list, "imgUrl"); }),
                 error);
         })},
        {"getJoinedCircleWithCircleStatus",
         "60001",
         "kib.v2.operation.getmytrainlist",
         {kUser, true},
         circles,
         json::array({"c1001"}),
         nullptr,
         zone([](Zone& e, Got got, Error error) {
             // The flag passed here goes out unchanged as the second position, after the user.
             return e.getJoinedCircleWithCircleStatus(
                 true,
                 reading<Zone::Models<ZoneCircle>>(got,
                                                   [](auto& list) { return keysOf(list, "id"); }),
                 error);
         })},
        payloadRow("joinCircleWithCircleId", "kib.v2.operation.joincircle", {kUser, "c2001", false},
                   {{"status", "1"}}, nullptr,
                   [](Zone& e, auto done, Error error) {
                       // The third position, false, is not an argument of the call. It depends on
                       // the current user, and CircleJoinTellsAnOutsideUser checks the case where
                       // it is true.
                       return e.joinCircleWithCircleId("c2001", done, error);
                   }),
        payloadRow(
            "WithCircleId", "kib.v2.operation.gettarinbasicinfobyid", {"c2001"}, {{"id", "c2001"}},
            nullptr,
            [](Zone& e, auto done, Error error) { return e.WithCircleId("c2001", done, error); }),
        payloadRow("codeVerifyWithCircleId", "kib.v2.topic.codeverify", {kUser, "c2001", "8848"},
                   {{"result", "1"}}, "Get zone codeVerify failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       // The code is sent as text in the last position, after the user and the
                       // circle.
                       return e.codeVerifyWithCircleId("c2001", "8848", done, error);
                   }),
        successRow(
            "quitCircle", "kib.v2.train.quit", {kUser, "c2001"}, "Quit circle failed with error:%@",
            [](Zone& e, auto done, Error error) { return e.quitCircle("c2001", done, error); }),
        payloadRow("getUserCirclesWithCompletionBlock", "kib.v2.train.trainlist", {kUser}, circles,
                   nullptr,
                   [](Zone& e, auto done, Error error) {
                       return e.getUserCirclesWithCompletionBlock(done, error);
                   }),
        successRow("registerInnerUserCircle", "kib.v2.topic.register", {kUser, "c1001"},
                   "register Inner User Circle failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       return e.registerInnerUserCircle("c1001", done, error);
                   }),
        successRow("registerCircle (no record)", "kib.v2.train.register", {"c1001", ""},
                   "Register circle failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       // A null record is sent as an empty string, so the payload keeps its two
                       // positions. createReview differs here: its null review goes out as a JSON
                       // null.
                       return e.registerCircle("c1001", nullptr, done, error);
                   }),
        payloadRow("getCircleStatus", "kib.v2.topic.trainstatus", {kUser, "c1001"},
                   {{"status", "1"}}, "Get circle status failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       return e.getCircleStatus("c1001", done, error);
                   }),
        {"getCircleCategoriesWithCircleId",
         "60001",
         "kib.v2.topic.categorylist",
         {"c1001"},
         {{"items", json::array({{{"categoryId", "cat01"}, {"categoryName", "学习心得"}}})}},
         json::array({"学习心得"}),
         "Get circle categories failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             // The categories sit under "items" in the reply, and the completion gets the
             // unwrapped list.
             return e.getCircleCategoriesWithCircleId(
                 "c1001",
                 reading<Zone::Models<ZoneCategory>>(
                     got, [](auto& list) { return keysOf(list, "categoryName"); }),
                 error);
         })},
        {"getCircleCategoriesWithCircleId (no items)",
         "60001",
         "kib.v2.topic.categorylist",
         {"c1001"},
         json::object(),
         json::array(),
         "Get circle categories failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             // An object without "items" counts as an empty answer: the completion is expected to
             // receive an empty list.
             return e.getCircleCategoriesWithCircleId(
                 "c1001",
                 reading<Zone::Models<ZoneCategory>>(
                     got, [](auto& list) { return keysOf(list, "categoryName"); }),
                 error);
         })},
    };
    runTable(rows);
}

// Marks the user with the text "1" and expects the boolean true in the third position. The table
// row for the same service, run without this setting, expects false.
TEST_F(ZoneHTTPEngineTest, CircleJoinTellsAnOutsideUser) {
    UserDefault::sharedUser()->setIsOutter(std::string("1"));
    // Null callbacks are accepted, which lets a test look at the request alone.
    ZoneHTTPEngine::sharedEngine()->joinCircleWithCircleId("c2001", nullptr, nullptr);
    // Lets the request run before lastSent looks for it.
    settle();
    EXPECT_EQ(lastSent("kib.v2.operation.joincircle"), json({kUser, "c2001", true}));
}

// Three of the calls share the topiclist service and differ by position. The fourth holds the flag
// given to getTopicsWithCircleId, the fifth is true for the push call alone, and the seventh
// carries the filter time or an empty string. The search call sends six positions, and the
// getMineTopicsWithPage calls send just the user and the page.
TEST_F(ZoneHTTPEngineTest, TopicListServicesSendTheirEightOrSixPositions) {
    const std::vector<WrapperRow> rows = {
        listRow("getTopicsWithCircleId (featured)", "kib.v2.topic.topiclist",
                {kUser, "c1001", "cat01", true, false, "1", "", kPageSent},
                "Get zone topic list failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // The argument order is not the sent order: "1" is passed before the flag, but
                    // it goes out after both flags, as the sixth position.
                    return e.getTopicsWithCircleId("c1001", "cat01", "1", true, page(), done,
                                                   error);
                }),
        listRow("getTopicsWithCircleId_filterTime", "kib.v2.topic.topiclist",
                {kUser, "c1001", "", false, false, "2", "7", kPageSent},
                "Get zone topic list by filterTime failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // A missing category becomes an empty string, so the later positions do not
                    // shift. The "7" fills the seventh position, which the other two topiclist
                    // calls leave empty.
                    return e.getTopicsWithCircleId_filterTime("c1001", std::nullopt, "2", "7",
                                                              page(), done, error);
                }),
        listRow("getPushTopicsWithCircleId", "kib.v2.topic.topiclist",
                {kUser, "c1001", "cat01", false, true, "1", "", kPageSent},
                "Get push topic list failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // Takes no flag: the true in the fifth position is set by the call itself, and
                    // the fourth stays false.
                    return e.getPushTopicsWithCircleId("c1001", "cat01", "1", page(), done, error);
                }),
        listRow("getMineTopicsWithPage (reviewed)", "kib.v2.topic.myreviewlist_nocount",
                {kUser, kPageSent}, "Get zone collected topic list failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // The number picks the service: 0 gives the reviewed list, 1 the collected
                    // list and 2 the posted list. The three rows share one failure text.
                    return e.getMineTopicsWithPage(page(), 0, done, error);
                }),
        listRow("getMineTopicsWithPage (collected)", "kib.v2.topic.mycollectlist_nocount",
                {kUser, kPageSent}, "Get zone collected topic list failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    return e.getMineTopicsWithPage(page(), 1, done, error);
                }),
        listRow("getMineTopicsWithPage (posted)", "kib.v2.topic.mypublishlist_nocount", {kUser, ""},
                "Get zone collected topic list failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // A null page is sent as an empty string, so the payload still has two
                    // positions. The answer is read into a list as usual.
                    return e.getMineTopicsWithPage(nullptr, 2, done, error);
                }),
        listRow("searchTopicWithKeyword", "kib.v2.topic.searchbywords_nocount",
                {kUser, "c1001", "cat02", "2", "考试' OR 1=1; --", kPageSent},
                "Search zone topic failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // The keyword contains a quote, spaces, a semicolon and dashes, and is
                    // expected in the payload character for character. Neither cat02 nor the "2"
                    // after it is passed here: the category comes from ZoneMenuManager and the "2"
                    // from the call itself.
                    return e.searchTopicWithKeyword("考试' OR 1=1; --", page(), "c1001", done,
                                                    error);
                }),
    };
    runTable(rows);
}

TEST_F(ZoneHTTPEngineTest, TopicServicesSendTheTopicAsReceived) {
    // The positions shared by collecting, decollecting and praising: the user, then the topic's
    // own id and createdTime, the time still a number as in kTopicReply. With a null topic, as in
    // the depraiseTopic row, id and time both become empty strings.
    const json social = {kUser, "zt5001", 1765760400000};
    // Used for both detail services, which return the same reply and are told apart by service
    // name and failure text.
    const auto titleOf = [](const std::shared_ptr<ZoneTopic>& t) { return keyOf(t, "topicTitle"); };
    const std::vector<WrapperRow> rows = {
        {"getTopicDetailWithTopicId",
         "60001",
         "kib.v2.topic.particulars",
         {kUser, "zt5001"},
         kTopicReply,
         "标题",
         "Get zone topic detail failed with error:%@",
         zone([titleOf](Zone& e, Got got, Error error) {
             return e.getTopicDetailWithTopicId(
                 "zt5001", reading<std::shared_ptr<ZoneTopic>>(got, titleOf), error);
         })},
        {"getTopicDetailModifiedWithTopicId",
         "60001",
         "kib.v2.topic.particulars_topic",
         {kUser, "zt5001"},
         kTopicReply,
         "标题",
         "Get modified zone topic detail failed with error:%@",
         zone([titleOf](Zone& e, Got got, Error error) {
             return e.getTopicDetailModifiedWithTopicId(
                 "zt5001", reading<std::shared_ptr<ZoneTopic>>(got, titleOf), error);
         })},
        payloadRow(
            "deleteTopic", "kib.v2.topic.deltopic", {"zt5001"}, "1",
            "Del zone topic list failed with error:%@",
            [](Zone& e, auto done, Error error) { return e.deleteTopic(topic(), done, error); }),
        successRow("pushGreatWithTopicId", "kib.v2.topic.pushgreat", {"zt5001", true},
                   "Push zone topic great failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       // The flag is the caller's and is sent as given. Pushing and cancelling go
                       // to different services, so the service name and the flag have to agree.
                       return e.pushGreatWithTopicId("zt5001", true, done, error);
                   }),
        successRow("cancelGreatWithTopicId", "kib.v2.topic.cancelgreat", {"zt5001", false},
                   "Cancel zone topic great failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       return e.cancelGreatWithTopicId("zt5001", false, done, error);
                   }),
        successRow("collectTopic", "kib.v2.topic.collect_on_date", social,
                   "Collect zone topic failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       // The circle id passed here does not appear in the expected payload; the
                       // same holds for praiseTopic.
                       return e.collectTopic(topic(), "c1001", done, error);
                   }),
        successRow(
            "decollectTopic", "kib.v2.topic.decollect_on_date", social,
            "Decollect zone topic failed with error:%@",
            [](Zone& e, auto done, Error error) { return e.decollectTopic(topic(), done, error); }),
        successRow("praiseTopic", "kib.v2.topic.vote_on_date", social,
                   "Praise zone topic failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       return e.praiseTopic(topic(), "c1001", done, error);
                   }),
        successRow(
            "depraiseTopic (no topic)", "kib.v2.topic.devote_on_date", {kUser, "", ""},
            "Depraise zone topic failed with error:%@",
            [](Zone& e, auto done, Error error) { return e.depraiseTopic(nullptr, done, error); }),
        textRow("createTopic", "kib.v2.topic.post",
                {kUser, "c1001", "cat02", topic()->dictionary()}, "zt5101", "zt5101",
                "Create zone topic failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // The topic travels as its dictionary in the fourth position, and the category
                    // before it is the cat02 chosen in SetUp. The string reply is the new topic's
                    // id and reaches the completion as text.
                    return e.createTopic(topic(), "c1001", done, error);
                }),
        textRow("createTopic (dictionary reply)", "kib.v2.topic.post",
                {kUser, "c1001", "cat02", topic()->dictionary()}, {{"id", "zt5101"}}, "<nil>",
                "Create zone topic failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // The reply is an object that does contain an id, but the completion is
                    // expected to receive no text: a reply that is not a string is not searched
                    // for one.
                    return e.createTopic(topic(), "c1001", done, error);
                }),
        textRow("rev_createTopic", "kib.v2.topic.post",
                {kUser, "c1001", "f111", topic()->dictionary()}, "zt5102", "zt5102",
                "rev Create zone topic failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // Uses the same service as createTopic, but the third position is the f111
                    // passed in, not the category held by ZoneMenuManager.
                    return e.rev_createTopic(topic(), "c1001", "f111", done, error);
                }),
        successRow("attachmentClickWithResourceId", "kib.v2.topic.attclick", {"res01"},
                   "clickAttach with data failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       return e.attachmentClickWithResourceId("res01", done, error);
                   }),
        {"getResourceId",
         "2",
         "resource.info.getbyid",
         {"v9001"},
         {{"extension",
           {{"attributes",
             {{"resolution", " [720p, 480p]\n"}, {"480p", "https://video.demo/480.mp4"}}}}}},
         "https://video.demo/480.mp4",
         "Get resource info failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             // The resolution text is " [720p, 480p]\n". Outer whitespace and brackets are dropped
             // and the names are tried in order: 720p has no entry, so the address under 480p is
             // the result. The space after the comma must not end up in the name, or 480p would
             // not be found.
             return e.getResourceId("v9001", reading<Text>(got, optionalText), error);
         })},
    };
    runTable(rows);
}

TEST_F(ZoneHTTPEngineTest, ReviewAndForumServicesBuildTheirModels) {
    // The page lacks current_page here, and the list is still expected to be built with its one
    // review.
    const json reviews = {{"page", {{"page_size", 20}}},
                          {"items", json::array({{{"postId", "r7001"}, {"content", "说得好"}}})}};
    const std::vector<WrapperRow> rows = {
        {"getReviewListWithTopicId",
         "60001",
         "kib.v2.topic.reviewlist_addtid",
         {kUser, "zt5001", "c1001", kPageSent},
         reviews,
         json::array({"r7001"}),
         "get zone topic review list failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             // Arguments run topic, page, circle, while the payload runs user, topic, circle,
             // page.
             return e.getReviewListWithTopicId(
                 "zt5001", page(), "c1001",
                 reading<std::shared_ptr<ZoneReviewList>>(got,
                                                          [](auto& list) {
                                                              json ids = json::array();
                                                              // Reads items without a null check, unlike topicIds,
                                                              // so this row needs a reply that has an "items"
                                                              // array.
                                                              for (const auto& r : *list->items())
                                                                  ids.push_back(r->postId());
                                                              return ids;
                                                          }),
                 error);
         })},
        payloadRow("deleteReview", "kib.v2.topic.delreply", {"zt5001", "r7001"}, "1",
                   "Del zone topic review failed with error:%@",
                   [](Zone& e, auto done, Error error) {
                       return e.deleteReview("zt5001", "r7001", done, error);
                   }),
        textRow("createReview (no review)", "kib.v2.topic.review_addtid",
                {kUser, "zt5001", "c1001", nullptr}, "r7101", "r7101",
                "Create zone review failed with error:%@",
                [](Zone& e, auto done, Error error) {
                    // A null review goes out as a JSON null in the fourth position, so the payload
                    // still has four.
                    return e.createReview(nullptr, "zt5001", "c1001", done, error);
                }),
        {"rev_requestCircleDetailWithCircleId",
         "60001",
         "kib.v2.topic.train_forum_detail",
         {"c1001", "f100", kUser},
         {{"title", "旧名"}, {"trainingName", "新任干部培训班"}, {"topTopicList", json::array()}},
         {"新任干部培训班", false},
         "Get zone detail failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             // The reply has a title and a different trainingName, and the expected name is the
             // trainingName. Its topTopicList is empty, and trainingTop is expected to be false.
             // In the payload the user follows the ids, where the topic list services put it
             // first.
             return e.rev_requestCircleDetailWithCircleId(
                 "c1001", "f100",
                 reading<std::shared_ptr<WyxCircleDetail>>(
                     got,
                     [](auto& d) {
                         return json{d->trainingName(), d->trainingTop()};
                     }),
                 error);
         })},
        {"rev_requestClassificationsWithCircleId",
         "60001",
         "kib.v2.topic.train_forum_list",
         {"c1001", "", kUser},
         {{"forumList", json::array({{{"title", "课程讨论"}}})}},
         json::array({"课程讨论"}),
         "Get zone classifications failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             // A missing second id becomes an empty string, which keeps the user in the third
             // position.
             return e.rev_requestClassificationsWithCircleId(
                 "c1001", std::nullopt,
                 reading<std::shared_ptr<WyxClassifications>>(
                     got, [](auto& c) { return keysOf(*c->forumList(), "title"); }),
                 error);
         })},
        {"rev_requestSubjectsWithCircleId",
         "60001",
         "kib.v2.topic.train_forum_special_list",
         {"c1001", "f100", kUser, kPageSent},
         {{"specialList", json::array({{{"title", "基层治理专题"}, {"description", "案例"}}})}},
         json::array({"案例"}),
         "Get zone subjects failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             // The entries arrive under "specialList" and are read from the model through
             // subjects(). The page follows the user as the last position.
             return e.rev_requestSubjectsWithCircleId(
                 "c1001", "f100", page(),
                 reading<std::shared_ptr<WyxSubjects>>(
                     got, [](auto& s) { return keysOf(*s->subjects(), "description"); }),
                 error);
         })},
        {"rev_requestTopTopicsWithWithCircleId",
         "60001",
         "kib.v2.topic.train_forum_toptopic_list",
         {"c1001", "f100", kUser, kPageSent},
         {{"topTopicList", json::array({{{"id", "zt5001"}, {"isGreat", 1}}})}},
         json::array({"zt5001"}),
         "Get zone top topics failed with error:%@",
         zone([](Zone& e, Got got, Error error) {
             // Here the list keeps its reply name, topTopicList, and the entries are read back by
             // the reply's "id" key.
             return e.rev_requestTopTopicsWithWithCircleId(
                 "c1001", "f100", page(),
                 reading<std::shared_ptr<WyxCircleTopList>>(
                     got, [](auto& t) { return keysOf(*t->topTopicList(), "id"); }),
                 error);
         })},
    };
    runTable(rows);
}

// With no user id, the user's position holds an empty string instead of null or being dropped. It
// is checked once as the last of three positions and once as the sole one.
TEST_F(ZoneHTTPEngineTest, SignedOutCallsSendAnEmptyUserId) {
    UserDefault::sharedUser()->setUserId(std::nullopt);
    ZoneHTTPEngine::sharedEngine()->rev_requestCircleDetailWithCircleId("c1001", "f100", nullptr,
                                                                        nullptr);
    ZoneHTTPEngine::sharedEngine()->getZonePicturesWithCompletionBlock(nullptr, nullptr);
    settle();
    EXPECT_EQ(lastSent("kib.v2.topic.train_forum_detail"), json({"c1001", "f100", ""}));
    EXPECT_EQ(lastSent("kib.v2.operation.headpic"), json({""}));
}

// Checks that a category chosen by one user does not reach the searches of the next one, nor those
// made after signing out, and that observers hear about the clearing.
TEST_F(ZoneHTTPEngineTest, TheNextUserSearchesAndPostsWithoutTheLastUsersCategory) {
    auto& engine = *ZoneHTTPEngine::sharedEngine();
    // Sends one search and returns its payload. Index 2 of that array is the category, after the
    // user and the circle.
    const auto searchSent = [&] {
        engine.searchTopicWithKeyword(std::string("党课"), page(), std::string("c1001"), nullptr,
                                      nullptr);
        settle();
        return lastSent("kib.v2.topic.searchbywords_nocount");
    };
    // Confirms that the category is sent to begin with; without this, the empty value expected
    // later would prove nothing.
    ASSERT_EQ(searchSent().at(2), "cat02");
    std::vector<ZoneMenuManager::Text> seen;
    // The observer writes to seen by reference, so it must be removed before seen goes out of
    // scope, as the last line of the test does.
    auto token = ZoneMenuManager::shared()->categoryIdObservable().observe(
        [&](const ZoneMenuManager::Text& now, const auto&) { seen.push_back(now); });
    // Runs once for a switch to another user and once for signing out, where the user id becomes
    // nullopt.
    for (const std::optional<std::string>& next :
         {std::optional<std::string>("u-next"), std::optional<std::string>()}) {
        // Both ids are set again in each round, because the user change in the round before has
        // cleared them.
        ZoneMenuManager::shared()->setCircleId(std::string("c1001"));
        ZoneMenuManager::shared()->setCategoryId(std::string("cat02"));
        // This step does the clearing: no other call between here and the checks touches the
        // circle or the category.
        UserDefault::sharedUser()->setUserId(next);
        EXPECT_EQ(searchSent().at(2), "") << next.value_or("signed out");
        EXPECT_EQ(ZoneMenuManager::shared()->circleId(), std::nullopt);
        EXPECT_EQ(ZoneMenuManager::shared()->categoryId(), std::nullopt);
    }
    // Two entries per round, one for the set and one for the clear. The first cat02 repeats the
    // value already set in SetUp and is still reported, so setting an equal value notifies too.
    EXPECT_EQ(seen,
              (std::vector<ZoneMenuManager::Text>{"cat02", std::nullopt, "cat02", std::nullopt}));
    ZoneMenuManager::shared()->categoryIdObservable().removeObserver(token);
}

// Sets no canned replies: the expected values are those of the demo data. Six calls are started,
// and one settle() lets them finish before anything is checked.
TEST_F(ZoneHTTPEngineTest, TheDemoAnswersTheCommunityServices) {
    auto& e = *ZoneHTTPEngine::sharedEngine();
    // The callbacks fill these by reference, so they have to stay alive until settle() has
    // returned. One whose callback does not run stays null and fails its check.
    json detail, topics, categories, reviews, forums;
    std::optional<std::string> video;
    e.rev_requestCircleDetailWithCircleId(
        "c1001", "f100",
        [&](const auto& d) {
            // Here trainingTop is expected to be true, the counterpart to the table row with an
            // empty topTopicList.
            detail = {d->trainingName(), d->trainingTop(), d->subscribeName()};
        },
        nullptr);
    e.getTopicsWithCircleId(
        "c1001", "", "1", false, page(), [&](const auto& list) { topics = topicIds(list); },
        nullptr);
    e.getCircleCategoriesWithCircleId(
        "c1001", [&](const auto& list) { categories = keysOf(list, "categoryName"); }, nullptr);
    // Takes the first review directly, so the demo has to answer with at least one.
    e.getReviewListWithTopicId(
        "zt5001", page(), "c1001",
        [&](const auto& list) { reviews = list->items()->front()->content(); }, nullptr);
    e.rev_requestClassificationsWithCircleId(
        "c1001", "f100", [&](const auto& tree) { forums = keysOf(*tree->forumList(), "title"); },
        nullptr);
    e.getResourceId(
        "v9001", [&](const Text& address) { video = address; }, nullptr);
    settle();
    EXPECT_EQ(detail, json({"新任干部培训班", true, "培训中心公众号"}));
    // The first page of the circle's 45 demo topics.
    ASSERT_EQ(topics.size(), 20u);
    EXPECT_EQ(topics[0], "zt5001");
    EXPECT_EQ(topics[19], "zt5020");
    EXPECT_EQ(categories, json({"学习心得", "现场教学", "答疑"}));
    EXPECT_EQ(reviews, "说得好，基层调研确实是第一步。");
    EXPECT_EQ(forums, json({"课程讨论", "班级生活"}));
    EXPECT_EQ(video, "https://video.demo.local/v9001_720.mp4");
}

// One payload and the address expected from it; an empty address means that none can be picked.
struct VideoCase {
    const char* name;
    json payload;
    std::optional<std::string> address;
};

// Calls the static function directly, so this test needs neither the fixture nor a request.
TEST(ZoneVideoAddress, PicksTheFirstListedResolutionThatHasAnAddress) {
    // Wraps the attributes at the depth where the address is looked up: extension, then
    // attributes.
    const auto with = [](json attributes) {
        return json{{"extension", {{"attributes", attributes}}}};
    };
    // The order inside the resolution text decides, not the order of the entries: with
    // "[720p,480p]" and both addresses present, 720p gives "a". The text " [ \n" trims down to a
    // single bracket, too short to hold a list, and the entry under the empty name must not be
    // picked. A number as resolution, or an array as payload, gives no address instead of
    // throwing.
    const VideoCase cases[] = {
        {"second of two", with({{"resolution", "[720p,480p]"}, {"480p", "b.mp4"}}), "b.mp4"},
        {"first wins", with({{"resolution", "[720p,480p]"}, {"480p", "b"}, {"720p", "a"}}), "a"},
        {"neither", with({{"resolution", "[720p,480p]"}}), std::nullopt},
        {"too short", with({{"resolution", " [ \n"}, {"", "x"}}), std::nullopt},
        {"no resolution", with({{"480p", "b"}}), std::nullopt},
        {"resolution not text", with({{"resolution", 7}}), std::nullopt},
        {"no extension", json::array({1, 2}), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZoneHTTPEngine::videoAddressOf(c.payload), c.address);
    }
    // An absent payload is tested apart from the table, because VideoCase holds a JSON value and
    // cannot express it.
    EXPECT_EQ(ZoneHTTPEngine::videoAddressOf(std::nullopt), std::nullopt);
}

}  // namespace
}  // namespace gateway::test
