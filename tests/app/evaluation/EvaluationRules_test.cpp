// The evaluation pages' rules that need no screen: the satisfaction form's submission table,
// the rate and participation texts, the last page of a paged list and where a failed page
// leaves it, and the addresses the assessment and questionnaire pages load and log.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/evaluation/EvaluationFormats.h"
#include "app/evaluation/EvaluationPageCursor.h"
#include "app/evaluation/EvaluationPaging.h"
#include "app/evaluation/EvaluationStars.h"
#include "app/evaluation/model/EvaluationStudentModel.h"
#include "app/evaluation/questionnaire/WyxQuestionnaireViewController.h"
#include "app/evaluation/results/EvaluationHeaderView.h"
#include "app/evaluation/student/EvaluationStudentSubmission.h"
#include "app/evaluation/student/KibAppraiseViewController.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/SharedInstances.h"

namespace {

using json = nlohmann::json;
using Submission = EvaluationStudentSubmission;

// A model of template items and course entries with these scores.
std::shared_ptr<EvaluationStudentModel> modelWith(const std::vector<int>& items,
                                                  const std::vector<int>& entries) {
    // The model is built from JSON through the mapper, the way a server answer would be. Ids
    // follow the position, t0, t1 for items and a0, a1 for entries, so that item() and entry() can
    // name them. A score of 0 means unrated.
    json value = {{"tempList", json::array()}, {"assessList", json::array()}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        value["tempList"].push_back(
            {{"id", "t" + std::to_string(i)}, {"isScore", 1}, {"assessScore", items[i]}});
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Type "0" makes the entry an ordinary course evaluation.
        value["assessList"].push_back(
            {{"id", "a" + std::to_string(i)}, {"assessType", "0"}, {"assessScore", entries[i]}});
    }
    return platform::JsonModelMapper::map<EvaluationStudentModel>(value).value;
}

// The form in which one template item is expected to be sent. isScore is 1 because modelWith gives
// every item that value.
json item(int i, int score) {
    return {{"templateId", "t" + std::to_string(i)}, {"assessScore", score}, {"isScore", 1}};
}
// Entries go out under assessId and carry no isScore, which sets them apart from template items in
// the same array.
json entry(int i, int score) {
    return {{"assessId", "a" + std::to_string(i)}, {"assessScore", score}};
}

// An empty refusal means that the form may be sent. In the refused cases the content is an empty
// array, so nothing half-built can leave with a refusal.
struct RuleCase {
    const char* name;
    std::vector<int> items;
    std::vector<int> entries;
    std::optional<std::string> refusal;
    json content;
};

TEST(EvaluationStudentSubmission, TheNineRulesDecideWhatIsSent) {
    // The template counts as a whole: either every item is rated or it is not sent. Entries go
    // together as soon as one is rated, the others with 0, so scores 0 and 3 send both. If none is
    // rated beside a complete template, they are left out: items 3 and 2 with entry 0 send t0 and
    // t1 only. The refusal for a half-done template depends on whether any entry is rated.
    const RuleCase cases[] = {
        {"nothing at all", {}, {}, Submission::kNoItems, json::array()},
        {"entries only, one rated", {}, {0, 3}, std::nullopt, {entry(0, 0), entry(1, 3)}},
        {"entries only, none rated", {}, {0, 0}, Submission::kEvaluateFirst, json::array()},
        {"template only, all rated", {4, 5}, {}, std::nullopt, {item(0, 4), item(1, 5)}},
        {"template only, one unrated", {4, 0}, {}, Submission::kOverallFirst, json::array()},
        {"both, template complete, no entry rated",
         {3, 2},
         {0},
         std::nullopt,
         {item(0, 3), item(1, 2)}},
        {"both, template complete and an entry rated",
         {3, 2},
         {5, 0},
         std::nullopt,
         {item(0, 3), item(1, 2), entry(0, 5), entry(1, 0)}},
        {"both, template untouched, an entry rated",
         {0, 0},
         {0, 4},
         std::nullopt,
         {entry(0, 0), entry(1, 4)}},
        {"both, template half done, an entry rated",
         {2, 0},
         {4},
         Submission::kFinishOverall,
         json::array()},
        {"both, template half done, no entry rated",
         {2, 0},
         {0},
         Submission::kEvaluateFirst,
         json::array()},
    };
    for (const auto& c : cases) {
        // A fresh model for each case, so no score carries over. The content comparison covers the
        // order too: template items first, then entries.
        const auto outcome = Submission::of(*modelWith(c.items, c.entries));
        EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
        EXPECT_EQ(outcome.contentArray, c.content) << c.name;
    }
}

TEST(EvaluationStudentSubmission, AMissingIdOrIsScoreGoesOutAsNull) {
    // Both records lack their id, and the item lacks isScore too. The keys must stay in the
    // request with null; they are neither dropped nor filled with 0 or an empty text.
    auto model = platform::JsonModelMapper::map<EvaluationStudentModel>(
                     json{{"tempList", {{{"assessScore", 3}}}},
                          {"assessList", {{{"assessType", "0"}, {"assessScore", 2}}}}})
                     .value;
    EXPECT_EQ(Submission::of(*model).contentArray,
              (json{{{"templateId", nullptr}, {"assessScore", 3}, {"isScore", nullptr}},
                    {{"assessId", nullptr}, {"assessScore", 2}}}));
}

TEST(EvaluationFormats, RatesParticipationAndWords) {
    // A decimal appears only when needed: 0.125 gives 12.5%, while 0.5 gives 50%. A text is not
    // read as a number, so "0.3" counts as 0, and so does null.
    const std::pair<json, const char*> rates[] = {{0.29, "29%"},  {0.125, "12.5%"}, {0, "0%"},
                                                  {1, "100%"},    {0.5, "50%"},     {"0.3", "0%"},
                                                  {nullptr, "0%"}};
    for (const auto& [fraction, text] : rates)
        EXPECT_EQ(EvaluationFormats::questionnaireRate(fraction), text) << fraction.dump();

    // Three of four gives 75%. Nobody to take part gives 0% instead of a division by zero.
    EXPECT_EQ(EvaluationHeaderView::participationLine(3, 4), "参与率75%");
    EXPECT_EQ(EvaluationHeaderView::participationLine(5, 0), "参与率0%");
    // More participants than members is capped at 100% in the header line only. The plain
    // participation figure keeps 6 over 4 as 1.5, hence 150% in the next check.
    EXPECT_EQ(EvaluationHeaderView::participationLine(6, 4), "参与率100%");
    EXPECT_EQ(EvaluationFormats::wholePercent(EvaluationFormats::participation(6, 4)), "150%");
    // 4.375 has an exact binary form, so this is a true tie and it has to come out as 4.38.
    EXPECT_EQ(EvaluationFormats::twoDecimals(EvaluationFormats::floatValue("4.375")), "4.38");
    EXPECT_EQ(EvaluationFormats::floatValue("abc"), 0.0f);

    // The position is the number of stars, so 0 stars have an empty word. A count above five gives
    // an empty word as well and does not read past the table.
    const char* words[] = {"", "非常差", "差", "一般", "好", "非常好"};
    for (int stars = 0; stars <= 5; ++stars)
        EXPECT_EQ(EvaluationStars::statusWord(stars), words[stars]);
    EXPECT_EQ(EvaluationStars::statusWord(6), "");
}

TEST(EvaluationPaging, TheLastPageIsTheTotalOverThePageSizeRoundedUp) {
    // 25 over 10 is 2.5 and rounds up to 3, while 20 over 10 stays at 2. No entries give page 0. A
    // size of zero or less also gives 0, so no division is attempted with it.
    const struct {
        double total, size;
        long last;
    } cases[] = {{25, 10, 3}, {20, 10, 2}, {1, 9000, 1}, {0, 10, 0}, {5, 0, 0}, {5, -1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(EvaluationPaging::lastPage(c.total, c.size), c.last) << c.total << "/" << c.size;
    // The total and the page size are read from the answer's page object. An answer that is no
    // dictionary has no last page and gives 0.
    EXPECT_EQ(EvaluationPaging::lastPageOf({{"page", {{"total_size", 25}, {"page_size", 10}}}}), 3);
    EXPECT_EQ(EvaluationPaging::lastPageOf(json::array()), 0);
}

TEST(EvaluationPageCursor, AFailedNextPageIsAskedForAgain) {
    // Asking and holding are separate steps: askNext() gives the page after the one held, and only
    // answered() makes it the held page. Without that call, repeated asking keeps giving the same
    // number.
    EvaluationPageCursor cursor;
    cursor.askFirst();
    cursor.answered();
    EXPECT_EQ(cursor.askNext(), 2);
    // No answer: the page held is still the first, and the next pull asks for page 2 again.
    EXPECT_EQ(cursor.currentPage(), 1);
    EXPECT_EQ(cursor.askNext(), 2);
    // With the answer in, page 2 is held and the next request is for 3.
    cursor.answered();
    EXPECT_EQ(cursor.currentPage(), 2);
    EXPECT_EQ(cursor.askNext(), 3);
    cursor.answered();
    EXPECT_TRUE(cursor.isAtLastPage(3));
}

class EvaluationAddresses : public testing::Test {
  protected:
    // The tests write to the shared settings, so all shared instances are reset to keep one test's
    // addresses out of the next.
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

TEST_F(EvaluationAddresses, TheAssessmentPageEncodesItsIds) {
    EXPECT_EQ(KibAppraiseViewController::assessAddress("http://c.example", "c1003", "10001"),
              "http://c.example/kib/html/stu/assessPage?trainId=c1003&userId=10001");
    // Each id is encoded by itself. Left as it is, the & would start a new parameter and the #
    // would cut off the user id. A space becomes %20, not a plus sign.
    EXPECT_EQ(KibAppraiseViewController::assessAddress("http://c.example", "c1&x=1#", "a b/?"),
              "http://c.example/kib/html/stu/assessPage?trainId=c1%26x%3D1%23&userId=a%20b%2F%3F");
}

TEST_F(EvaluationAddresses, TheQuestionnaireTaskPageKnowsItsAddresses) {
    using Q = WyxQuestionnaireViewController;
    EXPECT_EQ(Q::surveyAddress("survey.example/s/1"), "http://survey.example/s/1");
    EXPECT_EQ(Q::surveyAddress("https://survey.example/s/1"), "https://survey.example/s/1");
    EXPECT_EQ(Q::surveyAddress("http://survey.example/s/1"), "http://survey.example/s/1");

    auto& settings = platform::Settings::shared();
    settings.set(Q::kSurveyHomeKey, "http://survey.example/");
    settings.set(Q::kSurveySecureHomeKey, "https://survey.example/");
    // Only the complete address counts as the home, in either scheme. A further path, a query or
    // even a missing final slash makes it an ordinary page.
    const std::pair<const char*, bool> homes[] = {
        {"http://survey.example/", true},     {"https://survey.example/", true},
        {"http://survey.example/s/1", false}, {"http://survey.example/?a=1", false},
        {"http://survey.example", false},     {"http://other.example/", false}};
    for (const auto& [address, home] : homes) EXPECT_EQ(Q::isSurveyHome(address), home) << address;

    // The log form ends before the first ? or #, so neither the id nor the token in the query is
    // written down.
    EXPECT_EQ(Q::loggedAddress("http://k.example/q/answer?id=q1&token=t0k3n"),
              "http://k.example/q/answer");
    EXPECT_EQ(Q::loggedAddress("http://k.example/q#frag"), "http://k.example/q");
    EXPECT_EQ(Q::loggedAddress("http://k.example/q"), "http://k.example/q");
}

}  // namespace
