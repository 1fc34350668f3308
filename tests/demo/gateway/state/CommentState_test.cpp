// The class discussion over the demo gateway's wire: pages newest first by tag, replies of a
// comment, a new comment or reply on top, its body checked, and comment praise kept per user
// beside the class's own praise.
#include "demo/gateway/state/CommentState.h"

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

using nlohmann::json;

// Service names go over the wire as they stand here, "canclepraise" included, so their spelling
// must not be changed.
constexpr const char* kComments = "training.comment.querycomment";
constexpr const char* kReplies = "training.comment.querysubcomment";
constexpr const char* kSubmit = "training.comment.submit";
constexpr const char* kPraise = "training.praise.addtopraise";
constexpr const char* kWithdraw = "training.praise.canclepraise";
constexpr const char* kStates = "training.praise.morepraise";
constexpr const char* kClassPraised = "training.praise.querypraise";

// The paging part of a request. These services count pages from 0, so page(1) asks for the second
// 20.
json page(int number) {
    return {{"page_size", 20}, {"current_page", number}, {"total_size", nullptr}};
}

class CommentStateTest : public DemoFixture {
  protected:
    void SetUp() override {
        startDemo();
        key = fetchSessionKey("10001");
    }
    // The last argument is a session key, not a user id; left empty, the call is made as 10001.
    json answer(const std::string& service, const json& body, const std::string& as = "") {
        return parsed(call(as.empty() ? key : as, service, body.dump()));
    }
    // For calls that must succeed: any code but 10000 fails the test. A refusal is tested through
    // answer() instead, which leaves the code to the caller.
    json payloadOf(const std::string& service, const json& body, const std::string& as = "") {
        auto reply = answer(service, body, as);
        EXPECT_EQ(reply["header"]["message_code"], 10000) << reply.dump();
        return reply["body"].value("payload", json());
    }
    std::string key;
};

TEST_F(CommentStateTest, CommentsAndRepliesComePageByPageNewestFirst) {
    auto first = payloadOf(kComments, {"o2001", "", page(0)});
    EXPECT_EQ(first["numbers"], 0);
    // 23 comments at 20 a page make two pages, 20 and then 3. The 25 replies of cm6001 split the
    // same way below, into 20 and 5.
    EXPECT_EQ(first["totalElements"], 23);
    EXPECT_EQ(first["totalPages"], 2);
    ASSERT_EQ(first["content"].size(), 20u);
    EXPECT_EQ(first["content"][0]["id"], "cm6001");
    EXPECT_EQ(first["content"][0]["subCommentNum"], 25);
    EXPECT_EQ(payloadOf(kComments, {"o2001", "", page(1)})["content"].size(), 3u);
    // One task's comments only; another class has none.
    auto task = payloadOf(kComments, {"o2001", "t2001-2", page(0)});
    // A task without comments would leave the loop nothing to check.
    EXPECT_FALSE(task["content"].empty());
    for (const auto& comment : task["content"]) EXPECT_EQ(comment["tag"], "t2001-2");
    EXPECT_EQ(payloadOf(kComments, {"o9", "", page(0)})["totalPages"], 0);

    auto replies = payloadOf(kReplies, {"cm6001", page(0), "DESC"});
    EXPECT_EQ(replies["content"].size(), 20u);
    EXPECT_EQ(replies["content"][0]["id"], "cm6125");
    EXPECT_EQ(replies["content"][0]["parentid"], "cm6001");
    EXPECT_EQ(payloadOf(kReplies, {"cm6001", page(1), "DESC"})["content"].size(), 5u);
    // An empty parent id gives an empty page with the normal code, while a body that is not a list
    // at all is refused with 10005.
    EXPECT_EQ(payloadOf(kReplies, {"", page(0), "DESC"})["totalElements"], 0);
    EXPECT_EQ(answer(kComments, json("o2001"))["header"]["message_code"], 10005);
}

TEST_F(CommentStateTest, ANewCommentOrReplyGoesOnTopAndABadBodyIsRefused) {
    // A complete, valid body. The reply and most of the bad bodies below are copies of it with one
    // thing changed, so each refusal has a single cause.
    const json comment = {{"trainingid", "o2001"},
                          {"userid", "10001"},
                          {"tag", "o2001"},
                          {"type", 0},
                          {"comment", "新评论"}};
    const auto made = payloadOf(kSubmit, json::array({comment}));
    EXPECT_EQ(made["result"], "SUCCESS");
    auto top = payloadOf(kComments, {"o2001", "", page(0)})["content"][0];
    EXPECT_EQ(top["id"], made["id"]);
    EXPECT_EQ(top["comment"], "新评论");
    EXPECT_EQ(top["userName"], "陈晓");

    // A reply differs from a comment by its type and by the id of its parent, which has to exist;
    // here it is the comment just posted.
    json reply = comment;
    reply["parentid"] = made["id"];
    reply["type"] = 1;
    reply["comment"] = "回复";
    payloadOf(kSubmit, json::array({reply}));
    // The parent still leads the list, now with one reply counted: a reply does not appear among
    // the comments itself.
    EXPECT_EQ(payloadOf(kComments, {"o2001", "", page(0)})["content"][0]["subCommentNum"], 1);
    EXPECT_EQ(payloadOf(kReplies, {made["id"], page(0), "DESC"})["content"][0]["comment"], "回复");

    // In order: an unknown field, a missing one, a user other than the session's, a type sent as
    // text, and a reply to a comment that does not exist. The loop adds a body that is no object.
    json extra = comment;
    extra["isTop"] = true;
    json missing = comment;
    missing.erase("tag");
    json someoneElse = comment;
    someoneElse["userid"] = "10002";
    json textType = comment;
    textType["type"] = "0";
    json orphan = reply;
    orphan["parentid"] = "cm9999";
    for (const json& body : {extra, missing, someoneElse, textType, orphan, json("x")}) {
        SCOPED_TRACE(body.dump());
        EXPECT_EQ(answer(kSubmit, json::array({body}))["header"]["message_code"], 10005);
    }
    // The 23 seeded comments and the one good one. The reply is not counted here, and the refused
    // bodies added nothing.
    EXPECT_EQ(payloadOf(kComments, {"o2001", "", page(0)})["totalElements"], 24);
}

TEST_F(CommentStateTest, CommentPraiseIsKeptPerUserAndNeverFallsBelowZero) {
    const auto other = fetchSessionKey("10002");
    payloadOf(kPraise, {"cm6002", "10001", "2"});
    payloadOf(kPraise, {"cm6002", "10001", "2"});  // once per user
    payloadOf(kPraise, {"cm6101", "10001", "2"});  // a reply
    // The answer lists only targets this user has praised, so three entries need the seeded praise
    // of cm6001 as well as the two given above.
    auto states = payloadOf(kStates, {{"cm6001", "cm6002", "cm6101"}, "10001", "2"});
    ASSERT_EQ(states.size(), 3u);  // cm6001 praised from the start
    EXPECT_EQ(states[1]["targetid"], "cm6002");
    // The other user, asking in a session of their own, has praised nothing here, though the count
    // of cm6002 has risen for all.
    EXPECT_TRUE(payloadOf(kStates, {{"cm6002"}, "10002", "2"}, other).empty());
    auto listed = payloadOf(kComments, {"o2001", "", page(0)})["content"];
    // cm6002 is second in the list, after cm6001. Praising it twice raised its count by one only.
    EXPECT_EQ(listed[1]["praiseNum"], 3);  // 2 seeded, one more

    // cm6004 starts at 0: withdrawn by one who never praised it, it stays there.
    payloadOf(kWithdraw, {"cm6004", "10002", "2"}, other);
    payloadOf(kWithdraw, {"cm6002", "10001", "2"});
    // Fetched again, because the earlier list is a copy from before the withdrawals. cm6002 falls
    // back from 3 to 2, and cm6004 in fourth place stays at 0.
    listed = payloadOf(kComments, {"o2001", "", page(0)})["content"];
    EXPECT_EQ(listed[1]["praiseNum"], 2);
    EXPECT_EQ(listed[3]["praiseNum"], 0);

    // The class's own praise is still answered by the class's state.
    payloadOf(kPraise, {"o2001", "10001", "1"});
    // Class and comments share the praise services; the last value of the body tells them apart,
    // "1" for the class and "2" for a comment or reply.
    EXPECT_EQ(payloadOf(kClassPraised, {"o2001", "10001", "1"}), true);
    // Praise for a comment that does not exist is refused, not stored.
    EXPECT_EQ(answer(kPraise, {"cm9999", "10001", "2"})["header"]["message_code"], 10005);
}

}  // namespace
}  // namespace demo::test
