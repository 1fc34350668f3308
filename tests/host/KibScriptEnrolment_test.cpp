// The enrolment walk (tests/host/scripts/enrolment.kib) as a person repeats it with
// `./dev run`: a face-to-face class scanned, its trainee details completed and submitted, the
// class home, then after a restart an online class scanned, enrolled and cancelled.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheEnrolmentWalkEnrolsInBothKindsOfClassAsAPersonDoes) {
    const auto run = walk("enrolment");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The scanned class's details with the button, then the trainee's details.
    EXPECT_TRUE(contains(out, "\"培训费:￥800 (包含食宿费:￥300)\"")) << out;
    EXPECT_TRUE(contains(out, "[提交报名]")) << out;
    EXPECT_TRUE(contains(out, "确认报名信息")) << out;
    // The post saved, the enrolment final, and the class home.
    EXPECT_TRUE(contains(out, "\"工程师\"")) << out;
    EXPECT_TRUE(contains(out, "\"恭喜您，报名成功！\"")) << out;
    EXPECT_TRUE(contains(out, "> tap 进入培训班\ntapped \"进入培训班\"\n")) << out;
    EXPECT_TRUE(contains(out, "\"电力安全生产培训班\"\n[日程]")) << out;
    // The online class enrolled, then cancelled, each announced.
    EXPECT_TRUE(contains(out, "| 新员工入职在线培训 |")) << out;
    EXPECT_TRUE(contains(out, "[alert] 确定要报名吗？ [取消] [确定]")) << out;
    // Scanned again, the demo reports the enrolment, so the page offers the cancellation.
    EXPECT_TRUE(contains(out, "[alert] 确定要取消报名吗？ [取消] [确定]")) << out;
    EXPECT_TRUE(contains(out, "取消报名成功")) << out;
    EXPECT_TRUE(contains(out, "training.signup -> 200 10000")) << out;
    EXPECT_TRUE(contains(out, "training.signcancle -> 200 10000")) << out;
    EXPECT_TRUE(contains(out, "kib.user.committrainuserinfo -> 200 10000")) << out;
}

}  // namespace
}  // namespace host::test
