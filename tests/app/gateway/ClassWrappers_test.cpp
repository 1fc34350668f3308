#include "app/community/model/KibReview.h"
#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopic.h"
#include "app/community/model/KibTopicList.h"
#include "app/gateway/model/KibPage.h"
#include "app/support/WrapperTable.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibClassList.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using Got = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;

std::shared_ptr<KibPage> firstPage() {
    return makeModel<KibPage>(json{{"page_size", 20}, {"current_page", 1}});
}
const json kPageSent = {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}};

template <class List>
json firstItemKey(const std::shared_ptr<List>& list, const std::string& key) {
    if (!list || !list->items() || list->items()->empty()) return "<no items>";
    return list->items()->front()->valueForKey(key);
}

std::shared_ptr<KibTopic> bareTopic() {
    return makeModel<KibTopic>(
        json{{"topicType", "96"}, {"content", "下周一上午集合地点改到二号楼"}});
}
std::shared_ptr<KibReview> bareReview() {
    return makeModel<KibReview>(
        json{{"topicId", "t3001"}, {"content", "收到"}, {"hasAttachment", false}});
}

class ClassWrappersTest : public WrapperTableTest {};

TEST_F(ClassWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    const json classes = {{"page", {{"current_page", 1}}},
                          {"items", {{{"class_id", "c1001"}, {"class_name", "新任干部培训班"}}}}};
    const json topics = {{"items", {{{"topicId", "t3001"}, {"content", "开班通知"}}}}};
    const json reviews = {{"items", {{{"postId", "p1"}, {"content", "已阅"}}}}};
    const json topicSent = {{"topicId", nullptr},
                            {"topicType", "96"},
                            {"hasAttachment", nullptr},
                            {"createdTime", nullptr},
                            {"content", "下周一上午集合地点改到二号楼"},
                            {"voteCount", nullptr},
                            {"voted", nullptr},
                            {"reviewCount", nullptr},
                            {"isPost", nullptr},
                            {"attachments", json::array()}};
    const json reviewSent = {{"postId", nullptr},
                             {"topicId", "t3001"},
                             {"createdTime", nullptr},
                             {"content", "收到"},
                             {"hasAttachment", false}};
    const std::vector<WrapperRow> rows = {
        {"getClassListWithPage",
         "60001",
         "kib.class.list_nocount",
         {kUser, kPageSent},
         classes,
         "新任干部培训班",
         "Get class list failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.getClassListWithPage(
                 firstPage(),
                 reading<std::shared_ptr<KibClassList>>(
                     got, [](auto& list) { return firstItemKey(list, "class_name"); }),
                 error);
         }},
        {"getTopicListWithClassId",
         "60001",
         "kib.topic.list",
         {kUser, "c1001", "99", kPageSent},
         topics,
         "开班通知",
         "Get topic list failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.getTopicListWithClassId(
                 "c1001", "99", firstPage(),
                 reading<std::shared_ptr<KibTopicList>>(
                     got, [](auto& list) { return firstItemKey(list, "content"); }),
                 error);
         }},
        {"getTopicListWithClassId (nothing given)",
         "60001",
         "kib.topic.list",
         {kUser, "", "", nullptr},
         json::object(),
         "<no items>",
         "Get topic list failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.getTopicListWithClassId(
                 std::nullopt, std::nullopt, nullptr,
                 reading<std::shared_ptr<KibTopicList>>(
                     got, [](auto& list) { return firstItemKey(list, "content"); }),
                 error);
         }},
        {"getTopicDetailWithTopicId",
         "60001",
         "kib.topic.particulars",
         {kUser, "t3001"},
         {{"topicId", "t3001"}, {"reviewCount", 4}},
         4,
         "Get topic detail failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.getTopicDetailWithTopicId(
                 "t3001",
                 reading<std::shared_ptr<KibTopic>>(
                     got, [](auto& topic) { return keyOf(topic, "reviewCount"); }),
                 error);
         }},
        {"createTopic",
         "60001",
         "kib.topic.post",
         {kUser, "c1001", topicSent},
         "t3002",
         "t3002",
         "Create topic failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.createTopic(bareTopic(), "c1001",
                                  reading<Engine::PostedText>(
                                      got, [](auto& text) { return text ? json(*text) : json(); }),
                                  error);
         }},
        {"createTopic (no topic, object reply)",
         "60001",
         "kib.topic.post",
         {kUser, "c1001", nullptr},
         {{"topicId", "t3002"}},
         nullptr,
         "Create topic failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.createTopic(nullptr, "c1001",
                                  reading<Engine::PostedText>(
                                      got, [](auto& text) { return text ? json(*text) : json(); }),
                                  error);
         }},
        {"praiseTopic",
         "60001",
         "kib.topic.vote",
         {kUser, "t3001"},
         nullptr,
         "success",
         "Praise topic failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.praiseTopic("t3001", reading<std::string>(got, [](auto& t) { return t; }),
                                  error);
         }},
        {"attachmentClickWithResourceId",
         "60001",
         "kib.v2.topic.attclick",
         {"res-77"},
         json::array(),
         "success",
         "clickAttach with data failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.attachmentClickWithResourceId(
                 "res-77", reading<std::string>(got, [](auto& t) { return t; }), error);
         }},
        {"getReviewListWithTopicId",
         "60001",
         "kib.topic.reviewlist",
         {kUser, "t3001", kPageSent},
         reviews,
         "已阅",
         "Get review list failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.getReviewListWithTopicId(
                 "t3001", firstPage(),
                 reading<std::shared_ptr<KibReviewList>>(
                     got, [](auto& list) { return firstItemKey(list, "content"); }),
                 error);
         }},
        {"createReview",
         "60001",
         "kib.topic.review",
         {kUser, "t3001", reviewSent},
         "p9",
         "p9",
         "Create review failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.createReview(bareReview(), "t3001",
                                   reading<Engine::PostedText>(
                                       got, [](auto& text) { return text ? json(*text) : json(); }),
                                   error);
         }},
        {"createReview (no review, number reply)",
         "60001",
         "kib.topic.review",
         {kUser, "t3001", nullptr},
         7,
         nullptr,
         "Create review failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.createReview(nullptr, "t3001",
                                   reading<Engine::PostedText>(
                                       got, [](auto& text) { return text ? json(*text) : json(); }),
                                   error);
         }},
        {"getSigninCodeWithClassId",
         "60001",
         "kib.signup.varicode",
         {kUser, "c1001"},
         {"4821", "x"},
         "4821",
         "Get signin code failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.getSigninCodeWithClassId(
                 "c1001", reading<json>(got, [](auto& v) { return v; }), error);
         }},
        {"getSigninCodeWithClassId (empty answer)",
         "60001",
         "kib.signup.varicode",
         {kUser, ""},
         json::array(),
         "",
         "Get signin code failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.getSigninCodeWithClassId(
                 std::nullopt, reading<json>(got, [](auto& v) { return v; }), error);
         }},
        {"signinWithCode",
         "60001",
         "kib.signup.signup",
         {kUser, "4821"},
         json::object(),
         "success",
         "Sign in failed with error:%@",
         [](Engine& e, Got got, Error error) {
             return e.signinWithCode("4821", reading<std::string>(got, [](auto& t) { return t; }),
                                     error);
         }},
    };
    runTable(rows);
}

TEST_F(ClassWrappersTest, WithNoSignedInUserTheUserElementIsTheEmptyText) {
    UserDefault::sharedUser()->setUserId(std::nullopt);
    gateway().answers().set("kib.topic.vote", demo::ServiceAnswer::withPayload(nullptr));
    KibHTTPEngine::sharedEngine()->praiseTopic("t3001", nullptr, nullptr);
    settle();
    EXPECT_EQ(lastSent("kib.topic.vote"), json({"", "t3001"}));
}

}  // namespace
}  // namespace gateway::test
