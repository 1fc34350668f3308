// The class boards' demo state: boards paged with every attachment kind, a vote counted for
// everyone and read as praised by its voter, a posted review at the end for every user, and
// other boards left to the data.
#include "demo/gateway/state/ClassBoardState.h"

#include <set>

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"
#include "demo/gateway/StatefulAnswers.h"

namespace demo::test {
namespace {

using json = nlohmann::json;

class ClassBoardStateTest : public DemoFixture {
  protected:
    void SetUp() override { startDemo(); }
    json payloadOf(const std::string& key, const std::string& service, const json& body) {
        return parsed(call(key, service, body.dump()))["body"]["payload"];
    }
    // The body names 10001 whichever key is passed, so the helper suits that user's session.
    json board(const std::string& key, const std::string& classId, const std::string& board,
               int page) {
        return payloadOf(key, "kib.topic.list",
                         {"10001", classId, board, {{"page_size", 20}, {"current_page", page}}});
    }
};

TEST_F(ClassBoardStateTest, BoardsArePagedWithEveryKindOfAttachment) {
    const auto key = fetchSessionKey("10001");
    const auto first = board(key, "c1001", "96", 1);
    // The board holds 24 topics at 20 a page, so page 2 has the remaining 4. The ASSERT also
    // guards the reads of the first item below.
    ASSERT_EQ(first["items"].size(), 20u);
    EXPECT_EQ(first["items"][0]["topicId"], "t3001");
    EXPECT_EQ(first["page"]["total_size"], 24);
    EXPECT_EQ(board(key, "c1001", "96", 2)["items"].size(), 4u);
    // Gathered from the first page only, so the first 20 topics must cover all four kinds between
    // them. A desc is read from images alone.
    std::set<std::string> kinds, descs;
    for (const auto& topic : first["items"])
        for (const auto& attachment : topic["attachments"]) {
            kinds.insert(attachment["attachmentType"].get<std::string>());
            if (attachment["attachmentType"] == "image")
                descs.insert(attachment["desc"].get<std::string>());
        }
    EXPECT_EQ(kinds, (std::set<std::string>{"audio", "doc", "image", "video"}));
    EXPECT_TRUE(descs.count("w_h"));
    // Two topics on page 2 mean 22 on this board. The same board number holds 2 topics in c1001
    // and none in c1002, so boards are kept per class.
    EXPECT_EQ(board(key, "c1003", "99", 2)["items"].size(), 2u);
    EXPECT_EQ(board(key, "c1001", "99", 1)["items"].size(), 2u);
    EXPECT_TRUE(board(key, "c1002", "99", 1)["items"].empty());
    // A board the state does not keep is the data's.
    EXPECT_EQ(board(key, "c1001", "06", 1)["items"][0]["topicType"], "06");
}

TEST_F(ClassBoardStateTest, AVoteCountsForEveryoneAndAReviewJoinsTheEnd) {
    const auto zhang = fetchSessionKey("10001");
    const auto lina = fetchSessionKey("10002");
    // The vote comes first, then each user reads the topic in a session of their own: voted
    // differs between them, while voteCount has to be the same.
    EXPECT_EQ(payloadOf(zhang, "kib.topic.vote", {"10001", "t3004"}), "success");
    const auto mine = payloadOf(zhang, "kib.topic.particulars", {"10001", "t3004"});
    const auto theirs = payloadOf(lina, "kib.topic.particulars", {"10002", "t3004"});
    EXPECT_EQ(mine["voted"], true);
    EXPECT_EQ(theirs["voted"], false);
    EXPECT_EQ(theirs["voteCount"], mine["voteCount"]);

    // The answer to a posted review is its new id, made of the topic's id and a running number;
    // this is the first one posted to t3004.
    EXPECT_EQ(payloadOf(zhang, "kib.topic.review",
                        {"10001", "t3004", {{"content", "同意"}, {"hasAttachment", false}}}),
              "t3004-p1");
    // One page of 20 must hold all reviews of t3004. Otherwise back() would not be the newest one,
    // and the item count would fall short of reviewCount.
    const auto reviews = payloadOf(lina, "kib.topic.reviewlist",
                                   {"10002", "t3004", {{"page_size", 20}, {"current_page", 1}}});
    EXPECT_EQ(reviews["items"].back()["content"], "同意");
    EXPECT_EQ(reviews["items"].back()["creator"]["userId"], "10001");
    EXPECT_EQ(payloadOf(lina, "kib.topic.particulars", {"10002", "t3004"})["reviewCount"],
              reviews["items"].size());
    // The long topic pages its reviews.
    EXPECT_EQ(payloadOf(zhang, "kib.topic.reviewlist",
                        {"10001", "t3003", {{"page_size", 20}, {"current_page", 2}}})["items"]
                  .size(),
              3u);
}

}  // namespace
}  // namespace demo::test
