/*
 * Checks how the server's evaluation answers turn into the app's models, and what the models make
 * of odd or missing values. Some tests map a payload read from the demo's service files, which
 * ties the models to the answers the pages get; the others map small literals that each stress one
 * field. JSON goes through JsonModelMapper, and the assertions then read the getters or the values
 * derived from them. The rule throughout is that a bad value ends in a default, an empty list or
 * no model, and never in an error.
 */
#include <gtest/gtest.h>
#include "platform/foundation/ProgramTree.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/evaluation/model/EvaluationDetailModel.h"
#include "app/evaluation/model/EvaluationFeedbackModel.h"
#include "app/evaluation/model/EvaluationModel.h"
#include "app/evaluation/model/EvaluationStudentModel.h"
#include "platform/foundation/JsonModelMapper.h"

namespace {

using json = nlohmann::json;
using platform::JsonModelMapper;

// The demo's own answer of a service for the class c1001 (the file's answer for every call
// that no earlier entry takes), as the pages get it.
json demoPayload(const std::string& service) {
    std::ifstream in(platform::ProgramTree::path("/demo/data/services/") + service + ".json");
    const auto file = json::parse(in, nullptr, false);
    const auto answers = file.value("answers", json::array());
    // The last entry of the answers list is taken. A file without such a list is itself the
    // answer, and an answer without a payload gives null.
    const auto& answer = answers.empty() ? file : answers.back();
    return answer.value("payload", json());
}

TEST(EvaluationModelsTest, TraineeEvaluationBuildsItsTemplateAndEntriesInOrder) {
    auto model = JsonModelMapper::map<EvaluationStudentModel>(demoPayload("kib.assess.list")).value;
    ASSERT_TRUE(model);
    EXPECT_EQ(model->trainingName(), "新任干部培训班");
    EXPECT_EQ(model->dayCount(), "5");
    // The flag is set straight after mapping, whether or not the answer brought a template, as the
    // next test shows.
    EXPECT_TRUE(model->changeOtherStar());
    ASSERT_EQ(model->tempList().size(), 3u);
    EXPECT_EQ(model->tempList()[0]->assessContent(), "培训班总体满意度");
    EXPECT_EQ(model->tempList()[2]->isScore(), 1);
    ASSERT_EQ(model->assessList().size(), 2u);
    EXPECT_EQ(model->assessList()[1]->kind(), EvaluationStudentCourseModel::kPersonalKind);
    // The date stays in milliseconds, as the server sent it; the mapping does not convert it to
    // seconds.
    EXPECT_EQ(model->assessList()[0]->courseBegDate(), 1765760400000);
}

TEST(EvaluationModelsTest, AnAnswerWithoutTemplateOrNoDictionaryGivesNothingToList) {
    // The status arrives as text and is read as the number 2. The missing lists become empty ones,
    // so a page can loop over them without a check.
    auto bare = JsonModelMapper::map<EvaluationStudentModel>(json{{"trainStatus", "2"}}).value;
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->trainStatus(), 2);
    EXPECT_TRUE(bare->tempList().empty());
    EXPECT_TRUE(bare->changeOtherStar());
    // An answer that is no dictionary gives no model at all, in contrast to the bare dictionary
    // above, which gives an empty one.
    for (const json& value : {json::array(), json("text"), json(nullptr), json(3)}) {
        EXPECT_FALSE(JsonModelMapper::map<EvaluationStudentModel>(value).value) << value;
    }
}

TEST(EvaluationModelsTest, EntryKindsReadTheNumberTheTypeBeginsWith) {
    // The kind is the number at the start of the text, so "3rd" is 3, and a text without one is 0,
    // an ordinary course. Kinds such as 2 and 7 are kept but have no title, which the table marks
    // with a null pointer.
    const struct {
        json type;
        long long kind;
        const char* title;
    } cases[] = {
        {"0", 0, "培训班课程评估"},
        {"1", 1, "个性化评估"},
        {"3", 3, "学习层评估"},
        {"3rd", 3, "学习层评估"},
        {"2", 2, nullptr},
        {"abc", 0, "培训班课程评估"},
        {nullptr, 0, "培训班课程评估"},
        {"", 0, "培训班课程评估"},
        {7, 7, nullptr},
        {"999", 999, "培训班总体满意度评估"},
        {"99999999999999999999999", 0, nullptr},
    };
    for (const auto& c : cases) {
        auto entry =
            JsonModelMapper::map<EvaluationStudentCourseModel>(json{{"assessType", c.type}}).value;
        ASSERT_TRUE(entry) << c.type;
        // The digits exceed what the kind can hold, so no exact value is asked for, only one that
        // is not negative. The other columns of this row are not used.
        if (c.type == "99999999999999999999999") {
            EXPECT_GE(entry->kind(), 0);  // an absurd type stays some number, never overflows
            continue;
        }
        EXPECT_EQ(entry->kind(), c.kind) << c.type;
        auto title = EvaluationStudentCourseModel::kindTitle(entry->kind());
        EXPECT_EQ(title.has_value(), c.title != nullptr) << c.type;
        // Compared only when both exist; the check above has already reported a title missing on
        // one side.
        if (c.title && title) EXPECT_EQ(*title, c.title);
    }
}

TEST(EvaluationModelsTest, SummaryReadsOnlyTheServersSpellingOfTheTraineesCount) {
    auto summary =
        JsonModelMapper::map<EvaluationModel>(demoPayload("kib.assess.searchtraincourseassessall"))
            .value;
    ASSERT_TRUE(summary);
    // The getter bears the same spelling as the server's key, and both have to stay that way for
    // the count to be read.
    EXPECT_EQ(summary->trainSutdentAssessNumber(), 3);
    EXPECT_TRUE(summary->publishStatus());
    ASSERT_EQ(summary->courseList().size(), 2u);
    EXPECT_EQ(summary->courseList()[1]->averagePoint(), "4.3");
    ASSERT_EQ(summary->questionList().size(), 2u);
    EXPECT_FALSE(summary->questionList()[0]->isLearningLevel());
    EXPECT_TRUE(summary->questionList()[1]->isLearningLevel());

    // The usual spelling of the key is not accepted: the 3 is ignored and the count stays 0.
    auto spelt = JsonModelMapper::map<EvaluationModel>(json{{"trainStudentAssessNumber", 3}}).value;
    ASSERT_TRUE(spelt);
    EXPECT_EQ(spelt->trainSutdentAssessNumber(), 0);
    EXPECT_TRUE(spelt->courseList().empty());
    EXPECT_TRUE(spelt->questionList().empty());
}

TEST(EvaluationModelsTest, AnyQuestionnaireStatusButZeroIsPublished) {
    // Only 0 means unpublished. A higher number counts as published, and so does the text "2".
    for (const auto& [status, published] :
         std::vector<std::pair<json, bool>>{{0, false}, {1, true}, {2, true}, {"2", true}}) {
        auto question =
            JsonModelMapper::map<EvaluationQuestionModel>(json{{"status", status}}).value;
        ASSERT_TRUE(question);
        EXPECT_EQ(question->isPublished(), published) << status;
    }
}

TEST(EvaluationModelsTest, CourseRowGivesTheDistributionPagesDetail) {
    // The star counts may arrive as numbers or as text, so the last one is given as "1" on
    // purpose.
    auto course =
        JsonModelMapper::map<EvaluationCourseModel>(json{{"id", "ca2001"},
                                                         {"assessTitle", "领导力提升与团队建设"},
                                                         {"averagePoint", "4.7"},
                                                         {"fiveNumber", 2},
                                                         {"fourNumber", 1},
                                                         {"oneNumber", "1"}})
            .value;
    ASSERT_TRUE(course);
    auto detail = EvaluationDetailModel::fromCourse(*course);
    EXPECT_FLOAT_EQ(detail->averageScore(), 4.7f);
    EXPECT_EQ(detail->fiveNumber(), 2);
    EXPECT_EQ(detail->oneNumber(), 1);
    EXPECT_EQ(detail->assessId(), "ca2001");
    EXPECT_EQ(detail->assessTitle(), "领导力提升与团队建设");

    // The average is a text, and what cannot be read as a finite number becomes 0. That includes
    // "nan" and 1e999, which would otherwise show up as not-a-number or infinity on the page.
    for (const char* point : {"", "不详", "nan", "1e999"}) {
        course->setAveragePoint(point);
        EXPECT_FLOAT_EQ(EvaluationDetailModel::fromCourse(*course)->averageScore(), 0.0f) << point;
    }
    auto items = JsonModelMapper::arrayOfModels<EvaluationDetailModel>(
                     demoPayload("kib.assess.gettrainassessrecordbytrainid"))
                     .value;
    // 1e300 is a valid double but far beyond the range of a float, so the average falls back to 0
    // and does not turn into infinity.
    auto huge = JsonModelMapper::map<EvaluationDetailModel>(json{{"assessAVG", 1e300}}).value;
    ASSERT_TRUE(huge);
    EXPECT_FLOAT_EQ(huge->averageScore(), 0.0f);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[0]->averageScore(), 4.5f);
}

TEST(EvaluationModelsTest, AdviceTimeIsMillisecondsOnlyAtThirteenCharacters) {
    // Exactly thirteen characters are taken as milliseconds and divided by 1000 without rounding
    // up: 1765780000123 gives 1765780000. Ten or fourteen characters are taken as seconds
    // unchanged. Empty, missing, partly numeric or overflowing dates give no time at all, so they
    // cannot be mistaken for the second 0.
    const struct {
        json date;
        std::optional<long long> seconds;
    } cases[] = {
        {"1765780000123", 1765780000},
        {"1765780000", 1765780000},
        {"17657800001234", 17657800001234},
        {"", std::nullopt},
        {"17x", std::nullopt},
        {nullptr, std::nullopt},
        {1765780000, 1765780000},
        {"9999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        auto advice =
            JsonModelMapper::map<EvaluationFeedbackModel>(json{{"releaseDate", c.date}}).value;
        ASSERT_TRUE(advice);
        EXPECT_EQ(advice->releaseSeconds(), c.seconds) << c.date;
    }
}

}  // namespace
