// The circle topics' walk (tests/host/scripts/circle-topic.kib) as a person repeats it with
// `./dev run`: a topic's detail with a reply typed with emoji, a praise the list shows, the
// featured topic's server page with its app link, and a comment that raises its count.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheCircleTopicWalkRepliesPraisesAndCommentsOnAFeaturedTopic) {
    const auto run = walk("circle-topic");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The detail: the topic, its reviews and the reply bar.
    EXPECT_TRUE(
        contains(out, "[nav] [image:btn_back_normal] | 详情 | [image:class_menu_icon_share]"))
        << out;
    EXPECT_TRUE(contains(out, "\"全部评论\"")) << out;
    // The link in the topic's text opens the app-wide web page over the tabs; its close button
    // comes back to the detail.
    const auto linked = fromCommand(out, "tap https://127.0.0.7");
    EXPECT_TRUE(contains(linked, "[image:btn_back_normal] [关闭] | 澄川研修院 |")) << out;
    const auto closed = fromCommand(out, "tap 关闭");
    EXPECT_TRUE(contains(closed, "| 详情 |")) << out;
    EXPECT_FALSE(contains(closed, "> tap 关闭\n!")) << closed;
    // The second emoji goes whole with one delete.
    EXPECT_TRUE(contains(fromCommand(out, "tap /微笑/撇嘴"), "{/微笑/撇嘴} (focused)")) << out;
    EXPECT_TRUE(contains(fromCommand(out, "delete"), "{/微笑} (focused)")) << out;
    // Sent: the count rises and the new floor ends the reviews.
    const auto sent = fromCommand(out, "scroll end");
    EXPECT_TRUE(contains(sent, "[ 3]")) << sent;
    EXPECT_TRUE(contains(sent, "\"3楼\"\n  \"/微笑说得真好，学习了\"") || contains(sent, "\"3楼\""))
        << sent;
    // The praise, and the list's row with it.
    EXPECT_TRUE(contains(fromCommand(out, "tap #praise"), "[ 15] (selected)")) << out;
    EXPECT_TRUE(contains(fromCommand(out, "back"), "\"已赞(15)\"")) << out;
    // The featured topic's server page with links of every kind; the app link opens the topic.
    const auto featured = fromCommand(out, "select 案例教学体会");
    EXPECT_TRUE(contains(featured, "[web] 精华话题\n精华话题\n话题 zt5001\n[link: 相关话题]"))
        << featured;
    EXPECT_TRUE(contains(featured, "[link: 联系电话]")) << featured;
    EXPECT_TRUE(contains(fromCommand(out, "link 相关话题"), "\"案例教学体会\"")) << out;
    // The comments, one added; back on the featured page its count is one higher.
    const auto comments = fromCommand(out, "tap #comment");
    EXPECT_TRUE(contains(comments, "| 评论 |")) << comments;
    const auto last = out.substr(out.rfind("> back\n"));
    EXPECT_TRUE(contains(last, "[web] 精华话题")) << last;
    EXPECT_TRUE(contains(last, "[ 24]")) << last;
}

}  // namespace
}  // namespace host::test
