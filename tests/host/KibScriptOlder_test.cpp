// The older class tab's walk (tests/host/scripts/older.kib) as a person repeats it with
// `./dev run`: the tab opened by its class name shows the current class's card, its sign-in
// and enter buttons open their pages, its switch shows the enrolment page and a swipe of the
// paging area brings the card back.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheOlderTabWalkShowsTheCardItsPagesAndTheEnrolmentPage) {
    const auto run = walk("older");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The card of the demo's current class, with its contact once the detail arrived.
    const auto opened = out.find("> page WyxClassListContainerController");
    ASSERT_NE(opened, std::string::npos) << out;
    EXPECT_TRUE(contains(out, "| 培训班 | [image:nav_btn_me_normal]")) << out;
    EXPECT_NE(out.find("\"主办单位:集团公司党校\"", opened), std::string::npos) << out;
    EXPECT_NE(out.find("\"联系人:王芳\"", opened), std::string::npos) << out;
    // The trainee's sign-in page and the class home open from the card.
    EXPECT_TRUE(contains(out, "[image:btn_back_normal] | 签到 |")) << out;
    EXPECT_TRUE(contains(out, "[确认签到]")) << out;
    const auto entered = out.find("> tap 进入培训班");
    ASSERT_NE(entered, std::string::npos) << out;
    EXPECT_NE(out.find("[论坛] (红点)", entered), std::string::npos) << out;
    // The switch shows the enrolment page; the swipe brings the card back.
    const auto toggled = out.find("> tap 去报名");
    ASSERT_NE(toggled, std::string::npos) << out;
    const auto swiped = out.find("> scroll page 0", toggled);
    ASSERT_NE(swiped, std::string::npos) << out;
    const std::string enrolment = out.substr(toggled, swiped - toggled);
    EXPECT_TRUE(contains(enrolment, "[邀请码报名]")) << out;
    EXPECT_TRUE(contains(enrolment, "[扫码报名]")) << out;
    EXPECT_FALSE(contains(enrolment, "主办单位")) << out;
    EXPECT_NE(out.find("\"主办单位:集团公司党校\"", swiped), std::string::npos) << out;
}

}  // namespace
}  // namespace host::test
