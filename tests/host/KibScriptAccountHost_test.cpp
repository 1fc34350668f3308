// Runs the kib binary on the walk that calls the account module's public operations as a host.

#include <string>

#include "platform/foundation/ProgramTree.h"
#include "tests/host/support/KibScriptFixture.h"

namespace {

using namespace host::test;

// One transcript is cut at the echoed commands, so each expectation is held against the output of
// its own step and a match elsewhere cannot satisfy it.
TEST_F(KibScriptTest, TheModulesHostOperationsMyPageQrAndDeviceSettings) {
    allowSlowAccountAnswers();
    const auto run = walk("account-host");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto& out = run.output;
    const auto myPage = out.find("> tovra mypage @zhangwei");
    const auto signOut = out.find("> tap 退出登录");
    const auto qr = out.find("> tovra qr demo-uuid @zhangwei");
    const auto confirm = out.find("> tap 确认登录");
    const auto mini = out.find("> tovra mini");
    const auto outside = out.find("> tap @10,10");
    const auto devices = out.find("> tovra devices @zhangwei");
    // Each position is checked before any slicing, because substr throws when its start is npos.
    ASSERT_NE(mini, std::string::npos) << out;
    ASSERT_NE(outside, std::string::npos) << out;
    ASSERT_NE(myPage, std::string::npos) << out;
    ASSERT_NE(signOut, std::string::npos) << out;
    ASSERT_NE(qr, std::string::npos) << out;
    ASSERT_NE(confirm, std::string::npos) << out;
    ASSERT_NE(devices, std::string::npos) << out;
    // The length is the distance between two echoes: starts at 100 and 180 would give 80
    // characters, including the first echo but not the second. This needs the walk to run its
    // commands in the order of these slices, as the unsigned subtraction would wrap otherwise.
    const auto page = out.substr(myPage, signOut - myPage);
    EXPECT_TRUE(contains(page, "账号 138****0001")) << "the demo account on the my page\n" << out;
    const auto ended = out.substr(signOut, qr - signOut);
    EXPECT_TRUE(contains(ended, "[tovra] mypage: failure -7001 我的页面用户点击了退出登录")) << out;
    EXPECT_TRUE(contains(ended, "首页")) << "the app keeps its sign-on\n" << out;
    const auto question = out.substr(qr, confirm - qr);
    // The echoed command also holds demo-uuid, so the label before it is what shows that the page
    // was drawn.
    EXPECT_TRUE(contains(question, "二维码 demo-uuid")) << out;
    const auto confirmed = out.substr(confirm, mini - confirm);
    EXPECT_TRUE(contains(confirmed, "[tovra] qr: success: msg=已确认登录 result=0")) << out;
    EXPECT_FALSE(contains(confirmed, "二维码 demo-uuid")) << "the page has gone\n" << out;
    const auto box = out.substr(mini, outside - mini);
    EXPECT_TRUE(contains(box, "登录帮助")) << "the mini account form\n" << out;
    const auto cancelled = out.substr(outside, devices - outside);
    EXPECT_TRUE(contains(cancelled, "[tovra] mini: failure -899404 用户取消登录")) << out;
    // With no length given, this slice runs to the end of the transcript and so also takes in
    // whatever is printed after the devices command.
    const auto last = out.substr(devices);
    EXPECT_TRUE(
        contains(last, "[tovra] devices: success: devices msg=success result=0 status=TRUE"))
        << out;
    EXPECT_TRUE(contains(last, "[tovra] qq token: success: accessToken msg=success result=0"))
        << out;
    EXPECT_TRUE(contains(last, "/api/clientSuit/setUserSwitchStatus.do tag \"10\"")) << out;
    // Searches the whole transcript, so a token printed in any step fails the test.
    EXPECT_FALSE(contains(out, "rt-zhangwei-3f9c0d")) << "no token is shown";
}

}  // namespace
