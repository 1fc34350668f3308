// The message tab's walk (tests/host/scripts/messages.kib) as a person repeats it with
// `./dev run`: the message centre, my messages and a class's page with its class home, a class
// swiped away, an administrator's message read, a push while the centre shows, and a
// subscription joined from the home page's scanner.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheMessageWalkReadsDeletesAndSubscribesAsAPersonDoes) {
    const auto run = walk("messages");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The message centre: the own row, then both subscriptions with the unread articles.
    EXPECT_TRUE(contains(out,
                         "> tap 消息\nselected tab 1\n[status] active · badge 7\n"
                         "[nav]  | 消息中心 | \nrow 0:0\n  \"我的私信\"\n"))
        << out;
    EXPECT_TRUE(contains(out, "row 1:0\n  \"3\"\n  \"培训中心通知\"\n")) << out;
    EXPECT_TRUE(contains(out, "  \"安全生产之窗\"\n")) << out;
    // The class page, the oldest at the top, with the pick-up notices; opening it read three.
    EXPECT_TRUE(contains(out, "> select 开班通知\nselected 开班通知\n[status] active · badge 4\n"))
        << out;
    for (const char* notice : {"\"学员行程变更提醒\"", "\"接送站消息\"", "\"您的接送站信息已受理\"",
                               "\"培训中心（班主任）\"", "[进入培训班]"}) {
        EXPECT_TRUE(contains(out, notice)) << notice << "\n" << out;
    }
    EXPECT_TRUE(contains(out, "> tap 进入培训班\ntapped \"进入培训班\"\n")) << out;
    EXPECT_TRUE(contains(out, "\"新任干部培训班\"\n[日程]\n")) << out;
    // The class swiped away leaves only the folded rows.
    EXPECT_TRUE(
        contains(out,
                 "> swipe 新任干部培训班 delete\ntapped \"删除\"\n[status] active · badge 4\n"
                 "[nav] [image:btn_back_normal] | 我的私信 | \nrow 0:0\n  \"收到的回复\"\n"))
        << out;
    // The administrator's message: one acknowledgement, the badge down by one.
    EXPECT_TRUE(contains(out,
                         "> demo calls\n9 upns.timeline.ackbydevicetype -> 200 10000\n"
                         "  payload [\"10001\",\"m7301\",2]\n[status] active · badge 3\n"
                         "[nav] [image:btn_back_normal] | 张三 | \n"))
        << out;
    // Back on the centre the next poll's messages count; a push polls again.
    EXPECT_TRUE(contains(out, "[tabs] 首页 | 消息*(8) | 我的\n")) << out;
    EXPECT_TRUE(contains(out,
                         "> push {\"aps\": {\"alert\": \"新消息\"}}\nthe push arrived\n"
                         "[status] active · badge 9\n"))
        << out;
    // Joined from the scanner; back from the content page lands on the home page.
    EXPECT_TRUE(contains(out, "\"党建学习园地\"\n\"创建人：陈静\"\n")) << out;
    EXPECT_TRUE(contains(out, "> tap +订阅\ntapped \"+订阅\"\n")) << out;
    EXPECT_TRUE(contains(out, "[查看历史消息]\n")) << out;
    EXPECT_TRUE(contains(out,
                         "> back\ntapped a view\n[status] active · badge 9\n"
                         "[nav] [image:help.png] | 岚桥学苑 | [image:Scan code]\n"))
        << out;
}

}  // namespace
}  // namespace host::test
