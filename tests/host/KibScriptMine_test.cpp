// The mine tab's walk (tests/host/scripts/mine.kib) as a person repeats it with `./dev run`:
// the head row and the QR row, one of two class materials downloaded first deleted from the
// downloads, the collected
// articles beside the collected topics, the user's topics, the collections' page by name, the
// points page to its end, the release notes from the version's double tap, and the logout confirmed
// back to the login page.
#include "tests/host/support/KibScriptFixture.h"

#include <filesystem>
#include <fstream>

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheMineWalkShowsTheUserOpensThePointsAndReleaseNotesAndSignsOut) {
    const auto documents = dir / "data" / "Documents" / "10001" / "document";
    const auto run = walk("mine");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The demo's record of the user in the head row, the QR code below it.
    EXPECT_TRUE(contains(out,
                         "> tap 我的\nselected tab 2\n[status] active\n[nav]  | 我的 | \n"
                         "row 0:0\n  image middle_1.jpg\n  \"陈晓\"\n  \"省电力公司\"\n"
                         "row 0:1\n  image 300x300\n"))
        << out;
    // The user's published topics, by the demo's one record of the user.
    EXPECT_TRUE(
        contains(out,
                 "> select 话题\nselected 话题\n[status] active\n"
                 "[nav] [image:btn_back_normal] | 我的话题 | \nrow 0:0\n  image rev_default_man\n"
                 "  \"陈晓\"\n"))
        << out;
    EXPECT_TRUE(contains(out, "  \"现场教学：第2篇\"\n")) << out;
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 我的收藏 | \n")) << out;
    // The two downloaded materials, one chosen and deleted from the device.
    EXPECT_TRUE(contains(out,
                         "[nav] [image:btn_back_normal] | 我的下载 | [全选]\nrow 0:0\n  "
                         "\"教材第1讲 课程讲义.pdf\"\n"))
        << out;
    EXPECT_TRUE(contains(out,
                         "  [image:docList_btn_select_press] (selected)\n  \"588.00 B\"\n"
                         "[取消]\n[删除1/2]\n"))
        << out;
    EXPECT_TRUE(contains(out, "> tap 删除1/2\ntapped \"删除\"\n")) << out;
    EXPECT_FALSE(fs::exists(documents / "doc-0602_|_|_教材第1讲 参考阅读.docx"));
    EXPECT_TRUE(fs::exists(documents / "doc-0601_|_|_教材第1讲 课程讲义.pdf"));
    // The collections: the collected articles beside the collected topics.
    EXPECT_TRUE(contains(out, "> tap 消息\ntapped \"消息\"\n")) << out;
    EXPECT_TRUE(contains(
        out,
        "> tap 消息\ntapped \"消息\"\n[status] active\n"
        "[nav] [image:btn_back_normal] | 我的收藏 | \nrow 0:0\n  \"2027年度培训计划发布\"\n"))
        << out;
    // The points, twenty a page, then the last ones and the end.
    EXPECT_TRUE(contains(out,
                         "[nav] [image:btn_back_normal] | 我的积分 | \nrow 0:0\n"
                         "  \"培训班\"\n  image 140x66\n  \"每日签到    2分\"\n"))
        << out;
    EXPECT_TRUE(contains(out, "  \"参加结业考试    10分\"\n\"已经全部加载完毕\"\n")) << out;
    // The version's double tap: the release notes with their fixed texts.
    EXPECT_TRUE(contains(out, "> doubletap 学苑v2.1.0\n")) << out;
    EXPECT_TRUE(contains(out, "{4.2.4(Aug 24, 2017) /    1.培训班学习进度保存接口更换 /")) << out;
    EXPECT_TRUE(contains(out, "\"描述文件到期时间:Aug 22, 2018 / 推送证书到期时间:Sep 23, 2018"))
        << out;
    // The logout asks first; confirmed, the login page comes back.
    EXPECT_TRUE(contains(out, "[alert] 确定退出当前账号吗? [取消] [确定]\n")) << out;
    EXPECT_TRUE(contains(out, "> alert 确定\nanswered 确定\n[status] active\n[web] 统一身份认证\n"))
        << out;
}

}  // namespace
}  // namespace host::test
