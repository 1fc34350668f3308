// The user's own lists follow the run: each row is its topic as the topic's detail has it, what
// the user posts, collects and comments shows up, and a class's praise and mark outlast the page.
#include <algorithm>

#include "demo/DemoFixture.h"
#include "demo/gateway/GatewaySite.h"

namespace demo::test {
namespace {

using nlohmann::json;

class MineTopicStateTest : public SignedInDemoFixture {
  protected:
    json itemsOf(const std::string& service, json body) {
        return payloadOf(service, body).value("items", json::array());
    }
    json listOf(const std::string& service) { return itemsOf(service, {"10001", page}); }
    json commentsOf() {
        return itemsOf("kib.v2.topic.myreplylistbytype", {"10001", "topic", page});
    }
    static std::vector<std::string> idsOf(const json& items) {
        std::vector<std::string> ids;
        for (const auto& item : items) ids.push_back(item["topicId"].get<std::string>());
        return ids;
    }
    const json page = {{"current_page", 1}, {"page_size", 100}};
};

TEST_F(MineTopicStateTest, EachRowIsItsTopicAsTheDetailHasIt) {
    const auto published = listOf("kib.v2.topic.mypublishlist_nocount");
    ASSERT_FALSE(published.empty());
    EXPECT_EQ(published[0]["topicId"], "zt5002");
    const auto commented = listOf("kib.v2.topic.myreviewlist_nocount");
    ASSERT_FALSE(commented.empty());
    const auto comments = commentsOf();
    ASSERT_FALSE(comments.empty());
    // The first rows of each list (every row is made the same way).
    const auto firstOf = [](const json& list) {
        return json(std::vector<json>(list.begin(), list.begin() + std::min<long>(6, list.size())));
    };
    for (const auto& list : {firstOf(published), firstOf(commented), firstOf(comments)}) {
        for (const auto& row : list) {
            const auto detail = payloadOf("kib.v2.topic.particulars", {"10001", row["topicId"]});
            EXPECT_EQ(row["topicTitle"], detail["topicTitle"]) << row["topicId"];
            EXPECT_EQ(row["reviewCount"], detail["reviewCount"]) << row["topicId"];
        }
    }
    for (const auto& row : published) EXPECT_EQ(row["creator"]["userId"], "10001");
    // A comment row is the user's comment under their name, its topic's text beside it.
    for (const auto& row : firstOf(comments)) {
        EXPECT_EQ(row["creator"]["name"], "陈晓");
        EXPECT_TRUE(row.contains("replyContent"));
        // (The detail may add a link to its text.)
        const auto text =
            payloadOf("kib.v2.topic.particulars", {"10001", row["topicId"]})["content"];
        EXPECT_EQ(text.get<std::string>().rfind(row["pureText"].get<std::string>(), 0), 0u)
            << row["topicId"];
    }
}

TEST_F(MineTopicStateTest, WhatTheUserPostsCollectsAndCommentsShowsUp) {
    EXPECT_TRUE(listOf("kib.v2.topic.mycollectlist_nocount").empty());
    payloadOf("kib.v2.topic.collect_on_date", {"10001", "zt5004", "c1001"});
    EXPECT_EQ(idsOf(listOf("kib.v2.topic.mycollectlist_nocount")),
              std::vector<std::string>{"zt5004"});
    EXPECT_EQ(idsOf(itemsOf("kib.v2.topic.mycollectlistbytype", {"10001", "topic", page})),
              std::vector<std::string>{"zt5004"});
    payloadOf("kib.v2.topic.decollect_on_date", {"10001", "zt5004"});
    EXPECT_TRUE(listOf("kib.v2.topic.mycollectlist_nocount").empty());

    const auto posted =
        payloadOf("kib.v2.topic.post", {"10001", "c1001", "cat01", {{"topicTitle", "新话题"}}});
    EXPECT_EQ(listOf("kib.v2.topic.mypublishlist_nocount")[0]["topicId"], posted);

    // zt5045 has no review of the user's yet.
    const auto before = idsOf(listOf("kib.v2.topic.myreviewlist_nocount"));
    EXPECT_EQ(std::count(before.begin(), before.end(), "zt5045"), 0);
    payloadOf(
        "kib.v2.topic.review_addtid",
        {"10001", "zt5045", "c1001", {{"content", "我也来说两句"}, {"hasAttachment", false}}});
    const auto after = idsOf(listOf("kib.v2.topic.myreviewlist_nocount"));
    EXPECT_EQ(std::count(after.begin(), after.end(), "zt5045"), 1);
    const auto newest = commentsOf()[0];
    EXPECT_EQ(newest["topicId"], "zt5045");
    EXPECT_EQ(newest["replyContent"], "我也来说两句");
    EXPECT_EQ(newest["hasAttachment"], false);
    // The article comments stay the data's.
    const auto articles = itemsOf("kib.v2.topic.myreplylistbytype", {"10001", "article", page});
    ASSERT_FALSE(articles.empty());
    EXPECT_EQ(articles[0]["articleId"], "a9001");
}

TEST_F(MineTopicStateTest, AClassDetailCountsTheUsersPraiseAndCarriesTheirMark) {
    const auto detail = [&] {
        return payloadOf("training.queryinfobystudent", {"o2001", "p2001", "10001", true});
    };
    const auto seeded = detail()["praiseNum"].get<long long>();
    payloadOf("training.praise.addtopraise", {"o2001", "10001", "1"});
    EXPECT_EQ(detail()["praiseNum"], seeded + 1);
    payloadOf("training.praise.canclepraise", {"o2001", "10001", "1"});
    EXPECT_EQ(detail()["praiseNum"], seeded);
    payloadOf("training.score", {"o2001", "10001", 4});
    EXPECT_EQ(detail()["score"], 4);
}

}  // namespace
}  // namespace demo::test
