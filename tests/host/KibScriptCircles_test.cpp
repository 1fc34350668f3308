// The circles walk (tests/host/scripts/circles.kib) as a person repeats it with `./dev run`:
// the home page's scan of a circle code opens the circle screen on its home, whose carousel
// moves on after three seconds, the pinned topics and topics lie further down, and a topic row
// opens the topic's detail page.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheCirclesWalkOpensAScannedCircleOnItsHome) {
    const auto run = walk("circles");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    const auto scanned = out.find("> scan circle#c1001#新任干部培训班");
    ASSERT_NE(scanned, std::string::npos) << out;
    const auto home = out.substr(scanned);
    // The header, the blocks and the topics of the circle's home, under its name.
    EXPECT_TRUE(contains(home, "| 新任干部培训班 |")) << home;
    EXPECT_TRUE(contains(home, "\"话题45 关注50\"")) << home;
    EXPECT_TRUE(contains(home, "\"组织部干部教育处\"")) << home;
    EXPECT_TRUE(contains(home, "page 1/3")) << home;
    EXPECT_TRUE(contains(home, "\"学习强国专栏\"")) << home;
    EXPECT_TRUE(contains(home, "\"推荐专题\"")) << home;
    EXPECT_TRUE(contains(home, "\"置顶话题\"")) << home;
    EXPECT_TRUE(contains(home, "\"论坛\"")) << home;
    EXPECT_TRUE(contains(home, "全部")) << home;
    // Three seconds on, the carousel shows the next advertisement.
    const auto waited = home.find("> wait 3");
    ASSERT_NE(waited, std::string::npos) << home;
    const auto later = home.substr(waited, home.find("> scroll", waited) - waited);
    EXPECT_TRUE(contains(later, "page 2/3")) << later;
    // The row opens its topic's detail page over the circle home, without the tabs.
    const auto tapped = home.find("> tap 答疑：第3篇");
    ASSERT_NE(tapped, std::string::npos) << home;
    const auto detail = home.substr(tapped);
    EXPECT_TRUE(contains(detail, "请问周五的结业考试是开卷还是闭卷？")) << detail;
    EXPECT_FALSE(contains(detail, "[tabs]")) << detail;
    EXPECT_FALSE(contains(detail, "row 4:")) << detail;
}

}  // namespace
}  // namespace host::test
