/*
 * Maps JSON onto two small models derived from QptBaseModel and checks what happens when keys are
 * missing or values have the wrong shape. Evaluation holds its Entry models through a list
 * property, so one map call covers both levels. Mismatches are collected in mapped.error beside
 * the value and don't stop the mapping.
 */
#include "app/gateway/model/QptBaseModel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using nlohmann::json;
using platform::JsonMappingIssue;
using platform::JsonModelMapper;
using platform::JsonPropertyList;

namespace {

struct Entry : QptBaseModel {
    std::optional<std::string> id;
    long long assessScore = 0;
    const JsonPropertyList& jsonProperties() const override {
        static const JsonPropertyList list =
            JsonPropertyList().text("id", &Entry::id).integer("assessScore", &Entry::assessScore);
        return list;
    }
};

struct Evaluation : QptBaseModel {
    std::optional<std::string> trainingName;
    std::vector<std::shared_ptr<Entry>> assessList;
    // Not in the property list below, so a mapped model keeps the default true.
    bool changeOtherStar = true;
    const JsonPropertyList& jsonProperties() const override {
        static const JsonPropertyList list = JsonPropertyList()
                                                 .text("trainingName", &Evaluation::trainingName)
                                                 .models("assessList", &Evaluation::assessList);
        return list;
    }
};

TEST(QptBaseModelTest, EveryPropertyIsOptional) {
    Evaluation evaluation;
    EXPECT_TRUE(evaluation.propertyIsOptional("trainingName"));
    EXPECT_TRUE(evaluation.propertyIsOptional("anything"));
    // The empty object still yields an Entry, with its id unset. The number 7 given to a text
    // property arrives as "7" and isn't recorded as an issue.
    auto mapped = JsonModelMapper::map<Evaluation>(json::parse(R"({"assessList":[{},{"id":7}]})"));
    ASSERT_TRUE(mapped.value);
    EXPECT_TRUE(mapped.error.empty());
    EXPECT_FALSE(mapped.value->trainingName);
    EXPECT_TRUE(mapped.value->changeOtherStar);
    ASSERT_EQ(mapped.value->assessList.size(), 2u);
    EXPECT_FALSE(mapped.value->assessList[0]->id);
    EXPECT_EQ(mapped.value->assessList[1]->id, "7");
}

TEST(QptBaseModelTest, MismatchesStillGiveAModel) {
    auto mapped = JsonModelMapper::map<Evaluation>(
        json::parse(R"({"trainingName":{"x":1},"assessList":[{"assessScore":[5]}]})"));
    ASSERT_TRUE(mapped.value);
    // A nested issue carries its path, list index included. The array given for an integer leaves
    // assessScore at its default 0.
    EXPECT_THAT(mapped.error,
                testing::ElementsAre(JsonMappingIssue{"trainingName", "text"},
                                     JsonMappingIssue{"assessList[0].assessScore", "integer"}));
    EXPECT_EQ(mapped.value->assessList.at(0)->assessScore, 0);
}

}  // namespace
