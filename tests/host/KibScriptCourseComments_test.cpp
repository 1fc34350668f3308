// The course comments walk (tests/host/scripts/course-comments.kib) as a person repeats it with
// `./dev run`: the course page table for the demo class's task, its comments loaded to the end,
// a comment's replies unfolded and praised, and a reply written in the editor.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheCourseCommentsWalkLoadsUnfoldsPraisesAndReplies) {
    const auto run = script(platform::ProgramTree::path("/tests/host/scripts/course-comments.kib"));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    EXPECT_TRUE(contains(out, "本课简介")) << out;
    EXPECT_TRUE(contains(out, "评论（22）")) << out;
    EXPECT_TRUE(contains(out, "点击加载更多评论")) << out;
    EXPECT_TRUE(contains(out, "没有更多评论了")) << out;
    EXPECT_TRUE(contains(out, "收起评论（3条）")) << out;
    EXPECT_TRUE(contains(out, "已赞")) << out;
    EXPECT_TRUE(contains(out, "0/140")) << out;
    EXPECT_TRUE(contains(out, "发表成功")) << out;
    EXPECT_TRUE(contains(out, "回复一下：很有收获")) << out;
    EXPECT_TRUE(contains(out, "收起评论（4条）")) << out;
    EXPECT_FALSE(contains(out, "nothing shows")) << out;
}

}  // namespace
}  // namespace host::test
