/*
 * Builds the circle home models from small JSON dictionaries through makeModel and reads the
 * result back through their getters. Keys do not map one to one onto getters, so the tests pin
 * which key feeds which value, which of two competing keys wins and how text such as "86" becomes
 * a number. Nested lists are followed down to the model objects made from their entries. Absent
 * lists are told apart from filled ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/community/model/WyxCircleDetail.h"
#include "app/community/model/WyxCircleTopList.h"
#include "app/community/model/WyxClassifications.h"
#include "app/community/model/WyxSubjects.h"

namespace {

using json = nlohmann::json;

// The name labels a failure, and trainingTop is the expected flag, not an input.
struct PinnedCase {
    const char* name;
    json dictionary;
    bool trainingTop;
};

TEST(WyxCircleDetailTest, PinnedFlagFollowsThePinnedList) {
    // A list that is present decides alone: one entry gives true, while empty, null or mistyped
    // gives false. The server's flag counts only without a list. In the last case "topTopicList"
    // sorts before "trainingTop", so the true flag is read second and still must not win.
    const PinnedCase cases[] = {
        {"empty list", {{"topTopicList", json::array()}}, false},
        {"one pinned", {{"topTopicList", json::array({{{"id", "zt1"}}})}}, true},
        {"null list", {{"topTopicList", nullptr}}, false},
        {"list not an array", {{"topTopicList", "x"}}, false},
        {"server flag alone", {{"trainingTop", true}}, true},
        {"list overrides a later-read flag",
         {{"trainingTop", true}, {"topTopicList", json::array()}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(makeModel<WyxCircleDetail>(c.dictionary)->trainingTop(), c.trainingTop);
    }
}

TEST(WyxCircleDetailTest, TrainingNameWinsOverTitleInEitherOrder) {
    // A dictionary's keys arrive sorted, "title" first; the other order is a second dictionary.
    auto both = makeModel<WyxCircleDetail>(json{{"title", "旧名"}, {"trainingName", "新名"}});
    EXPECT_EQ(both->trainingName(), "新名");
    auto titleAfter = makeModel<WyxCircleDetail>(json{{"trainingName", "新名"}});
    // Applied to the same object, so the title really arrives after the training name is set.
    titleAfter->initWithDictionary(json{{"title", "旧名"}});
    EXPECT_EQ(titleAfter->trainingName(), "新名");
    auto titleAlone = makeModel<WyxCircleDetail>(json{{"title", "党建业务交流圈"}});
    EXPECT_EQ(titleAlone->trainingName(), "党建业务交流圈");
}

TEST(WyxCircleDetailTest, BlocksAndMappedKeys) {
    auto detail = makeModel<WyxCircleDetail>(
        json{{"description", "组织部"},
             {"trainingAd", "1"},
             {"adList", json::array({{{"description", "结业典礼"}, {"orderIndex", "3"}}})},
             {"topicTotal", "86"}});
    // The description lands in trainOranizers here, but in des for an entry of adList.
    EXPECT_EQ(detail->trainOranizers(), "组织部");
    EXPECT_TRUE(detail->trainingAd());
    EXPECT_FALSE(detail->trainingSpecial());
    EXPECT_EQ(detail->topicTotal(), 86);
    ASSERT_TRUE(detail->adList());
    ASSERT_EQ(detail->adList()->size(), 1u);
    EXPECT_EQ(detail->adList()->front()->des(), "结业典礼");
    EXPECT_EQ(detail->adList()->front()->orderIndex(), 3);
    // A list missing from the dictionary stays unset, unlike adList above.
    EXPECT_FALSE(detail->specialList());
}

TEST(WyxClassificationTest, ThreeLevelTreeIsBuiltCompletely) {
    json leaf = {{"forumId", "f1111"}, {"trainLevel", "3"}};
    json middle = {{"forumId", "f111"}, {"childForum", json::array({leaf})}};
    json top = {{"forumId", "f110"}, {"childForum", json::array({middle})}};
    auto tree = makeModel<WyxClassifications>(json{{"forumList", json::array({top})}});
    ASSERT_TRUE(tree->forumList());
    const auto& first = tree->forumList()->front();
    // Two steps are checked because childForum() is dereferenced twice below: first that a value
    // is there, then that it holds something.
    ASSERT_TRUE(first->childForum() && *first->childForum());
    const auto& second = (**first->childForum()).front();
    ASSERT_TRUE(second->childForum() && *second->childForum());
    const auto& third = (**second->childForum()).front();
    EXPECT_EQ(third->forumId(), "f1111");
    EXPECT_EQ(third->trainLevel(), "3");
}

TEST(WyxClassificationTest, CopySharesChildrenAndStartsNotEntered) {
    auto node = makeModel<WyxClassification>(
        json{{"forumId", "f110"}, {"title", "课程讨论"}, {"childForum", json::array({{}})}});
    node->setIsSpread(true);
    node->setIsEnterClassification(true);
    auto copy = std::dynamic_pointer_cast<WyxClassification>(node->copyWithZone());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, node);
    EXPECT_EQ(copy->title(), "课程讨论");
    EXPECT_TRUE(copy->isSpread());
    // Of the two flags set on the original, the spread one is copied and the entered one starts
    // again as false.
    EXPECT_FALSE(copy->isEnterClassification());
    // Equal because the child nodes are the same objects, so a child changed through the copy
    // changes for the original as well.
    EXPECT_EQ(copy->childForum(), node->childForum());
}

TEST(WyxSubjectsTest, SpecialListBecomesTheSubjectsAndDescriptionIsIgnored) {
    auto subjects = makeModel<WyxSubjects>(
        json{{"title", "新任干部培训班"},
             {"description", "不存"},
             {"page", {{"page_size", 20}}},
             {"specialList", json::array({{{"title", "基层治理"}}, {{"title", "乡村振兴"}}})}});
    EXPECT_EQ(subjects->trainingName(), "新任干部培训班");
    // The key that fills this field in WyxCircleDetail is given here too, but has no effect on
    // this class.
    EXPECT_TRUE(subjects->trainOranizers().is_null());
    ASSERT_TRUE(subjects->subjects());
    EXPECT_EQ(subjects->subjects()->at(1)->title(), "乡村振兴");
    ASSERT_TRUE(subjects->page());
}

// A pinned entry names its topic "id", and without the mapping to topicId() it could not be opened
// by id.
TEST(WyxCircleTopListTest, PinnedTopicsTakeTheirIdFromId) {
    auto list = makeModel<WyxCircleTopList>(
        json{{"topTopicList",
              json::array({{{"id", "zt1"}, {"isGreat", "1"}, {"createdTime", 1765760400000}}})}});
    ASSERT_TRUE(list->topTopicList());
    const auto& pinned = list->topTopicList()->front();
    EXPECT_EQ(pinned->topicId(), "zt1");
    EXPECT_TRUE(pinned->isGreat());
    EXPECT_EQ(pinned->createdTime(), 1765760400000);
}

}  // namespace
