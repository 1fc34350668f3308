// The profile walk (tests/host/scripts/profile.kib) as a person repeats it with `./dev run`: the
// older mine page's own card and its editor, a new company and avatar, the password changed and
// signed in with, the mobile number bound through the demo operator's code, the real-name
// status, and the enrolment's text editor. Afterwards no password, token, code or sign stands in
// a log line or the user-defaults store, and no phone number in a log line.
#include <fstream>
#include <sstream>

#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(KibScriptTest, TheWalkEditsTheCardChangesThePasswordAndTheMobileAndLeavesNoSecret) {
    const auto log = dir / "kib.log";
    const auto run = walk("profile", log);
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The older mine page opened by name, its card row leading to the own, editable card.
    EXPECT_TRUE(contains(out, "> page KibMineViewController\npushed KibMineViewController\n"))
        << out;
    EXPECT_TRUE(contains(out,
                         "[nav] [image:btn_back_normal] | 个人名片 | [编辑]\nimage "
                         "middle_1.jpg\n\"陈晓\"\n\"市供电公司  \"\n\"省电力公司\"\n"
                         "\"13800001001\"\n"))
        << out;
    // The company changed in its field editor, saved, and shown on the card.
    EXPECT_TRUE(contains(out, "| 修改公司名称 | [保存]\n{国网培训中心} (focused)\n")) << out;
    EXPECT_TRUE(contains(out, "  \"公司名称\"\n  \"国网培训中心\"\n")) << out;
    EXPECT_TRUE(contains(out, "[overlay success] 修改成功")) << out;
    // The avatar from the camera.
    EXPECT_TRUE(contains(out, "[sheet] 修改头像 [拍照] [从相册中选取] [取消]\n")) << out;
    EXPECT_TRUE(contains(out, "> alert 拍照\nanswered 拍照\n[status] active\n[nav]  | 相机 |"))
        << out;
    EXPECT_TRUE(contains(out, "picked tests/host/fixtures/avatar-640x480.jpg\n")) << out;
    // The password in secure fields, then signed in with after the logout.
    EXPECT_TRUE(contains(out, "| 修改密码 | [保存]\n<***********>\n<**********> (focused)\n"))
        << out;
    EXPECT_TRUE(contains(out, "> fill pwd New-pass-2\n")) << out;
    EXPECT_TRUE(contains(out, "zhangwei，欢迎回来")) << out;
    // The SMS code asked for, counted down, read from the demo operator and confirmed.
    EXPECT_TRUE(contains(out, "\"重新发送(02:00)\"\n")) << out;
    EXPECT_TRUE(contains(out, "\"重新发送(01:50)\"\n")) << out;
    EXPECT_TRUE(contains(out, "> demo operator codes\n13900002002 246810 ")) << out;
    // The own card shows the new number; the real-name status of the demo user's account type.
    EXPECT_TRUE(contains(out, "\"国网培训中心\"\n\"13900002002\"\n")) << out;
    EXPECT_TRUE(contains(out, "| 实名认证 | \n\"账号已注册成功，可以使用基本功能。\"\n")) << out;
    // The enrolment's trainee details completed in the text editor.
    EXPECT_TRUE(contains(out, "| 修改岗位 | [完成]\n{工程师} (focused)\n")) << out;
    EXPECT_TRUE(contains(out, "  \"岗位\"\n  \"工程师\"\n")) << out;
    EXPECT_TRUE(contains(out, "  \"手机\"\n  \"13900002002\"\n")) << out;

    const std::string logged = fileText(log);
    const std::string defaults =
        fileText(dir / "data" / "Library" / "Preferences" / "UserDefaults.json");
    for (const char* secret : {"demo-pass-1", "New-pass-2", "246810"}) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret;
        EXPECT_EQ(defaults.find(secret), std::string::npos) << secret;
    }
    EXPECT_EQ(logged.find("13900002002"), std::string::npos);
    EXPECT_EQ(logged.find("access_token"), std::string::npos);
}

}  // namespace
}  // namespace host::test
