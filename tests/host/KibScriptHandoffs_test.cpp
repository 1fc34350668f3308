// Runs the kib binary on the hand-offs walk: a passport that signs its user in, and a refused
// password that no later start posts.

#include <fstream>
#include <iterator>
#include <string>

#include "platform/foundation/ProgramTree.h"
#include "tests/host/support/KibScriptFixture.h"

namespace {

using namespace host::test;

std::string pastMark(const std::string& out, const std::string& mark) {
    const auto at = out.find(mark);
    return at == std::string::npos ? std::string() : out.substr(at + mark.size());
}

TEST_F(KibScriptTest, APassportSignsItsUserInAndARefusedPasswordIsNeverPostedAgain) {
    const auto run = script(platform::ProgramTree::path("/tests/host/scripts/handoffs.kib"));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The question, then the sign-on service's form filled and sent for lina: her registration
    // page, then her own shell.
    EXPECT_TRUE(contains(out, "[alert] 是否退出当前账号并登录新账号？ [取消] [确定]\n")) << out;
    EXPECT_TRUE(contains(out, "> alert 确定\nanswered 确定\n[status] active\n[web] 完善资料\n"))
        << out;
    EXPECT_TRUE(contains(pastMark(out, "> alert 确定"), "lina，欢迎回来\n")) << out;
    EXPECT_TRUE(contains(pastMark(out, "> alert 确定"), "[tabs] 首页* | 消息 | 我的\n")) << out;
    // The wrong password is refused on the page; the next start shows the form with the name
    // alone and posts nothing.
    const std::string refused = pastMark(out, "> fill pwd wrong");
    EXPECT_TRUE(contains(refused,
                         "> submit\nsubmitted the form\n[status] active\n"
                         "[web] 统一身份认证\n统一身份认证\n用户名或密码错误\n"))
        << out;
    const std::string restarted = pastMark(out, "> restart\n");
    EXPECT_EQ(restarted.rfind("the app started again\n[status] active\n[web] 统一身份认证\n"
                              "统一身份认证\n用户名\n<username: lina>\n密码\n<password: >\n",
                              0),
              0u)
        << out;
    EXPECT_FALSE(contains(restarted, "用户名或密码错误")) << out;
    EXPECT_FALSE(contains(restarted, "欢迎回来")) << out;
    // Nothing of the wrong password is kept anywhere in the sandbox.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir / "data")) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        EXPECT_FALSE(contains(text, "77726f6e67")) << entry.path();  // "wrong", hex-encoded
        EXPECT_FALSE(contains(text, "\"wrong\"")) << entry.path();
    }
}

}  // namespace
