// The subscription articles' walk (tests/host/scripts/articles.kib) as a person repeats it with
// `./dev run`: an account's content page with its menu bar, an article from a sub-menu item
// collected, praised, commented on and shared, its attachment downloaded, and the history; then
// the topics pushed to a class circle, from my messages, and one praised.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheArticleWalkReadsPraisesCommentsAndDownloadsAsAPersonDoes) {
    const auto run = walk("articles");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The three newest articles above the menu bar, then the welcome row on the pull.
    EXPECT_TRUE(contains(out, "[选课指南]\n[更多]\nimage triangle\n")) << out;
    EXPECT_TRUE(contains(out, "> scroll refresh\nreleased\n")) << out;
    EXPECT_TRUE(contains(out,
                         "row 0:0\n  [查看历史消息]\nrow 0:1\n  \"12-14 16:26\"\n"
                         "  \"图书馆开放时间调整\"\n"))
        << out;
    // The sub-menu's article, built from the template.
    EXPECT_TRUE(contains(out, "> tap 培训计划\ntapped \"培训计划\"\n")) << out;
    EXPECT_TRUE(contains(out, "阅读 356\n[赞]\n12\n")) << out;
    EXPECT_TRUE(contains(out, "[收藏] (selected)\n[overlay success] 收藏成功\n")) << out;
    EXPECT_TRUE(contains(out, "> tap 赞\ntapped 赞\n")) << out;
    EXPECT_TRUE(contains(out, "[赞]\n13\n")) << out;
    EXPECT_TRUE(contains(out, "[ 3]\n")) << out;
    EXPECT_TRUE(contains(out, "[overlay success] 评论成功\n")) << out;
    EXPECT_TRUE(contains(out, "  \"刚刚\"\n  \"3楼\"\n  \"计划很实用\"\n")) << out;
    // No messenger installed: the install alert; then the download and its downloaded state.
    EXPECT_TRUE(
        contains(out, "[alert] 你的设备目前没有安装微信: 是否前往App Sotre下载 [取消] [前往]"))
        << out;
    EXPECT_TRUE(contains(out, "\"plan.pdf\"\n")) << out;
    EXPECT_TRUE(contains(out, "[overlay success] 已下载\n")) << out;
    EXPECT_TRUE(contains(out, "[overlay info] 请到[我的->我的下载]中查看\n")) << out;
    // The account's history from the welcome row, each row with its social bar.
    EXPECT_TRUE(contains(out, "> tap 查看历史消息\ntapped \"查看历史消息\"\n")) << out;
    EXPECT_TRUE(contains(out, "  \"2027年度培训计划发布。\"\n  [ 0]\n  [ 0]\n  [ 0]\n")) << out;
    // The class's pushed topics, fetched on its first opening: the ordinary one as a circle row,
    // the featured one as a card; the row's praise counts once it is answered.
    EXPECT_TRUE(contains(out, "> select 安全生产专题培训班\nselected 安全生产专题培训班\n")) << out;
    EXPECT_TRUE(contains(out, "| 安全生产专题培训班 | \n")) << out;
    EXPECT_TRUE(contains(out, "  image mine_icon_perfect\n  \"危险化学品储存的十条要点\"\n"))
        << out;
    EXPECT_TRUE(contains(out,
                         "  \"应急演练经验\"\n  \"大家分享一下本单位的应急演练经验\"\n"
                         "  [ 1] (selected)\n"))
        << out;
    EXPECT_TRUE(contains(out, "[overlay success] 点赞成功\n")) << out;
}

}  // namespace
}  // namespace host::test
