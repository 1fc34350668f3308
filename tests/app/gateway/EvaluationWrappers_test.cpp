/*
 * Checks the evaluation, enrolment and questionnaire calls of KibHTTPEngine from both sides: the
 * arguments they send and the answers they hand back. Two tests fill tables of WrapperRow for
 * runTable, with the service name, the expected arguments, a reply and the result expected from
 * it. Another clears the signed-in user and reads the sent arguments through lastSent, and the
 * last one looks up single values in the demo's answers. Results pass through payloadTo, which
 * turns a payload into comparable JSON. The tests share one engine and one signed-in user, and the
 * directly driven calls need settle() before their results are read.
 */
#include "app/support/WrapperTable.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;
using Engine = KibHTTPEngine;
using EvaluationWrappersGot = WrapperRow::Got;
using Error = KibHTTPEngine::ErrorBlock;

// What a page gets: the payload as the server gave it.
KibHTTPEngine::Completion<KibHTTPEngine::Payload> payloadTo(EvaluationWrappersGot got) {
    // An absent payload becomes the text "<absent>", while a payload holding JSON null stays null.
    // Rows that expect nullptr can therefore tell the two apart.
    return reading<KibHTTPEngine::Payload>(
        std::move(got), [](const KibHTTPEngine::Payload& p) { return p.value_or("<absent>"); });
}

// Serves as both the argument and the expected payload, so the answers must go out unchanged. The
// two entries carry different keys on purpose of coverage: one has assessId, the other templateId
// and isScore.
const json kAnswers = json::array({{{"assessId", "ca2001"}, {"assessScore", 5}},
                                   {{"templateId", "t6001"}, {"assessScore", 4}, {"isScore", 1}}});
// Used as reply and as expected result, so value types must survive too: 3 is a number, "4.7" is
// text.
const json kSummary = {{"trainingId", "c1001"},
                       {"publishStatus", true},
                       {"trainSutdentAssessNumber", 3},
                       {"courseList", json::array({{{"id", "ca2001"}, {"averagePoint", "4.7"}}})}};
// The page block is fixed and is not matched to the request: the same reply serves a request for
// page 2 and one with a page size of 9999.
const json kNotAnswered = {{"page", {{"page_size", 9000}, {"current_page", 1}, {"total_size", 1}}},
                           {"items", json::array({{{"userId", "10004"}, {"userName", "赵敏"}}})}};
// json::array states that this is a list of one object; nested braces alone leave nlohmann to
// deduce array or object.
const json kQuestionnaires =
    json::array({{{"proj_id", "p5001"}, {"question_name", "培训需求调查问卷"}, {"status", 1}}});

// Size comes first, and both parameters are int, so swapped arguments would still compile.
// page(10, 3) gives {"page_size": 10, "current_page": 3}; nlohmann makes an object because each
// inner pair starts with a string.
json page(int size, int current) {
    return {{"page_size", size}, {"current_page", current}};
}

class EvaluationWrappersTest : public WrapperTableTest {};

// No call here passes a user id, so where a row expects kUser the engine has to add it from the
// signed-in user. The expected arguments are positional, and their order often differs from that
// of the C++ parameters.
TEST_F(EvaluationWrappersTest, EachEvaluationWrapperSendsItsPayloadAndHandsOnTheReply) {
    const std::vector<WrapperRow> rows = {
        {"getAdminEvaluation (type 0)",
         "60001",
         "kib.assess.searchtraincourseassessall",
         {"c1001", 0, kUser},
         kSummary,
         kSummary,
         "kib.assess.searchtraincourseassessall failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The leading 0 is sent second, after the class id, and the user id is added at the
             // end.
             return e.getAdminEvaluation(0, "c1001", payloadTo(got), error);
         }},
        {"updateEvaluationStatus",
         "60001",
         "kib.assess.updatecourseassessstatus",
         {"ca2001", 1},
         "success",
         "success",
         "kib.assess.updatecourseassessstatus failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The status comes first in the call but last in the payload: (1, "ca2001") is sent
             // as ["ca2001", 1].
             return e.updateEvaluationStatus(1, "ca2001", payloadTo(got), error);
         }},
        {"updateQuestionStatus",
         "60001",
         "kib.assess.updatetrainquestionnaireinfostatus",
         {"c1001", "p5001", 0},
         nullptr,
         nullptr,
         "kib.assess.updatetrainquestionnaireinfostatus failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The status goes out as the number 0, last in the list. The reply is JSON null,
             // which must arrive as null and not as "<absent>".
             return e.updateQuestionStatus(0, "c1001", "p5001", payloadTo(got), error);
         }},
        {"getNoEvaluatedList (course)",
         "60001",
         "kib.assess.notevaluateduserlist",
         {"c1001", "ca2001", 2, page(9000, 2)},
         kNotAnswered,
         kNotAnswered,
         "kib.assess.notevaluateduserlist failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // Both 2s are sent, one as the third argument and one as current_page. This row
             // cannot tell them apart; the next one can, as it passes 2 and 1. The page size of
             // 9000 is not the caller's.
             return e.getNoEvaluatedList("c1001", 2, "ca2001", 2, true, payloadTo(got), error);
         }},
        {"getNoEvaluatedList (questionnaire)",
         "60001",
         "kib.assess.searchtrainuserquestionnaireinfoall",
         {"c1001", "", 2, page(9000, 1)},
         kNotAnswered,
         kNotAnswered,
         "kib.assess.searchtrainuserquestionnaireinfoall failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // With false and no id the request goes to a different service than the row above.
             // The missing id is sent as empty text, which keeps the 2 in third place, and the
             // later 1 becomes current_page.
             return e.getNoEvaluatedList("c1001", 2, std::nullopt, 1, false, payloadTo(got), error);
         }},
        {"sendNoEvaluatedTips",
         "60001",
         "kib.assess.sendremindinfo",
         {"c1001", kUser, "10003,10004"},
         "success",
         "success",
         "kib.assess.sendremindinfo failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The recipients are one comma-joined text, not a JSON list, and the sender's id goes
             // between the class and them.
             return e.sendNoEvaluatedTips("c1001", "10003,10004", payloadTo(got), error);
         }},
        {"getEvaluatedDetail",
         "60001",
         "kib.assess.gettrainassessrecordbytrainid",
         {"c1001", 1},
         json::array({{{"assessAVG", 4.5}, {"assessTitle", "培训班总体满意度"}}}),
         json::array({{{"assessAVG", 4.5}, {"assessTitle", "培训班总体满意度"}}}),
         "kib.assess.gettrainassessrecordbytrainid failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             return e.getEvaluatedDetail("c1001", 1, payloadTo(got), error);
         }},
        {"getEvaluatedFeedback",
         "60001",
         "kib.assess.advicelist",
         {"c1001", 1, page(10, 3)},
         {{"items", json::array({{{"adviceContent", "建议增加分组讨论"}}})}},
         {{"items", json::array({{{"adviceContent", "建议增加分组讨论"}}})}},
         "kib.assess.advicelist failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The caller gives only the page number, 3; the size of 10 comes from the wrapper.
             return e.getEvaluatedFeedback("c1001", 1, 3, payloadTo(got), error);
         }},
        {"getStudentEvaluation",
         "60001",
         "kib.assess.list",
         {"c1001", kUser},
         {{"trainingName", "新任干部培训班"}},
         {{"trainingName", "新任干部培训班"}},
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             return e.getStudentEvaluation("c1001", payloadTo(got), error);
         }},
        {"submitEvaluationStudent",
         "60001",
         "kib.assess.saveassessinfo",
         {"c1001", kUser, kAnswers, "案例教学很实用"},
         "success",
         "success",
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The answers stay a nested array in third place, so the payload has four elements
             // however many answers there are.
             return e.submitEvaluationStudent("c1001", kAnswers, "案例教学很实用", payloadTo(got),
                                              error);
         }},
        {"submitEvaluationStudent (no advice)",
         "60001",
         "kib.assess.saveassessinfo",
         {"c1001", kUser, kAnswers, ""},
         "success",
         "success",
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // Missing advice is sent as empty text, so the payload still has four elements.
             return e.submitEvaluationStudent("c1001", kAnswers, std::nullopt, payloadTo(got),
                                              error);
         }},
    };
    runTable(rows);
}

// Same table form as above. The rows with std::nullopt show that a missing id becomes empty text
// in its usual position and is not left out.
TEST_F(EvaluationWrappersTest, EachEnrolmentAndQuestionnaireWrapperSendsItsPayload) {
    const std::vector<WrapperRow> rows = {
        {"getSignupByCode",
         "60001",
         "kib.class.trainidbyindex",
         {"KB2026"},
         "c1001",
         "c1001",
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             return e.getSignupByCode("KB2026", payloadTo(got), error);
         }},
        {"getSignupDetail",
         "60001",
         "kib.extra.getextrainfo",
         {"c1001", kUser},
         {{"trainId", "c1001"}, {"userChecked", 0}},
         {{"trainId", "c1001"}, {"userChecked", 0}},
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             return e.getSignupDetail("c1001", payloadTo(got), error);
         }},
        {"setSignupUserInfo",
         "60001",
         "kib.user.getuserinfobyid",
         {kUser},
         {{"userId", kUser}, {"name", "陈晓"}},
         {{"userId", kUser}, {"name", "陈晓"}},
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The caller supplies no id at all; the single argument is the signed-in user's.
             return e.setSignupUserInfo(payloadTo(got), error);
         }},
        {"submitSignup",
         "60001",
         "kib.user.committrainuserinfo",
         {kUser, "c1001"},
         true,
         true,
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The user id goes before the class id here, the reverse of getSignupDetail, so the
             // order cannot be copied from one wrapper to another.
             return e.submitSignup("c1001", payloadTo(got), error);
         }},
        {"cancelSignup (no class)",
         "60001",
         "kib.user.deletetrainuserinfo",
         {kUser, ""},
         "success",
         "success",
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             return e.cancelSignup(std::nullopt, payloadTo(got), error);
         }},
        {"getAddressBook (page 3)",
         "60001",
         "kib.user.listbyuseridandtrainid",
         {kUser, "c1001", "", page(9999, 1)},
         kNotAnswered,
         kNotAnswered,
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The 3 passed in does not reach the payload: the row expects size 9999 and
             // current_page 1. The empty text before the page is also added by the wrapper.
             return e.getAddressBook("c1001", 3, payloadTo(got), error);
         }},
        {"getAdminQuestionnairesWith",
         "60001",
         "kib.questionnare.allquestionnarelist",
         {"c1001", kUser},
         kQuestionnaires,
         kQuestionnaires,
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             return e.getAdminQuestionnairesWith("c1001", payloadTo(got), error);
         }},
        {"adminUpdateClassQuestionnaireStatus (withdraw)",
         "60001",
         "kib.questionnare.publishquestionnare",
         {kUser, "c1001", "p5001", "0"},
         "success",
         "success",
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The flag is sent as text, so false gives "0" here and true gives "1" in the next
             // row. A JSON number 0 would not match.
             return e.adminUpdateClassQuestionnaireStatus(false, "c1001", "p5001", payloadTo(got),
                                                          error);
         }},
        {"adminUpdateClassQuestionnaireStatus (publish, no ids)",
         "60001",
         "kib.questionnare.publishquestionnare",
         {kUser, "", "", "1"},
         "success",
         "success",
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // Both ids are missing, and each leaves its own empty text, so the flag remains the
             // fourth argument.
             return e.adminUpdateClassQuestionnaireStatus(true, std::nullopt, std::nullopt,
                                                          payloadTo(got), error);
         }},
        {"getQuestionnaireNotListWith",
         "60001",
         "kib.questionnare.questionnareuserinfo",
         {"c1001", "p5001", page(9000, 1)},
         kNotAnswered,
         kNotAnswered,
         "kib.questionnare.questionnareuserinfo failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             // The page number 1 is paired with a size of 9000 from the wrapper, and no user id is
             // sent.
             return e.getQuestionnaireNotListWith("c1001", "p5001", 1, payloadTo(got), error);
         }},
        {"sendNoQuestionnaireTips",
         "60001",
         "kib.questionnare.sendremindinfo",
         {"c1001", kUser, "10003"},
         "success",
         "success",
         "kib.questionnare.sendremindinfo failed with error:%@",
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             return e.sendNoQuestionnaireTips("c1001", "10003", payloadTo(got), error);
         }},
        {"getStuQuestionnairesWith (no class)",
         "60001",
         "kib.questionnare.questionnarelistofpublished",
         {"", kUser},
         kQuestionnaires,
         kQuestionnaires,
         nullptr,
         [](Engine& e, EvaluationWrappersGot got, Error error) {
             return e.getStuQuestionnairesWith(std::nullopt, payloadTo(got), error);
         }},
    };
    runTable(rows);
}

// Without a signed-in user an optional id goes as the empty text, a required one as null, so
// that the server never reads an empty id as somebody's.
TEST_F(EvaluationWrappersTest, WithoutSignedInUserRequiredIdsGoAsNull) {
    // Changes the shared user object, so it has to come before the calls that read the id from it.
    UserDefault::sharedUser()->setUserId(std::nullopt);
    auto engine = KibHTTPEngine::sharedEngine();
    // Only the sent arguments matter in this test, so the calls get neither a completion nor an
    // error block.
    engine->sendNoEvaluatedTips("c1001", "10003", nullptr, nullptr);
    engine->setSignupUserInfo(nullptr, nullptr);
    engine->getStudentEvaluation("c1001", nullptr, nullptr);
    engine->submitSignup("c1001", nullptr, nullptr);
    // Lets the four requests run before lastSent looks for them.
    settle();
    // The null keeps its place in the middle, so the recipients are still the third argument.
    EXPECT_EQ(lastSent("kib.assess.sendremindinfo"), json({"c1001", nullptr, "10003"}));
    // json::array spells out the one-element list [null]; plain braces around a single value can
    // be read as the value itself.
    EXPECT_EQ(lastSent("kib.user.getuserinfobyid"), json::array({nullptr}));
    // Here the missing user id is empty text instead of null, as it is for submitSignup below, so
    // a change to one group must not be carried over to the other.
    EXPECT_EQ(lastSent("kib.assess.list"), json({"c1001", ""}));
    EXPECT_EQ(lastSent("kib.user.committrainuserinfo"), json({"", "c1001"}));
}

// Names one place in an answer and the value it must hold. An empty pointer means the whole
// answer, which suits services that reply with a bare text, true or null.
struct EvaluationWrappersDemoRow {
    const char* wrapper;
    // The part of the demo's answer the row reads.
    const char* pointer;
    // Compared with the value at the pointer only; the rest of the answer is not checked.
    json expected;
    std::function<void(Engine&, EvaluationWrappersGot)> call;
};

TEST_F(EvaluationWrappersTest, TheDemoAnswersEveryServiceWithRealLookingData) {
    const std::vector<EvaluationWrappersDemoRow> rows = {
        {"getAdminEvaluation", "/courseList/0/assessTitle", "领导力提升与团队建设",
         [](Engine& e, EvaluationWrappersGot got) {
             // Passes 1 where the table above passes 0. The pointer walks to courseList, then its
             // entry 0, then assessTitle.
             e.getAdminEvaluation(1, "c1001", payloadTo(got), nullptr);
         }},
        {"getStudentEvaluation", "/tempList/0/assessContent", "培训班总体满意度",
         [](Engine& e, EvaluationWrappersGot got) {
             e.getStudentEvaluation("c1001", payloadTo(got), nullptr);
         }},
        {"getEvaluatedDetail", "/1/assessTitle", "课程内容安排",
         [](Engine& e, EvaluationWrappersGot got) {
             // This answer is an array at the top level, so "/1/assessTitle" reads its second
             // entry.
             e.getEvaluatedDetail("c1001", 1, payloadTo(got), nullptr);
         }},
        {"getEvaluatedFeedback", "/items/0/releaseDate", "1765780000000",
         [](Engine& e, EvaluationWrappersGot got) {
             // The date is expected as text, so the same digits as a JSON number would fail.
             e.getEvaluatedFeedback("c1001", 1, 1, payloadTo(got), nullptr);
         }},
        {"getNoEvaluatedList (questionnaire)", "/items/1/userName", "王芳",
         [](Engine& e, EvaluationWrappersGot got) {
             e.getNoEvaluatedList("c1001", 1, std::nullopt, 1, false, payloadTo(got), nullptr);
         }},
        {"getSignupByCode", "", "c2002",
         [](Engine& e, EvaluationWrappersGot got) {
             e.getSignupByCode("KB2026", payloadTo(got), nullptr);
         }},
        {"getSignupByCode (unknown code)", "", nullptr,
         [](Engine& e, EvaluationWrappersGot got) {
             // An unknown code must still complete, with a payload of JSON null. No payload would
             // show up as "<absent>", and no completion as "<no answer>".
             e.getSignupByCode("XX0000", payloadTo(got), nullptr);
         }},
        {"getSignupDetail", "/trainName", "新任干部培训班",
         [](Engine& e, EvaluationWrappersGot got) {
             e.getSignupDetail("c1001", payloadTo(got), nullptr);
         }},
        {"submitSignup", "", true,
         [](Engine& e, EvaluationWrappersGot got) {
             e.submitSignup("c2002", payloadTo(got), nullptr);
         }},
        {"getAdminQuestionnairesWith", "/1/question_name", "住宿满意度调查",
         [](Engine& e, EvaluationWrappersGot got) {
             e.getAdminQuestionnairesWith("c1001", payloadTo(got), nullptr);
         }},
        {"getQuestionnaireNotListWith", "/items/0/userName", "张华",
         [](Engine& e, EvaluationWrappersGot got) {
             e.getQuestionnaireNotListWith("c1001", "p5001", 1, payloadTo(got), nullptr);
         }},
        {"getStuQuestionnairesWith", "/0/proj_id", "p5001",
         [](Engine& e, EvaluationWrappersGot got) {
             e.getStuQuestionnairesWith("c1001", payloadTo(got), nullptr);
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.wrapper);
        // A marker that no row expects, so a completion that never runs cannot be mistaken for an
        // answer of null.
        json got = "<no answer>";
        row.call(*KibHTTPEngine::sharedEngine(), [&](json value) { got = std::move(value); });
        settle();
        // A pointer is either empty or starts with "/"; nlohmann throws a parse error on other
        // text.
        const auto pointer = json::json_pointer(row.pointer);
        // at() throws when the path is missing, so the path is checked first and the answer
        // printed on failure. The marker text fails here for a pointer such as "/trainName", but
        // passes for an empty pointer and then fails the comparison below.
        ASSERT_TRUE(got.contains(pointer)) << got.dump();
        EXPECT_EQ(got.at(pointer), row.expected);
    }
}

}  // namespace
}  // namespace gateway::test
