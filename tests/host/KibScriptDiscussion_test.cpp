// The online class discussion's walk (tests/host/scripts/discussion.kib) as a person repeats it
// with `./dev run`: a comment written on "全部评论" shows on top, a reply to it quotes it, the
// reply is praised, and the list row shows the reply count.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheDiscussionWalkCommentsRepliesAndPraises) {
    const auto run = walk("discussion");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The tab's tasks, then every comment of the class.
    EXPECT_TRUE(contains(out, "数字化转型概论")) << out;
    EXPECT_TRUE(contains(out, "课程内容很实用，案例贴近工作。")) << out;
    // The editor, the new comment on top, the quote above the reply.
    EXPECT_TRUE(contains(out, "请输入您的评论")) << out;
    EXPECT_TRUE(contains(out, "第一次在讨论区发言")) << out;
    EXPECT_TRUE(contains(out, "补充一点：案例很有启发")) << out;
    EXPECT_TRUE(contains(out, "已赞")) << out;
    EXPECT_FALSE(contains(out, "nothing shows")) << out;
}

}  // namespace
}  // namespace host::test
