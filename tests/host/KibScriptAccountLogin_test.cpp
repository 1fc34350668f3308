// Runs the kib binary on the walk that signs in through the account module's pages.

#include <string>

#include "platform/foundation/ProgramTree.h"
#include "tests/host/support/KibScriptFixture.h"

namespace {

using namespace host::test;

// Three sign-ins share one run, and the restart, logout and tap echoes divide it into four slices.
// They must appear in that order for the lengths below to be right.
TEST_F(KibScriptTest, TheModulesPagesSignInByPasswordThenByRefreshThenWithTheSim) {
    const auto run = walk("account-login");
    EXPECT_EQ(run.status, 0) << run.output;
    const auto& out = run.output;
    const auto restart = out.find("> restart");
    const auto logout = out.find("> logout");
    const auto tap = out.find("> tap 本机号码一键登录");
    ASSERT_NE(restart, std::string::npos) << out;
    ASSERT_NE(logout, std::string::npos) << out;
    ASSERT_NE(tap, std::string::npos) << out;
    const auto first = out.substr(0, restart);
    EXPECT_TRUE(contains(first, "[web] 账号登录")) << "the module's account page\n" << out;
    EXPECT_TRUE(contains(first, "首页")) << "home after the registration page\n" << out;
    // The absence of the account page means something only together with the home page check after
    // it: an app that stopped at start-up would pass the first alone.
    const auto again = out.substr(restart, logout - restart);
    EXPECT_FALSE(contains(again, "[web] 账号登录")) << "the refresh needs no page\n" << out;
    EXPECT_TRUE(contains(again, "首页")) << out;
    // Ends before the tap, so the masked number must be on screen before the sign-in is confirmed.
    const auto cellular = out.substr(logout, tap - logout);
    EXPECT_TRUE(contains(cellular, "[web] 本机号码登录")) << out;
    EXPECT_TRUE(contains(cellular, "138****0001")) << out;
    // Runs to the end, covering both the home page and the later mentions of the network sign-in.
    const auto last = out.substr(tap);
    EXPECT_TRUE(contains(last, "首页")) << out;
    EXPECT_TRUE(contains(last, "/api/page/networkAuth.do")) << out;
    EXPECT_TRUE(contains(last, "fun networkAuth.do")) << out;
    EXPECT_FALSE(contains(out, "rt-zhangwei-3f9c0d")) << "no token is shown";
}

}  // namespace
