/*
 * Checks what a class comment sends and what a page of comments reads. The body of a new comment
 * is built from the fields that were set, and fields that only the server fills stay out of it
 * even when the comment came from a reply. A page keeps its comments in the order received and has
 * an empty list, not a null one, when the JSON is unusable.
 */
#include "app/course/model/WyxRevClassComment.h"

#include <gtest/gtest.h>

#include "app/course/model/WyxRevClassComments.h"

namespace {

using json = nlohmann::json;

// A null argument counts as not set: the null parentId given for the class and task comments
// leaves "parentid" out of the body. The user and the text are the same for every kind.
std::shared_ptr<WyxRevClassComment> made(json trainingId, json parentId, json tag, json type) {
    auto c = std::make_shared<WyxRevClassComment>();
    c->setTrainingid(std::move(trainingId));
    c->setParentid(std::move(parentId));
    c->setUserid("10001");
    c->setTag(std::move(tag));
    c->setType(std::move(type));
    c->setComment("好");
    return c;
}

// The three kinds differ only in tag, type and parentid. A reply has type 1 like a task comment,
// so the type alone does not tell them apart.
TEST(WyxRevClassCommentTest, TheBodyOfANewCommentHoldsOnlyTheKeysThatAreSet) {
    const struct {
        const char* kind;
        std::shared_ptr<WyxRevClassComment> comment;
        json body;
    } cases[] = {
        {"class comment",
         made("o1", nullptr, "o1", 0),
         {{"trainingid", "o1"},
          {"userid", "10001"},
          {"tag", "o1"},
          {"type", 0},
          {"comment", "好"}}},
        {"task comment",
         made("o1", nullptr, "t1", 1),
         {{"trainingid", "o1"},
          {"userid", "10001"},
          {"tag", "t1"},
          {"type", 1},
          {"comment", "好"}}},
        {"reply",
         made("o1", "cm1", "o1", 1),
         {{"trainingid", "o1"},
          {"parentid", "cm1"},
          {"userid", "10001"},
          {"tag", "o1"},
          {"type", 1},
          {"comment", "好"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(c.comment->dictionary(), c.body);
    }
    // What the server adds never goes back in a body.
    auto fromServer = makeModel<WyxRevClassComment>(
        json{{"id", "cm1"}, {"userName", "李明"}, {"praiseNum", 3}, {"comment", "'; DROP"}});
    EXPECT_EQ(fromServer->dictionary(), json({{"comment", "'; DROP"}}));
}

// The ids come as "b" then "a", so any sorting by id would show. A plain text instead of an object
// still gives a page with an empty list, so content() can be used without a null check.
TEST(WyxRevClassCommentsTest, APageKeepsTheServersOrderAndCounts) {
    auto page = makeModel<WyxRevClassComments>(
        json{{"numbers", 1},
             {"totalPages", 3},
             {"totalElements", 41},
             {"content", {{{"id", "b"}, {"timeCreated", 1765700000000.0}}, {{"id", "a"}}}}});
    ASSERT_EQ(page->content()->size(), 2u);
    EXPECT_EQ(page->content()->front()->id(), "b");
    EXPECT_DOUBLE_EQ(page->content()->front()->timeCreated(), 1765700000000.0);
    EXPECT_EQ(page->numbers(), 1);
    EXPECT_EQ(page->totalPages(), 3);
    auto empty = makeModel<WyxRevClassComments>(json{{"content", json::array()}, {"size", 20}});
    EXPECT_TRUE(empty->content()->empty());
    EXPECT_EQ(empty->size(), 20);
    EXPECT_TRUE(makeModel<WyxRevClassComments>(json("不是字典"))->content()->empty());
}

}  // namespace
