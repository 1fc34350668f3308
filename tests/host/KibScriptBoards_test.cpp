// The class boards' walk (tests/host/scripts/boards.kib) as a person repeats it with
// `./dev run`: the forum opened by a class code from the home page's scan button, a topic with
// a typed reply, and praise once.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

std::string after(const std::string& out, const std::string& command) {
    const auto at = out.find("> " + command + "\n");
    return at == std::string::npos ? std::string() : out.substr(at);
}

TEST_F(KibScriptTest, TheBoardsWalkOpensTheForumRepliesAndPraisesOnce) {
    const auto run = script(platform::ProgramTree::path("/tests/host/scripts/boards.kib"));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The class code opens the forum in the class drawer: the cached page is empty, the first
    // answer fills it, authors shown with their role.
    const auto forum = after(out, "tap 进入培训班");
    EXPECT_TRUE(contains(forum, "[drawer closed]")) << forum;
    EXPECT_TRUE(contains(
        forum, "\"陈晓（学员）\"\n  \"12-15 02:53\"\n  \"请问结业论文的字数要求是多少？\""))
        << forum;
    EXPECT_TRUE(contains(forum, "[发布新话题]")) << forum;
    // The topic's detail with its reviews.
    const auto detail = after(out, "select 陈晓（学员）");
    EXPECT_TRUE(contains(detail, "| 详情 |")) << detail;
    EXPECT_TRUE(contains(detail, "\"收到，谢谢！\"")) << detail;
    // The reply is sent, counted and listed last.
    const auto replied = after(out, "type 论文字数要求是八千字\\n");
    EXPECT_TRUE(contains(replied, "[overlay success] 回复成功")) << replied;
    EXPECT_TRUE(contains(replied, "\"评论(3)\"")) << replied;
    EXPECT_TRUE(contains(replied, "\"论文字数要求是八千字\"")) << replied;
    // Praise once; the second tap is told.
    EXPECT_TRUE(contains(after(out, "tap 赞(2)"), "[overlay success] 赞成功")) << out;
    EXPECT_TRUE(contains(after(out, "tap 已赞(2)"), "[overlay error] 您已赞过")) << out;
    const auto calls = after(out, "demo calls");
    EXPECT_TRUE(contains(calls, "kib.topic.review -> 200 10000")) << calls;
    EXPECT_TRUE(contains(calls, "kib.topic.vote -> 200 10000")) << calls;
}

}  // namespace
}  // namespace host::test
