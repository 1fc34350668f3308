/*
 * Checks the online class wrappers from a table of calls, expected requests, replies and expected
 * readings. Many rows hand the payload to the page untouched; the others go through models, where
 * the reader functions show what was converted, sorted or marked. The argument order differs from
 * service to service, so the payloads in the rows are the rule to keep when a wrapper changes.
 * Further tests look at what a table cannot show: that praise marks are set on the caller's own
 * comment records, with or without a completion, and how the demo answers an opened class.
 */
#include "app/course/model/WyxRevClassComment.h"
#include "app/gateway/model/KibPage.h"
#include "app/support/WrapperTable.h"
#include "app/training/model/WyxRevCertificate.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "platform/foundation/Settings.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using OnlineWrappersGot = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;
using Comments = KibHTTPEngine::Comments;
constexpr unsigned kError = platform::kLogFlagError;
// The questionnaire row expects exactly this text in its payload; SetUp puts the same constant
// into the settings.
constexpr const char* kKnowledgeSite = "http://127.0.0.1:18086";

// Pages start at 0 here. As total_size is never set on the model, it is expected on the wire as
// null.
const json kOnlineWrappersPageSent = {
    {"page_size", 20}, {"current_page", 0}, {"total_size", nullptr}};
// Must carry the same size and number as kOnlineWrappersPageSent.
std::shared_ptr<KibPage> onlineWrappersPage() {
    return makeModel<KibPage>(json{{"page_size", 20}, {"current_page", 0}});
}

// The payload as the page gets it.
Engine::Completion<Engine::Payload> asGiven(OnlineWrappersGot got) {
    return reading<Engine::Payload>(got,
                                    [](const Engine::Payload& p) { return p.value_or("<none>"); });
}

// Flattens the detail into id, description and then the task numbers in the order the model holds
// them, so that the sorting becomes visible.
json detailRead(const std::shared_ptr<WyxRevClassDetail>& d) {
    json read = {d->classId(), d->des()};
    // Absent tasks are replaced by an empty list. value_or returns by value, so the loop keeps its
    // own list alive for as long as it runs.
    for (const auto& task : d->tasks().value_or(WyxRevClassDetail::Tasks::value_type{})) {
        read.push_back(task->ordNum());
    }
    return read;
}

// The mark is set through the setter, apart from the JSON, so each record starts in a known state
// before the reply is applied.
std::shared_ptr<WyxRevClassComment> comment(json id, bool praised) {
    auto c = makeModel<WyxRevClassComment>(json{{"id", id}, {"comment", "好"}});
    c->setIsPraised(praised);
    return c;
}

// Pairs each id with its mark and keeps the order, so a mark on the wrong comment is noticed.
json praisedRead(const Comments& comments) {
    json read = json::array();
    for (const auto& c : comments) read.push_back({c->id(), c->isPraised()});
    return read;
}

// A comment record made the way the editor makes one.
std::shared_ptr<WyxRevClassComment> reply() {
    // Only the fields set below appear in the payload that the create row expects; the others are
    // left out, unlike the page's total_size.
    auto c = std::make_shared<WyxRevClassComment>();
    c->setTrainingid("o2001");
    c->setParentid("cm6001");
    c->setUserid("10001");
    c->setTag("o2001");
    c->setType(1);
    // The quotation marks and the full-width semicolon must arrive as typed, with no escaping left
    // visible in the text.
    c->setComment("说得对；\"引号\" 也照发");
    return c;
}

class OnlineWrappersTest : public WrapperTableTest {
  protected:
    // The address is written after the base set-up and before a test can make a call that reads
    // it.
    void SetUp() override {
        WrapperTableTest::SetUp();
        platform::Settings::shared().set("knowledgeSite.address", kKnowledgeSite);
    }
};

TEST_F(OnlineWrappersTest, EachWrapperSendsItsPayloadAndReadsItsReply) {
    // Stands as the reply wherever only the request matters and the payload passes through unread.
    const json ok = {{"result", "SUCCESS"}};
    const std::vector<WrapperRow> rows = {
        {"online_revise_requestClassDetailWithClassId",
         "40017",
         "training.queryinfobystudent",
         {"o2001", "", kUser, true},
         {{"id", "o2001"},
          {"description", "<p>Hello&nbsp;<b>World</b></p>"},
          {"tasks", {{{"ordNum", 3}}, {{"ordNum", -1}}, {{"ordNum", 0}}}}},
         {"o2001", "HelloWorld", -1, 0, 3},
         "online revise Get class detail failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The reply is changed in two ways. Tags and the &nbsp; entity are removed, so the
             // description reads "HelloWorld" with no space, and the tasks numbered 3, -1, 0 come
             // back in ascending order as -1, 0, 3. The omitted second argument still takes its
             // slot as an empty text.
             return e.online_revise_requestClassDetailWithClassId(
                 "o2001", std::nullopt, true,
                 reading<std::shared_ptr<WyxRevClassDetail>>(got, detailRead), error);
         },
         kError},
        {"online_revise_markClassWithClassId",
         "40017",
         "training.score",
         {"o2001", kUser, 4.5},
         ok,
         ok,
         "online revise mark class failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The user goes between the class and the score, not at the front.
             return e.online_revise_markClassWithClassId("o2001", 4.5, asGiven(got), error);
         },
         kError},
        {"online_revise_getCertificateWithClassId",
         "40017",
         "training.certificatefind",
         {"o2002", "p1", kUser},
         {{"id", "cer-2002"}, {"status", "1"}, {"isCertificate", true}, {"resId", "res-9"}},
         {"cer-2002", 1, true, "res-9"},
         "online revise get certificate failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             return e.online_revise_getCertificateWithClassId(
                 "o2002", "p1",
                 reading<std::shared_ptr<WyxRevCertificate>>(
                     got,
                     [](auto& c) {
                         // The status arrives as the text "1" and must be read as the number 1.
                         return json{c->cerId(), c->status(), c->isCertificate(), c->resId()};
                     }),
                 error);
         },
         kError},
        {"online_revise_GetClassDetailForsSignUpWithCode (code only)",
         "40017",
         "training.queryinfo",
         {"", "JX2026", kUser},
         {{"id", "o2004"}},
         {{"id", "o2004"}},
         "online revise get class detail for sign up failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The order is turned round: the code is the first argument but the second payload
             // item, after the slot for the class id.
             return e.online_revise_GetClassDetailForsSignUpWithCode("JX2026", std::nullopt,
                                                                     asGiven(got), error);
         },
         kError},
        {"online_revise_SignUpClassWithCode (code not sent)", "40017", "training.signup",
         json::array({"", kUser}), ok, ok, "online revise sign up failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // Only the class slot and the user are sent. "JX2026" is given to the call but must
             // not appear in the payload.
             return e.online_revise_SignUpClassWithCode("JX2026", std::nullopt, asGiven(got),
                                                        error);
         },
         kError},
        {"online_revise_cancelSignUpClassWithCode", "40017", "training.signcancle",
         json::array({"o2001", kUser}), ok, ok, "online revise cancel sign up failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // As with signing up, the code stays behind; the class id alone says what is
             // cancelled.
             return e.online_revise_cancelSignUpClassWithCode("JX2026", "o2001", asGiven(got),
                                                              error);
         },
         kError},
        {"online_revise_getCourseDetailWithCourseIds",
         "40004",
         "knowledge.resourcebag.getresoucebagbyids",
         json::array({json::array({"r3001"}), kUser}),
         {{{"content", json::array()}}},
         {{{"content", json::array()}}},
         "online revise get course detail failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The ids form a nested array in the first slot, even when there is just one.
             return e.online_revise_getCourseDetailWithCourseIds({"r3001"}, asGiven(got), error);
         },
         kError},
        {"online_revise_taskInitWithTaskId",
         "40017",
         "task.init",
         {"t2001-2", "p1", kUser},
         ok,
         ok,
         "online revise init task failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // Here the period comes before the user; the progress update that follows has them
             // the other way round.
             return e.online_revise_taskInitWithTaskId("t2001-2", "p1", asGiven(got), error);
         },
         kError},
        {"online_revise_taskUpdateProgressWithTaskId (user before period)",
         "40017",
         "task.progressupdate",
         {"t2001-2", kUser, "p1", 100.0},
         ok,
         ok,
         "online revise update task failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // With these arguments the payload is task, user, "p1", progress. The call passes 100
             // and the row expects 100.0, which nlohmann compares by value, so the two are equal.
             return e.online_revise_taskUpdateProgressWithTaskId("t2001-2", "p1", 100, asGiven(got),
                                                                 error);
         },
         kError},
        {"online_revise_requestQuestionnaireWithResId",
         "40004",
         "questionnaire.answerquestionnair",
         {"q5001", kUser, kKnowledgeSite},
         "http://q/1",
         "http://q/1",
         "online revise get questionnaire failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The third item is not an argument: the wrapper takes it from the
             // knowledgeSite.address setting.
             return e.online_revise_requestQuestionnaireWithResId("q5001", asGiven(got), error);
         },
         kError},
        {"online_revise_getCourseProgressWithResId",
         "2",
         "learn.progress.findbyuserandresourceid",
         json::array({kUser, "r3001-1"}),
         {{"progress", 100}},
         {{"progress", 100}},
         "online revise get course progress failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // This service has its own app id, "2", and takes the user before the resource.
             return e.online_revise_getCourseProgressWithResId("r3001-1", asGiven(got), error);
         },
         kError},
        {"online_revise_requestClassCommentsWithClassId",
         "40017",
         "training.comment.querycomment",
         {"o2001", "", kOnlineWrappersPageSent},
         {{"numbers", 0}},
         {{"numbers", 0}},
         "online revise Get class comments failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The omitted second argument is sent as an empty text, so the page stays third.
             return e.online_revise_requestClassCommentsWithClassId(
                 "o2001", std::nullopt, onlineWrappersPage(), asGiven(got), error);
         },
         kError},
        {"online_revise_requestClassSubCommentsWithCommentId (always DESC)",
         "40017",
         "training.comment.querysubcomment",
         {"cm6001", kOnlineWrappersPageSent, "DESC"},
         {{"numbers", 0}},
         {{"numbers", 0}},
         "online revise Get class subcomments failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The call has no argument for the sort order; the wrapper adds "DESC" after the
             // page.
             return e.online_revise_requestClassSubCommentsWithCommentId(
                 "cm6001", onlineWrappersPage(), asGiven(got), error);
         },
         kError},
        {"online_revise_createCommentWithComment (a reply)",
         "40017",
         "training.comment.submit",
         {{{"trainingid", "o2001"},
           {"parentid", "cm6001"},
           {"userid", "10001"},
           {"tag", "o2001"},
           {"type", 1},
           {"comment", "说得对；\"引号\" 也照发"}}},
         ok,
         ok,
         "online revise create class comments failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The record is sent as one object inside the argument array, and its user id is the
             // one set on the record.
             return e.online_revise_createCommentWithComment(reply(), asGiven(got), error);
         },
         kError},
        {"online_revise_isPraisedCommentOrClassWithId",
         "40017",
         "training.praise.querypraise",
         {"o2001", kUser, "1"},
         true,
         true,
         "online revise request is praised comment or class failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The type is sent as text after the user, so "1" must not turn into a number.
             return e.online_revise_isPraisedCommentOrClassWithId("o2001", "1", asGiven(got),
                                                                  error);
         },
         kError},
        {"online_revise_praiseCommentOrClassWithId",
         "40017",
         "training.praise.addtopraise",
         {"cm6001", kUser, "2"},
         ok,
         ok,
         "online revise request praise comment or class failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             return e.online_revise_praiseCommentOrClassWithId("cm6001", "2", asGiven(got), error);
         },
         kError},
        {"online_revise_depraiseCommentOrClassWithId (no type)",
         "40017",
         "training.praise.canclepraise",
         {"cm6001", kUser, ""},
         ok,
         ok,
         "online revise request depraise comment or class failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // Leaving the type out does not shorten the payload: the third slot stays and holds
             // an empty text.
             return e.online_revise_depraiseCommentOrClassWithId("cm6001", std::nullopt,
                                                                 asGiven(got), error);
         },
         kError},
        // A mark already set stays; a number id does not match the same digits as text.
        {"online_revise_requestPraiseConditionWithComments",
         "40017",
         "training.praise.morepraise",
         {{"cm1", "cm2", 7, "cm4"}, kUser, "2"},
         {{{"targetid", "cm2"}}, {{"targetid", "7"}}, {{"userid", "cm4"}}},
         {{"cm1", false}, {"cm2", true}, {7, false}, {"cm4", true}},
         "online revise request class comments praise condition failed with error:%@",
         [](Engine& e, OnlineWrappersGot got, Error error) {
             // The reply names "cm2" and "7" as targets; its third entry has only a userid. So cm1
             // stays false, cm2 turns true, the number 7 stays false, and cm4 is true just because
             // it was so beforehand.
             Comments comments = {comment("cm1", false), comment("cm2", false), comment(7, false),
                                  comment("cm4", true)};
             return e.online_revise_requestPraiseConditionWithComments(
                 comments, "2", reading<Comments>(got, praisedRead), error);
         },
         kError},
    };
    runTable(rows);
}

TEST_F(OnlineWrappersTest, ThePraiseConditionHandsBackTheSameRecords) {
    Comments given = {comment("cm6001", false), comment("cm6002", false)};
    Comments got;
    // The reply arrives while settle() runs, so given and got must both outlive that call; the
    // callback holds got by reference.
    KibHTTPEngine::sharedEngine()->online_revise_requestPraiseConditionWithComments(
        given, "2", [&](const Comments& marked) { got = marked; }, nullptr);
    settle();
    // Asserted before the indexing below, which would be out of range if the callback had not
    // come.
    ASSERT_EQ(got.size(), 2u);
    // Compares the pointers, not the contents: a page that already shows these records sees the
    // marks without replacing them.
    EXPECT_EQ(got[0], given[0]);
    EXPECT_TRUE(given[0]->isPraised());  // the demo's record names cm6001
    EXPECT_FALSE(given[1]->isPraised());
}

TEST_F(OnlineWrappersTest, ThePraiseMarksAreSetWithoutACompletion) {
    Comments given = {comment("cm6001", false), comment("cm6002", false)};
    // With no completion there is still work to do: the marks belong to the records, so a null
    // completion must not skip them.
    KibHTTPEngine::sharedEngine()->online_revise_requestPraiseConditionWithComments(
        given, "2", nullptr, nullptr);
    settle();
    EXPECT_TRUE(given[0]->isPraised());
    EXPECT_FALSE(given[1]->isPraised());
}

// Reads through the demo's own reply instead of a row's, so it also ties the wrapper to the demo
// data.
TEST_F(OnlineWrappersTest, TheDemoAnswersAnOpenedClassInItsOrder) {
    json got;
    KibHTTPEngine::sharedEngine()->online_revise_requestClassDetailWithClassId(
        "o2001", "", false,
        [&](const std::shared_ptr<WyxRevClassDetail>& d) {
            // Takes the first task after the model has ordered them, so a different sorting would
            // show as another name.
            got = {d->name(), d->tasks()->front()->name(), d->tasks()->size()};
        },
        nullptr);
    settle();
    // If the callback never ran, got would still be null and the comparison would fail.
    EXPECT_EQ(got, json({"数字化转型在线研修班", "第一阶段：认识数字化", 12}));
}

}  // namespace
}  // namespace gateway::test
