// The online class's walk (tests/host/scripts/online.kib) as a person repeats it with
// `./dev run`: the class's header and tasks, the praise, the marking popup given four stars,
// a course task moving on to its next chapter after a video, a homework task, the exam app opened
// for an exam task, and the certificate tab.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheOnlineWalkPraisesMarksStudiesAndOpensTheTasksAndTheCertificate) {
    const auto run = walk("online");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The header and the tasks.
    EXPECT_TRUE(contains(out, "\"已完成：35%\"")) << out;
    EXPECT_TRUE(contains(out, "\"第一阶段：认识数字化\"")) << out;
    EXPECT_TRUE(contains(out, "\"45分钟\"")) << out;
    // The praise answered, then four stars sent as a number.
    EXPECT_TRUE(contains(out, "[ 5  ]")) << out;
    EXPECT_TRUE(contains(out, "★★★★☆ 4")) << out;
    EXPECT_TRUE(contains(out, "打分成功")) << out;
    // The course task: the first video ended and the second started by itself; leaving ended
    // its session with a progress record.
    EXPECT_TRUE(contains(out, "[7,\"start\",\"10001\",\"r3001-1\",\"\",\"\"]")) << out;
    EXPECT_TRUE(contains(out, "[7,\"end\",\"10001\",\"r3001-1\"")) << out;
    EXPECT_TRUE(contains(out, "[7,\"start\",\"10001\",\"r3001-2\",\"\",\"\"]")) << out;
    EXPECT_TRUE(contains(out, "learn.progress.sync")) << out;
    // The homework's text, the exam app opened with the hidden query, the certificate asked.
    EXPECT_TRUE(contains(out, "结合本部门实际")) << out;
    EXPECT_TRUE(contains(out, "[opened outside] exam://")) << out;
    EXPECT_FALSE(contains(out, "exam://?foo=")) << out;
    EXPECT_TRUE(contains(out, "training.certificatefind -> 200 10000")) << out;
    EXPECT_TRUE(contains(out, "完成全部任务并通过测验后发放证书")) << out;
}

}  // namespace
}  // namespace host::test
