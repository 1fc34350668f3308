// The community's walk (tests/host/scripts/community.kib) as a person repeats it with
// `./dev run`: from the home page's featured-topics link into the circle's topic screen, its
// rows, praise, videos, a voice clip, paging, the search and a category.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheCommunityWalkEntersTheCircleAndUsesItsTopics) {
    const auto run = walk("community");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The featured list of the link, then the circle's topics with their attachments.
    EXPECT_TRUE(contains(out, "[进入圈子]")) << out;
    EXPECT_TRUE(contains(out, "segments 话题* | 精华 | 分类")) << out;
    EXPECT_TRUE(contains(out, "\"案例教学体会\"")) << out;
    EXPECT_TRUE(contains(out, "image attachment_video_dax")) << out;
    // The praise counts once it is answered.
    EXPECT_TRUE(contains(out, "\"已赞(8)\"")) << out;
    EXPECT_TRUE(contains(out, "[overlay success] 点赞成功")) << out;
    // The video plays in the movie player; the converting one says so.
    EXPECT_TRUE(contains(out, "\"movie stopped 0:00 / 0:00\"")) << out;
    EXPECT_TRUE(contains(out, "[overlay error] 正在转码中，请稍后播放")) << out;
    // The voice clip's play count rises once it has played.
    EXPECT_TRUE(contains(out, "\"长度：15\"    播放次数：4\"")) << out;
    // The search's results under the bar.
    EXPECT_TRUE(contains(out, "<案例>")) << out;
    EXPECT_TRUE(contains(out, "image mine_icon_perfect")) << out;
    // The chosen category's topics, back on the topics segment.
    const auto chosen = out.rfind("> select 现场教学");
    ASSERT_NE(chosen, std::string::npos) << out;
    const auto after = out.substr(chosen);
    EXPECT_TRUE(contains(after, "segments 话题* | 精华 | 分类")) << after;
    EXPECT_TRUE(contains(after, "\"现场教学：第2篇\"")) << after;
    EXPECT_FALSE(contains(after, "\"案例教学体会\"")) << after;
}

}  // namespace
}  // namespace host::test
