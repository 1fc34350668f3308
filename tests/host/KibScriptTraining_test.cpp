// The training tab's walk (tests/host/scripts/training.kib) as a person repeats it with
// `./dev run`: signed in, the tab's two cards, the face-to-face class home, the full list with a
// search, the role-6 class's analysis report, and the online list's requests as the demo saw
// them.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheTrainingWalkReachesEveryClassPageAndShowsWhatWasSent) {
    const auto run = walk("training");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // Both cards.
    EXPECT_TRUE(contains(out, "\"新任干部培训班\"")) << out;
    EXPECT_TRUE(contains(out, "\"数字化转型在线研修班\"")) << out;
    // The face-to-face class home: three optional functions and the forum's red point.
    EXPECT_TRUE(contains(out, "[论坛] (红点)")) << out;
    EXPECT_TRUE(contains(out, "[接送站]")) << out;
    EXPECT_TRUE(contains(out, "[作业]")) << out;
    EXPECT_TRUE(contains(out, "[课程]")) << out;
    // The search narrows the list to the one class.
    EXPECT_TRUE(contains(out,
                         "<python> (focused)\nrow 0:0\n  \"2025\"\n"
                         "  \"Python数据分析研修班\"\n"))
        << out;
    // The analysis report, and the class home back after closing it.
    EXPECT_TRUE(contains(out, "[nav] [image:train_close] | 学员分析 | \n[web] 学员分析\n")) << out;
    EXPECT_TRUE(contains(out,
                         "> tap image:train_close\ntapped a view\n[status] active\n"
                         "[nav] [image:btn_back_normal] |  | [image:signup-analysis]\n"
                         "\"Python数据分析研修班\"\n"))
        << out;
    // The online list's two requests with what they sent.
    EXPECT_TRUE(contains(out, "40017 training.query -> 200 10000\n  payload [\"10001\",false,"))
        << out;
    EXPECT_TRUE(contains(out, "40017 training.query -> 200 10000\n  payload [\"10001\",true,"))
        << out;
    EXPECT_TRUE(contains(out, "\"职业健康安全在线培训\"")) << out;
}

}  // namespace
}  // namespace host::test
