/*
 * Checks the engine's class, topic, review, sign-in and certificate wrappers with one table. A row
 * gives a label, the service called, the payload the wrapper has to send, the reply it is fed, the
 * value expected from that reply, its failure text and a lambda that makes the call. The small
 * read functions above the table turn a model into plain JSON, so that a row can state the
 * expected value as a literal. A last test covers the payload when nobody is signed in, which
 * needs different shared state from the table.
 */
#include "app/community/model/KibReview.h"
#include "app/community/model/KibReviewList.h"
#include "app/community/model/KibTopic.h"
#include "app/community/model/KibTopicList.h"
#include "app/gateway/model/KibPage.h"
#include "app/support/WrapperTable.h"
#include "app/training/model/KibActivity.h"
#include "app/training/model/KibAlbums.h"
#include "app/training/model/KibCertification.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibClassList.h"
#include "app/training/model/KibTrain.h"
#include "app/training/model/KibTrainDetail.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using ClassWrappersGot = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;

// Sets only the two values a caller chooses; kPageSent is the form this page takes in a payload.
std::shared_ptr<KibPage> firstPage() {
    return makeModel<KibPage>(json{{"page_size", 20}, {"current_page", 1}});
}
// The page's total_size was not set, yet it is sent as null rather than left out, so the expected
// payload has to name it.
const json kPageSent = {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}};

// Reads one key of the first item, which is enough to show that the reply's items became models of
// the right type.
template <class List>
json firstItemKey(const std::shared_ptr<List>& list, const std::string& key) {
    // A missing list, a list without items and an empty one all give the same marker. The row for
    // an empty reply expects this text, so a wrapper that hands over any of the three passes.
    if (!list || !list->items() || list->items()->empty()) return "<no items>";
    return list->items()->front()->valueForKey(key);
}

// Sets just the type and the content; topicSent in the table shows what the wrapper sends for the
// fields left unset.
std::shared_ptr<KibTopic> bareTopic() {
    return makeModel<KibTopic>(
        json{{"topicType", "96"}, {"content", "下周一上午集合地点改到二号楼"}});
}
// The counterpart of bareTopic() for reviews: three fields set, with postId and createdTime left
// for the payload to show as null.
std::shared_ptr<KibReview> bareReview() {
    return makeModel<KibReview>(
        json{{"topicId", "t3001"}, {"content", "收到"}, {"hasAttachment", false}});
}

// Keeps an absent date apart from a date of zero: the first becomes null, the second 0.0.
json dateOrNull(const std::optional<double>& seconds) {
    return seconds ? json(*seconds) : json();
}
// Six values make a JSON array, so the row's expected list has to keep this order. isOpenJob goes
// through isOn(), which is why the row expects true there and not the text "1".
json trainRead(const std::shared_ptr<KibTrain>& t) {
    return {t->trainName(), t->userTotal(),      dateOrNull(t->startDate()),
            t->hasMsg(),    t->updateTopCount(), KibTrain::isOn(t->isOpenJob())};
}
// Four values in the order of the row's expected list; the two fees stand next to each other, so
// swapping them would only show by their numbers.
json trainDetailRead(const std::shared_ptr<KibTrainDetail>& d) {
    return {d->trainingName(), d->trainPeopleNumber(), d->trainMealsFee(), d->trainFee()};
}
// Gives the attachment types in reply order, then the page number as the last element. Two items
// on page 1 read as ["image", "doc", 1].
json albumRead(const std::shared_ptr<KibAlbums>& album) {
    json read = json::array();
    if (album->items()) {
        for (const auto& item : *album->items()) read.push_back(item->attachmentType());
    }
    // The marker keeps the last place filled when the reply had no page, so it can't be mistaken
    // for an item's type.
    read.push_back(album->page() ? album->page()->current_page() : json("<no page>"));
    return read;
}
// One [seconds, subject] pair per activity. The outer value starts as an array, so an empty
// schedule reads as [] and not as null.
json scheduleRead(const std::vector<std::shared_ptr<KibActivity>>& activities) {
    json read = json::array();
    for (const auto& a : activities) read.push_back({dateOrNull(a->date_time()), a->subject()});
    return read;
}
// Reads the granted flag as the model interprets it, not as the raw text of the reply.
json certificationRead(const std::shared_ptr<KibCertification>& c) {
    return {c->isGranted(), c->certImgPath()};
}

class ClassWrappersTest : public WrapperTableTest {};

TEST_F(ClassWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    const json classes = {{"page", {{"current_page", 1}}},
                          {"items", {{{"class_id", "c1001"}, {"class_name", "新任干部培训班"}}}}};
    const json topics = {{"items", {{{"topicId", "t3001"}, {"content", "开班通知"}}}}};
    const json reviews = {{"items", {{{"postId", "p1"}, {"content", "已阅"}}}}};
    // What a topic with only a type and a content looks like when sent: unset fields go out as
    // null, while attachments goes out as an empty list. A new field in the model's sent form has
    // to be added here too.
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
    // The same rule for a review. hasAttachment is false and not null here because bareReview()
    // sets it.
    const json reviewSent = {{"postId", nullptr},
                             {"topicId", "t3001"},
                             {"createdTime", nullptr},
                             {"content", "收到"},
                             {"hasAttachment", false}};
    // Several wrappers have two rows: one with ordinary input, and one with missing arguments or
    // an unusual reply. The label in brackets tells them apart when a row fails.
    const std::vector<WrapperRow> rows = {
        {"getClassListWithPage",
         "60001",
         "kib.class.list_nocount",
         {kUser, kPageSent},
         classes,
         "新任干部培训班",
         "Get class list failed with error:%@",
         [](Engine& e, ClassWrappersGot got, Error error) {
             // The callback made by reading() gets the finished model, and the lambda inside
             // reduces it to the one value the row compares, here the name of the first class.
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
         [](Engine& e, ClassWrappersGot got, Error error) {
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // Missing ids are sent as empty texts so that the later elements keep their places,
             // but a missing page is sent as null. The empty object in reply still has to yield a
             // list the reader can handle, hence "<no items>".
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // Reads a number from the reply, so the expected value is 4 and not the text "4".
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // The reply is the new topic's id as a bare text, and it reaches the callback
             // unchanged: "t3002" in, "t3002" out.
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // An object in reply is not a text, so the callback gets an empty PostedText, read
             // here as null, even though the object holds a topicId. The call still counts as a
             // success. A missing topic is sent as null in its usual third place.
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // The text "success" comes from the wrapper: the reply to this call is null. The two
             // other rows that expect "success" are fed an empty list and an empty object.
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // The only payload in this table that carries neither the user nor a class: the
             // resource id alone.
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
         [](Engine& e, ClassWrappersGot got, Error error) {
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // Follows the same pattern as createTopic: the parent's id stands before the record,
             // and the reply's bare text is the new id.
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // A number is no text either, so 7 reads as null; it is not turned into "7".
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // The reply is a list and the wrapper passes on its first element: ["4821", "x"]
             // gives "4821".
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // An empty list has no first element, and the callback then gets the empty text
             // instead of an error. The missing class id is sent as an empty text.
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
         [](Engine& e, ClassWrappersGot got, Error error) {
             // The code is sent without a class id, unlike the call that fetches it.
             return e.signinWithCode("4821", reading<std::string>(got, [](auto& t) { return t; }),
                                     error);
         }},
        {"getClassDetailWithClassId",
         "60001",
         "kib.class.classinfo_new",
         {kUser, "c1001"},
         {{"trainId", "c1001"},
          {"trainName", "新任干部培训班"},
          {"userTotal", 48},
          {"startDate", 1765756800000},
          {"newMsg", "1"},
          {"newTopCount", 3},
          {"isOpenJob", "1"},
          {"userRoleCode", "04"}},
         {"新任干部培训班", "48", 1765756800.0, "1", 3, true},
         "Get class detail failed with error:%@",
         [](Engine& e, ClassWrappersGot got, Error error) {
             // Shows the conversions of the model: the number 48 is read as the text "48", and the
             // start date goes from milliseconds to seconds, 1765756800000 to 1765756800.0. newMsg
             // is read through hasMsg() and newTopCount through updateTopCount().
             return e.getClassDetailWithClassId(
                 "c1001", reading<std::shared_ptr<KibTrain>>(got, trainRead), error);
         }},
        {"getTrainDetailWithClassId",
         "60001",
         "kib.extra.info",
         {"c1002"},
         {{"trainingName", "安全生产专题培训班"},
          {"trainPepoleNumber", "40"},
          {"trainMeals", 600.9},
          {"trainFee", 1200.5}},
         {"安全生产专题培训班", 40, 600.0, 1200.5},
         "Get train detail failed with error:%@",
         [](Engine& e, ClassWrappersGot got, Error error) {
             // The people count arrives as the text "40" and is read as a number. The meals fee
             // loses its fraction, 600.9 to 600.0, while the training fee keeps it, 1200.5. The
             // key "trainPepoleNumber" is spelled as the model reads it, so correcting it in the
             // reply would break the row.
             return e.getTrainDetailWithClassId(
                 "c1002", reading<std::shared_ptr<KibTrainDetail>>(got, trainDetailRead), error);
         }},
        {"getAlbumPhotosWithClassId",
         "60001",
         "kib.topic.getimages",
         {kUser, "c1001", kPageSent},
         {{"page", {{"current_page", 1}}},
          {"items",
           {{{"attachmentType", "image"}, {"resourceId", "photo.png"}},
            {{"attachmentType", "doc"}, {"resourceId", "plan.pdf"}}}}},
         {"image", "doc", 1},
         "Get topic list failed with error:%@",
         [](Engine& e, ClassWrappersGot got, Error error) {
             // The second item is a document: the list keeps what the reply holds and isn't
             // narrowed to images.
             return e.getAlbumPhotosWithClassId(
                 "c1001", firstPage(), reading<std::shared_ptr<KibAlbums>>(got, albumRead), error);
         }},
        {"getActivityListWithClassId",
         "60001",
         "kib.activity.list",
         {"c1001", nullptr},
         {{{"date", 1765760400000}, {"subject", "开班仪式"}},
          {{"date", "1765850400000"}, {"subject", "变电站现场教学"}}},
         {{1765760400.0, "开班仪式"}, {1765850400.0, "变电站现场教学"}},
         "Get activity list failed with error:%@",
         [](Engine& e, ClassWrappersGot got, Error error) {
             // One date comes as a number and the other as a text, and both have to become
             // seconds: "1765850400000" reads as 1765850400.0. The payload's second element is
             // null although a class is given.
             return e.getActivityListWithClassId(
                 "c1001", reading<std::vector<std::shared_ptr<KibActivity>>>(got, scheduleRead),
                 error);
         }},
        {"getActivityListWithClassId (no class, empty answer)",
         "60001",
         "kib.activity.list",
         {"", nullptr},
         json::array(),
         json::array(),
         "Get activity list failed with error:%@",
         [](Engine& e, ClassWrappersGot got, Error error) {
             // No class gives an empty text in the first place, and an empty list in reply is a
             // success with no activities.
             return e.getActivityListWithClassId(
                 std::nullopt,
                 reading<std::vector<std::shared_ptr<KibActivity>>>(got, scheduleRead), error);
         }},
        {"getCertificationWithClassId",
         "60001",
         "kib.certificate.info",
         {kUser, "c1001"},
         {{"isGrant", " +01"}, {"certImgPath", "https://img.kelvo.example/cert/c1001/10001.png"}},
         {true, "https://img.kelvo.example/cert/c1001/10001.png"},
         "Get certification failed with error:%@",
         [](Engine& e, ClassWrappersGot got, Error error) {
             // " +01" reads as granted: the flag is taken by its numeric value, so a leading
             // space, a plus sign and a zero don't matter.
             return e.getCertificationWithClassId(
                 "c1001", reading<std::shared_ptr<KibCertification>>(got, certificationRead),
                 error);
         }},
    };
    runTable(rows);
}

TEST_F(ClassWrappersTest, WithNoSignedInUserTheUserElementIsTheEmptyText) {
    // Has to come after the fixture's SetUp and before the call, because the wrapper takes the
    // user from this shared object when it builds its payload.
    UserDefault::sharedUser()->setUserId(std::nullopt);
    gateway().answers().set("kib.topic.vote", demo::ServiceAnswer::withPayload(nullptr));
    // Null callbacks are enough here, since only the sent payload is checked.
    KibHTTPEngine::sharedEngine()->praiseTopic("t3001", nullptr, nullptr);
    settle();
    // The user's place is kept with an empty text. Dropping it would move the topic id into the
    // first place, where the service expects the user.
    EXPECT_EQ(lastSent("kib.topic.vote"), json({"", "t3001"}));
}

}  // namespace
}  // namespace gateway::test
