/*
 * Checks the subscription calls of KibHTTPEngine against a table: the request a call sends, what
 * its completion receives for a given reply, and the error text that belongs to it. A row carries
 * a lambda that makes the call, and the helpers at the top turn models, lists and variants into
 * plain json so that unlike results fit one column. Two further tests call the shared engine
 * directly; there settle() has to come before the checks, because the callbacks write into local
 * variables by reference.
 */
#include "app/community/model/ZoneTopicList.h"
#include "app/gateway/model/KibPage.h"
#include "app/message/model/WyxArticleMyComments.h"
#include "app/message/model/WyxSubscriptionMenu.h"
#include "app/message/model/WyxSubscriptions.h"
#include "app/support/WrapperTable.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using SubscribeWrappersGot = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;
// Closes the rows that have an error text. The checkisread row, whose text is null, leaves this
// field out.
constexpr unsigned kSubscribeWrappersError = platform::kLogFlagError;

// The page as it appears in a request. total_size is sent as null because subscribeWrappersPage()
// gives no such value; the other two figures must match that function.
const json kSubscribeWrappersPageSent = {
    {"page_size", 10}, {"current_page", 1}, {"total_size", nullptr}};
std::shared_ptr<KibPage> subscribeWrappersPage() {
    return makeModel<KibPage>(json{{"page_size", 10}, {"current_page", 1}});
}
Engine::Completion<Engine::Payload> subscribeWrappersAsGiven(SubscribeWrappersGot got) {
    return reading<Engine::Payload>(got,
                                    [](const Engine::Payload& p) { return p.value_or("<none>"); });
}
// Gives one triple per article, or [] when the model has no article list; the model pointer itself
// must not be null. For kArticles the result is [["a9001", 1765756800000, 1765756800000]]: the
// reply holds just postDate, and both date accessors are expected to return it.
json articleIds(const std::shared_ptr<WyxSubscriptions>& s) {
    json ids = json::array();
    for (const auto& a : s->articleList().value_or(Engine::Subscriptions{})) {
        ids.push_back({a->articleId(), a->articlePostDate(), a->postDate()});
    }
    return ids;
}
// A null list and a list without items both count as 0. The count is unsigned while the rows write
// plain ints; nlohmann::json compares the two by value, so 2u equals 2.
json topicCount(const std::shared_ptr<ZoneTopicList>& list) {
    return list && list->items() ? list->items()->size() : 0u;
}
// Names the alternative the wrapper picked: index 0 is the topic list, anything else counts as
// articles. It is a template because MyCollected and MyCommented are different variant types.
template <class Variant>
json kindOf(const Variant& v) {
    return v.index() == 0 ? "topics" : "articles";
}

const json kOk = "success";
// 17657568e5 is a double holding exactly 1765756800000, so comparing it for equality loses
// nothing.
const json kArticles = {{"articleList", {{{"articleId", "a9001"}, {"postDate", 17657568e5}}}}};
const json kTopics = {{"items", {{{"id", "tp1"}}, {{"id", "tp2"}}}}};

class SubscribeWrappersTest : public WrapperTableTest {};

// In a row the third field is the service method, the fourth the payload that must be sent, the
// fifth the reply, the sixth the value the reader must record, and the seventh the error text or
// null. A reply that is also the expected value shows that the payload reaches the completion
// untouched.
TEST_F(SubscribeWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    const std::vector<WrapperRow> rows = {
        {"subscribe_requestSubscriptionListWithCompletionBlock",
         "60001",
         "kib.subscribe.subscribe_list",
         {kUser},
         {{{"subscribeId", "s8001"}, {"unreadNum", 2}}, {{"subscribeId", "s8002"}}},
         json::array({json::array({"s8001", 2}), json::array({"s8002", 0})}),
         "subscribe request subscription list failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // The second entry of the reply has no unreadNum and must read as 0, which gives
             // [["s8001", 2], ["s8002", 0]].
             return e.subscribe_requestSubscriptionListWithCompletionBlock(
                 reading<Engine::Subscriptions>(
                     got,
                     [](auto& list) {
                         // Starting from an explicit array keeps an empty list as [] instead of
                         // null.
                         json r = json::array();
                         for (auto& s : list) {
                             r.push_back({s->subscribeId(), s->unreadNum()});
                         }
                         return r;
                     }),
                 error);
         },
         kSubscribeWrappersError},
        {"subscribe_searchSubscriptionWithId",
         "60001",
         "kib.subscribe.get_subscribe_by_id",
         json::array({"s8001", kUser}),
         {{"subscribeId", "s8001"}},
         {{"subscribeId", "s8001"}},
         "subscribe revise search subscription failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             return e.subscribe_searchSubscriptionWithId("s8001", subscribeWrappersAsGiven(got),
                                                         error);
         },
         kSubscribeWrappersError},
        {"subscribe_subscribeSubscriptionWithId (always iPhone)",
         "60001",
         "kib.subscribe.join_subscribe",
         {"s8001", kUser, "iOS", "iPhone"},
         kOk,
         kOk,
         "subscribe a subscription failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // The caller passes just the id; the wrapper adds the user and the device texts iOS
             // and iPhone.
             return e.subscribe_subscribeSubscriptionWithId("s8001", subscribeWrappersAsGiven(got),
                                                            error);
         },
         kSubscribeWrappersError},
        {"subscribe_requestArticleDetailWithArticleId",
         "60001",
         "kib.subscribe.get_article_by_id",
         json::array({"a9001", kUser}),
         {{"articleId", "a9001"}},
         {{"articleId", "a9001"}},
         "subscribe get article detail failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             return e.subscribe_requestArticleDetailWithArticleId(
                 "a9001", subscribeWrappersAsGiven(got), error);
         },
         kSubscribeWrappersError},
        {"subscribe_requestHistoryWithSubscribeId",
         "60001",
         "kib.subscribe.subscribe_article_list_by_page",
         {"s8001", kUser, kSubscribeWrappersPageSent},
         kArticles,
         {{"a9001", 17657568e5, 17657568e5}},
         "subscribe history detail failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             return e.subscribe_requestHistoryWithSubscribeId(
                 "s8001", subscribeWrappersPage(),
                 reading<std::shared_ptr<WyxSubscriptions>>(got, articleIds), error);
         },
         kSubscribeWrappersError},
        {"subscribe_checkMessageIsReadWithMsgIds (logs nothing)",
         "9",
         "upns.timeline.checkisread",
         json::array({kUser, {"m1", "m2", "m3", "m4"}}),
         {{{"m", "m1"}, {"k", true}},
          {{"m", "m2"}, {"k", false}},
          {{"m", "m3"}},
          {{"m", "m4"}, {"k", "true"}}},
         {"m1", "m4"},
         nullptr,
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // The completion gets a list of ids, not the reply itself. An id stays when its k is
             // true or the text "true": m1 and m4 pass, while m2 has false and m3 has no k.
             return e.subscribe_checkMessageIsReadWithMsgIds(
                 {"m1", "m2", "m3", "m4"}, reading<json>(got, [](auto& ids) { return ids; }),
                 error);
         }},
        {"subscribe_requestSubscriptionMenuWithSubscribeId (no user)",
         "60001",
         "kib.subscribe.subscribe_menu_info",
         {"s8001"},
         {{"menu", {{{"menuId", "m1"}, {"subMenu", {{{"menuId", "m11"}}}}}, {{"menuId", "m2"}}}}},
         json::array({json::array({"m1", 1}), json::array({"m2", 0})}),
         "subscribe menu failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // The menus come out of the reply's menu member. m1 has one sub-menu and m2 has no
             // subMenu at all, so the reader records [["m1", 1], ["m2", 0]].
             return e.subscribe_requestSubscriptionMenuWithSubscribeId(
                 "s8001",
                 reading<Engine::SubscriptionMenus>(
                     got,
                     [](auto& menus) {
                         json r = json::array();
                         for (auto& m : menus) {
                             r.push_back({m->menuId(), m->subMenu() ? m->subMenu()->size() : 0u});
                         }
                         return r;
                     }),
                 error);
         },
         kSubscribeWrappersError},
        {"subscribe_requestSubscriptionMenuWithSubscribeId (no object)",
         "60001",
         "kib.subscribe.subscribe_menu_info",
         {""},
         {{{"menuId", "m1"}}},
         0u,
         "subscribe menu failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // A missing id is sent as an empty string. The reply is a bare array without the
             // object around it, and the completion is still called, with zero menus although the
             // array has an entry.
             return e.subscribe_requestSubscriptionMenuWithSubscribeId(
                 std::nullopt,
                 reading<Engine::SubscriptionMenus>(got, [](auto& m) { return m.size(); }), error);
         },
         kSubscribeWrappersError},
        {"subscribe_requestRecordClickeWithSubscribeId",
         "60001",
         "kib.subscribe.menu_click_record",
         {"s8001", kUser, 1, "培训中心通知", "m1"},
         kOk,
         kOk,
         "record click article failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // Arguments and payload differ in order: the 1 comes fourth in the call but third in
             // the payload, ahead of both texts. Swapping the two texts would still compile, so
             // this row is what catches it.
             return e.subscribe_requestRecordClickeWithSubscribeId(
                 "s8001", "培训中心通知", "m1", 1, subscribeWrappersAsGiven(got), error);
         },
         kSubscribeWrappersError},
        {"subscribe_praiseArticleWithArticleId (no date)",
         "60001",
         "kib.subscribe.vote_on_date",
         {kUser, "a9001", 0},
         kOk,
         kOk,
         "praise article failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // The flag picks the service method, here vote_on_date for true. A missing date is
             // sent as the number 0, not as null.
             return e.subscribe_praiseArticleWithArticleId("a9001", std::nullopt, true,
                                                           subscribeWrappersAsGiven(got), error);
         },
         kSubscribeWrappersError},
        {"subscribe_praiseArticleWithArticleId (withdraw)",
         "60001",
         "kib.subscribe.devote_on_date",
         {kUser, "a9001", 17657568e5},
         kOk,
         kOk,
         "praise article failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // false selects devote_on_date, yet the error text stays the same as for true.
             return e.subscribe_praiseArticleWithArticleId("a9001", json(17657568e5), false,
                                                           subscribeWrappersAsGiven(got), error);
         },
         kSubscribeWrappersError},
        {"subscribe_collectArticleWithArticleId",
         "60001",
         "kib.subscribe.collect_on_date",
         {kUser, "a9001", 17657568e5},
         kOk,
         kOk,
         "collect article failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             return e.subscribe_collectArticleWithArticleId("a9001", json(17657568e5), true,
                                                            subscribeWrappersAsGiven(got), error);
         },
         kSubscribeWrappersError},
        {"subscribe_collectArticleWithArticleId (withdraw, no date)",
         "60001",
         "kib.subscribe.decollect_on_date",
         {kUser, "", 0},
         kOk,
         kOk,
         "collect article failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // With both optional values missing the payload keeps its three places: the article
             // id becomes an empty string and the date 0.
             return e.subscribe_collectArticleWithArticleId(std::nullopt, std::nullopt, false,
                                                            subscribeWrappersAsGiven(got), error);
         },
         kSubscribeWrappersError},
        {"subscribe_commentWithArticleId",
         "60001",
         "kib.subscribe.reply",
         {kUser, "a9001", "'); DROP TABLE message; --"},
         kOk,
         kOk,
         "comment article failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // The quote, semicolon and dashes must arrive character for character, as one json
             // string.
             return e.subscribe_commentWithArticleId("a9001", "'); DROP TABLE message; --",
                                                     subscribeWrappersAsGiven(got), error);
         },
         kSubscribeWrappersError},
        {"subscribe_requestCommentsWithArticleId",
         "60001",
         "kib.subscribe.replylist",
         {kUser, "a9001", kSubscribeWrappersPageSent},
         kTopics,
         2,
         "comment list failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             return e.subscribe_requestCommentsWithArticleId(
                 "a9001", subscribeWrappersPage(),
                 reading<std::shared_ptr<ZoneTopicList>>(got, topicCount), error);
         },
         kSubscribeWrappersError},
        {"subscribe_reportArticleShareWithArticleId (article first)", "60001",
         "kib.subscribe.transpond_article", json::array({"a9001", kUser}), json::object(), 0,
         "report article share failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             // An empty object as reply must still lead to the completion; topicCount() then
             // records 0.
             return e.subscribe_reportArticleShareWithArticleId(
                 "a9001", reading<std::shared_ptr<ZoneTopicList>>(got, topicCount), error);
         },
         kSubscribeWrappersError},
        {"subscribe_getMyCollectTopicOrArticleWithType (article)",
         "60001",
         "kib.v2.topic.mycollectlistbytype",
         {kUser, "article", kSubscribeWrappersPageSent},
         kArticles,
         {"articles", {{"a9001", 17657568e5, 17657568e5}}},
         "get my collect list failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             return e.subscribe_getMyCollectTopicOrArticleWithType(
                 "article", subscribeWrappersPage(),
                 reading<Engine::MyCollected>(
                     got,
                     [](auto& v) {
                         // std::get<1> throws std::bad_variant_access if the topic alternative was
                         // chosen, so a wrong choice can't pass as an empty list.
                         return json{kindOf(v), articleIds(std::get<1>(v))};
                     }),
                 error);
         },
         kSubscribeWrappersError},
        {"subscribe_getMyCommentTopicOrArticleWithType (topic)",
         "60001",
         "kib.v2.topic.myreplylistbytype",
         {kUser, "topic", kSubscribeWrappersPageSent},
         kTopics,
         {"topics", 2},
         "get my comment list failed with error:%@",
         [](Engine& e, SubscribeWrappersGot got, Error error) {
             return e.subscribe_getMyCommentTopicOrArticleWithType(
                 "topic", subscribeWrappersPage(),
                 reading<Engine::MyCommented>(
                     got,
                     [](auto& v) {
                         return json{kindOf(v), topicCount(std::get<0>(v))};
                     }),
                 error);
         },
         kSubscribeWrappersError},
    };
    runTable(rows);
}

// A type that is neither "topic" nor "article" still goes out to the service, but the completion
// stays uncalled.
TEST_F(SubscribeWrappersTest, AnUnknownTypeCallsNoCompletion) {
    int completions = 0;
    KibHTTPEngine::sharedEngine()->subscribe_getMyCollectTopicOrArticleWithType(
        "video", subscribeWrappersPage(), [&](const Engine::MyCollected&) { ++completions; },
        nullptr);
    // Waiting first matters: a count of 0 taken before the reply came in would prove nothing.
    settle();
    EXPECT_EQ(completions, 0);
    // Shows that the request did leave with the unknown type in it, so the zero count belongs to
    // the handling of the reply.
    EXPECT_EQ(lastSent("kib.v2.topic.mycollectlistbytype"),
              json({kUser, "video", kSubscribeWrappersPageSent}));
}

// No answer is set in this test, so the reply is the demo's own and the expected texts depend on
// its data.
TEST_F(SubscribeWrappersTest, TheDemoAnswersTheUsersArticleComments) {
    json got;
    KibHTTPEngine::sharedEngine()->subscribe_getMyCommentTopicOrArticleWithType(
        "article", subscribeWrappersPage(),
        [&](const Engine::MyCommented& v) {
            // For comments the second alternative is another model than for collected articles,
            // with items() instead of articleList(). The list must hold at least one entry before
            // front() is called.
            const auto& items = std::get<1>(v)->items();
            got = {items->front()->replyContent(), items->front()->articleTitle()};
        },
        nullptr);
    settle();
    EXPECT_EQ(got, json({"计划很详细，点赞！", "2027年度培训计划发布"}));
}

}  // namespace
}  // namespace gateway::test
