// The class boards' walk (tests/host/scripts/boards.kib) as a person repeats it with
// `./dev run`: the forum opened by a class code from the home page's scan button, a photo from
// the bar and a full topic posted on it, a topic with a typed and a held voice reply, praise
// once, and a circle topic with a title, photos and a voice clip through the circle's pencil tab.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

// The screen a command left (its first or its last time), up to the next command.
std::string screenOf(const std::string& out, const std::string& command, bool last = false) {
    const auto at = last ? out.rfind("> " + command + "\n") : out.find("> " + command + "\n");
    if (at == std::string::npos) return "";
    const auto next = out.find("\n> ", at + 1);
    return out.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

TEST_F(KibScriptTest, TheBoardsWalkPostsRepliesPraisesAndPostsInTheCircle) {
    allowSlowAccountAnswers();
    const auto run = walk("boards");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The class code opens the forum in the class drawer, authors shown with their role.
    const auto forum = screenOf(out, "tap 进入培训班");
    EXPECT_TRUE(contains(forum, "[drawer closed]")) << forum;
    EXPECT_TRUE(contains(
        forum, "\"陈晓（学员）\"\n  \"12-15 02:53\"\n  \"请问结业论文的字数要求是多少？\""))
        << forum;
    EXPECT_TRUE(contains(forum, "[发布新话题]")) << forum;
    // The bar's camera takes its tap: the sheet, the camera, the photo in the posting page.
    EXPECT_TRUE(contains(screenOf(out, "tap image:input_camera2_normal"),
                         "[sheet]  [拍照] [从手机相册选择] [取消]"))
        << out;
    EXPECT_TRUE(
        contains(screenOf(out, "photo tests/host/scripts/photos/blackboard.jpg"), "image 320x240"))
        << out;
    // The full topic's text with its emoji code, then both posts on top of the forum, the
    // newest first.
    EXPECT_TRUE(contains(screenOf(out, "tap image:emoji_001"), "{今天的案例讨论很精彩/微笑}"))
        << out;
    const auto scrolled = out.find("> scroll down\n");
    const auto waited = out.rfind("> wait 2\n", scrolled);
    const auto posted = scrolled == std::string::npos || waited == std::string::npos
                            ? std::string()
                            : out.substr(waited, scrolled - waited);
    const auto text = posted.find("\"今天的案例讨论很精彩\"");
    const auto second = posted.find(
        "row 0:1\n  image list_bg\n  image default_photo_man\n"
        "  \"陈晓（学员）\"");
    const auto old = posted.find(
        "row 0:2\n  image list_bg\n  image default_photo_man\n"
        "  \"张华\"");
    EXPECT_TRUE(posted.find("row 0:0\n") < text && text < second && second < old &&
                old != std::string::npos)
        << posted;
    // The topic's detail; the typed reply and the held voice reply are sent.
    EXPECT_TRUE(contains(screenOf(out, "select 0:3"), "| 详情 |")) << out;
    EXPECT_TRUE(
        contains(screenOf(out, "type 论文字数要求是八千字\\n"), "[overlay success] 回复成功"))
        << out;
    EXPECT_TRUE(contains(screenOf(out, "tap image:input_voice_normal"), "[按住说话]")) << out;
    EXPECT_TRUE(contains(screenOf(out, "hold 按住说话 3"), "[overlay success] 回复成功")) << out;
    // Praise once; the second tap is told.
    EXPECT_TRUE(contains(screenOf(out, "tap 赞(2)"), "[overlay success] 赞成功")) << out;
    EXPECT_TRUE(contains(screenOf(out, "tap 已赞(2)"), "[overlay error] 您已赞过")) << out;
    // The circle: the pencil tab's forum choice, the posting page with a title, two photos and
    // the clip, and the circle home listing the topic.
    EXPECT_TRUE(contains(screenOf(out, "tap image:tabbarcontroller_icon_pencil"), "| 发布到 |"))
        << out;
    const auto filled = screenOf(out, "hold image:publish_btn_voice_normal 3");
    EXPECT_TRUE(contains(filled,
                         "<结业论文开题心得>\nimage list_bg\n{开题报告写完了，和大家分享几点体会}\n"
                         "image 320x240\nimage 160x120\n\"语音\""))
        << filled;
    const auto home = screenOf(out, "scroll down", true);
    EXPECT_TRUE(contains(home, "\"论坛\"\nrow 4:0\n  image rev_default_man\n  \"陈晓\"")) << home;
    EXPECT_TRUE(contains(home, "\"结业论文开题心得\"\n  \"开题报告写完了，和大家分享几点体会\""))
        << home;
    const auto calls = fromCommand(out, "demo calls");
    EXPECT_TRUE(contains(calls, "kib.topic.review -> 200 10000")) << calls;
    EXPECT_TRUE(contains(calls, "\"attachmentType\":\"audio\"")) << calls;
    EXPECT_TRUE(contains(calls, "kib.topic.vote -> 200 10000")) << calls;
    EXPECT_TRUE(contains(calls, "\"content\":\"今天的案例讨论很精彩/微笑\"")) << calls;
    EXPECT_TRUE(contains(calls, "kib.v2.topic.post -> 200 10000")) << calls;
    EXPECT_TRUE(contains(calls, "\"topicTitle\":\"结业论文开题心得\"")) << calls;
}

}  // namespace
}  // namespace host::test
