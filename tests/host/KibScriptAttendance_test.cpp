// The attendance walk (tests/host/scripts/attendance.kib) as a person repeats it with
// `./dev run`: the role-6 class's sign-in started and signed with its code, a scan taken, one
// refused and one kept on the device while the network is off and sent again, and a trainee of
// the day's period signed on their behalf.
#include <regex>

#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheAttendanceWalkStartsSignsScansQueuesResendsAndSignsOnBehalf) {
    const auto run = walk("attendance");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // Started: the day and period in the title, the code in the four labels.
    EXPECT_TRUE(std::regex_search(out, std::regex("\\| \\d\\d月\\d\\d日(上午|下午|晚上) \\|")))
        << out;
    EXPECT_TRUE(contains(out, "\"5\"\n\"7\"\n\"6\"\n\"8\"\n")) << out;
    EXPECT_TRUE(contains(out, "签到成功")) << out;
    EXPECT_TRUE(contains(out, "该学员已退出培训班")) << out;
    EXPECT_TRUE(contains(out, "扫描失败，已缓存到本地")) << out;
    EXPECT_TRUE(contains(out, "[重新提交]")) << out;
    EXPECT_TRUE(contains(out, "[返回]")) << out;
    EXPECT_TRUE(contains(out, "代签1次，准假0次")) << out;
    // What the demo saw: the trainee's sign-in, the one queued scan resent, and the batch.
    EXPECT_TRUE(contains(out, "kib.signup.stusignup -> 200 10000")) << out;
    EXPECT_TRUE(std::regex_search(
        out, std::regex("kib\\.signup\\.stubatchsignbyadmin -> 200 10000\n  payload "
                        "\\[\\[\\{\"date\":\\d+000,\"time\":[012],\"trainId\":\"c1003\","
                        "\"userId\":\"10004\"\\}\\]\\]")))
        << out;
    EXPECT_TRUE(std::regex_search(
        out,
        std::regex(
            "kib\\.signup\\.trainuserbatchsign -> 200 10000\n  payload "
            "\\[\"c1003\",\\d+,[012],\\[\\{\"signStatus\":1,\"userId\":\"1000[57]\"\\}\\]\\]")))
        << out;
}

}  // namespace
}  // namespace host::test
