// The ended-session-keys walk (tests/host/scripts/sessions-expire.kib) as a person repeats it
// with `./dev run`: after `demo sessions expire` the training tab still shows its classes, the
// administrator's scans are counted while the capture runs on, and a topic's praise lands; the
// demo saw each refused call once more with the renewed key.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheSessionsExpireWalkFindsEveryWaitingPageAnswered) {
    const auto run = script(platform::ProgramTree::path("/tests/host/scripts/sessions-expire.kib"));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The training tab: both cards hold their classes, none says there is no class.
    EXPECT_TRUE(contains(out, "> tap 学苑\ntapped \"学苑\"\n")) << out;
    EXPECT_TRUE(contains(out, "\"新任干部培训班\"")) << out;
    EXPECT_TRUE(contains(out, "\"数字化转型在线研修班\"")) << out;
    EXPECT_FALSE(contains(out, "没有正在进行的")) << out;
    EXPECT_FALSE(contains(out, "正在刷新数据中")) << out;
    // Both scanned trainees are counted: the refused scan went out again, the capture ran on.
    EXPECT_TRUE(contains(out, "\"签到成功\"\n\"2\"\n")) << out;
    EXPECT_TRUE(contains(out,
                         "60001 kib.signup.stusignbyadmin -> 401\n"
                         "  payload [[{\"date\":"))
        << out;
    EXPECT_TRUE(
        contains(out, "\"userId\":\"10002\"}]]\n60001 kib.signup.stusignbyadmin -> 200 10000\n"))
        << out;
    EXPECT_TRUE(contains(out, "\"userId\":\"10004\"}]]\n")) << out;
    // The praise: refused once, taken once, and the count one higher.
    EXPECT_TRUE(contains(out, "60001 kib.v2.topic.vote_on_date -> 401\n")) << out;
    EXPECT_TRUE(contains(out, "60001 kib.v2.topic.vote_on_date -> 200 10000\n")) << out;
    EXPECT_TRUE(contains(out, "[ 15] (selected)")) << out;
}

}  // namespace
}  // namespace host::test
