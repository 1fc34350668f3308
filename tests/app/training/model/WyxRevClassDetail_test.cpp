/*
 * Checks the detail models of an online class: its tasks, the class itself and its certificate.
 * Server texts are either cleaned of markup or kept as sent depending on the field, codes and
 * flags are converted leniently, and the task rows are sorted while the detail is being built.
 * Several cases separate a key that is null from one that is missing, since the models answer
 * differently.
 */
#include "app/training/model/WyxRevClassDetail.h"

#include <gtest/gtest.h>

#include "app/training/model/WyxRevCertificate.h"

namespace {

using json = nlohmann::json;

TEST(WyxRevTaskTest, MarkupIsLeftOutOfServerTexts) {
    // A lone angle bracket cuts off what follows it: "a > b" keeps "a " and "x<y" keeps "x". Only
    // the complete &nbsp; is dropped; other entities and one without its semicolon stay as they
    // are.
    const struct {
        const char* given;
        const char* kept;
    } cases[] = {
        {"<p>Hello&nbsp;<b>World</b></p>", "HelloWorld"},
        {"Unit 1", "Unit 1"},
        {"a > b", "a "},
        {"x<y", "x"},
        {"<<>>", ""},
        {"第一阶段&nbsp;&nbsp;<i>必修</i>", "第一阶段必修"},
        {"&amp;&nbsp", "&amp;&nbsp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(WyxRevTask::removeHTML2(c.given), c.kept);
        EXPECT_EQ(WyxRevClassDetail::removeHTML2(c.given), c.kept);
        EXPECT_EQ(makeModel<WyxRevTask>(json{{"name", c.given}})->name(), c.kept);
    }
}

TEST(WyxRevTaskTest, KindsAreReadAsWholeNumbersAndTheDescriptionAsItCame) {
    auto task = makeModel<WyxRevTask>(
        json{{"id", 42}, {"restype", "5"}, {"description", "<b>原文</b>"}, {"name", nullptr}});
    EXPECT_EQ(task->taskId(), 42);
    EXPECT_EQ(task->resType(), 5);
    EXPECT_EQ(task->type(), 0);
    // The description keeps its tags, unlike the name, so whoever displays it has to deal with the
    // markup.
    EXPECT_EQ(task->des(), "<b>原文</b>");
    EXPECT_EQ(task->name(), "");
}

std::vector<long long> orderOf(const WyxRevClassDetail& detail) {
    std::vector<long long> order;
    // tasks() is an optional, and an absent one is walked as an empty list, giving an empty order.
    for (const auto& task : detail.tasks().value_or(WyxRevClassDetail::Tasks::value_type{})) {
        order.push_back(task->ordNum());
    }
    return order;
}

TEST(WyxRevClassDetailTest, RowsComeInClassOrderUnderEitherKey) {
    // The text row becomes an empty task whose ordNum reads 0, so it sorts between -1 and 1
    // instead of being dropped.
    const json rows = {{{"ordNum", 3}}, {{"ordNum", 1}}, {{"ordNum", -1}}, "not a row"};
    for (const char* key : {"tasks", "taskStudyInfos"}) {
        SCOPED_TRACE(key);
        auto detail = makeModel<WyxRevClassDetail>(json{{key, rows}});
        EXPECT_EQ(orderOf(*detail), (std::vector<long long>{-1, 0, 1, 3}));
    }
    // A null list counts as answered with no tasks, while a missing key leaves the optional
    // without a value.
    EXPECT_TRUE(makeModel<WyxRevClassDetail>(json{{"tasks", nullptr}})->tasks()->empty());
    EXPECT_FALSE(makeModel<WyxRevClassDetail>(json::object())->tasks().has_value());
}

TEST(WyxRevClassDetailTest, ANullDescriptionIsEmptyAndAMissingOneAbsent) {
    EXPECT_EQ(makeModel<WyxRevClassDetail>(json{{"description", nullptr}})->des(), "");
    EXPECT_TRUE(makeModel<WyxRevClassDetail>(json{{"name", "班"}})->des().is_null());
    auto detail = makeModel<WyxRevClassDetail>(
        json{{"progress", "35.5"}, {"praiseNum", 18}, {"hasSignUp", "1"}, {"score", nullptr}});
    EXPECT_DOUBLE_EQ(detail->progress(), 35.5);
    EXPECT_EQ(detail->praiseNum(), 18);
    EXPECT_TRUE(detail->hasSignUp());
    EXPECT_DOUBLE_EQ(detail->score(), 0);
}

TEST(WyxRevCertificateTest, ATextStatusReadsAsItsNumber) {
    auto issued = makeModel<WyxRevCertificate>(
        json{{"id", "cer-1"}, {"status", "1"}, {"isCertificate", true}, {"description", "<b>x"}});
    EXPECT_EQ(issued->cerId(), "cer-1");
    EXPECT_EQ(issued->status(), 1);
    EXPECT_TRUE(issued->isCertificate());
    EXPECT_EQ(issued->des(), "<b>x");
    // status "x" is accepted without failing, and the missing isCertificate reads as false.
    EXPECT_FALSE(makeModel<WyxRevCertificate>(json{{"status", "x"}})->isCertificate());
}

}  // namespace
