// The course comments walk (tests/host/scripts/course-comments.kib) as a person repeats it with
// `./dev run`: the course page table for the demo class's task, its comments loaded to the end,
// the last comment's replies unfolded and praised, and a reply written in the editor.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheCourseCommentsWalkLoadsUnfoldsPraisesAndReplies) {
    const auto run = walk("course-comments");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // What the screen shows after a command (its `nth` run), up to the next command.
    const auto after = [&out](const std::string& command, int nth = 1) {
        std::size_t at = 0;
        for (int seen = 0; seen < nth; ++seen) {
            at = out.find("\n> " + command, at == 0 ? 0 : at + 1);
            if (at == std::string::npos) return std::string();
        }
        const auto next = out.find("\n> ", at + 1);
        return out.substr(at, next == std::string::npos ? std::string::npos : next - at);
    };
    // The introduction loses its closing line break; the chapters come with the class.
    EXPECT_TRUE(contains(out, "\"以近年的真实案例讲廉洁从业的底线与红线。\"\n")) << out;
    EXPECT_TRUE(contains(out, "第一讲 安规总则")) << out;
    EXPECT_TRUE(contains(after("tap 评论"), "[评论（22）]")) << out;
    EXPECT_TRUE(contains(after("scroll end"), "点击加载更多评论")) << out;
    EXPECT_TRUE(contains(after("scroll end", 2), "没有更多评论了")) << out;
    EXPECT_TRUE(contains(after("tap 查看评论（2条）"), "收起评论（2条）")) << out;
    EXPECT_TRUE(contains(after("tap 查看评论（2条）"), "第2条回复：赞同，受益匪浅。")) << out;
    EXPECT_TRUE(contains(after("tap #replyPraiseBtn"), "[overlay success] 已赞")) << out;
    EXPECT_TRUE(contains(after("tap #replyPraiseBtn"), "[ 2] (selected)")) << out;
    EXPECT_TRUE(contains(after("tap 回复"), "0/140")) << out;
    EXPECT_TRUE(contains(after("type "), "9/140")) << out;
    // Sent: the editor is gone (its success note with it), the reply under its comment.
    const auto sent = after("tap 发送");
    EXPECT_FALSE(contains(sent, "/140")) << out;
    EXPECT_TRUE(contains(sent, "收起评论（3条）")) << out;
    EXPECT_TRUE(contains(sent, "回复一下：很有收获")) << out;
    EXPECT_FALSE(contains(out, "nothing shows")) << out;
}

}  // namespace
}  // namespace host::test
