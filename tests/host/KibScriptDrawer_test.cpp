// The class drawer's walk (tests/host/scripts/drawer.kib) as a person repeats it with
// `./dev run`: a scanned class code opens the forum with the menu sliding in, an entry and back
// to the forum, "下次直接进入" ticked so the next scan keeps the menu closed, then the class
// home's album and one of its pictures full screen.
#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

TEST_F(KibScriptTest, TheDrawerWalkOpensTheForumTheMenuAndTheAlbum) {
    const auto run = walk("drawer");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The scan opens the forum with the menu in; an entry titles the container.
    const auto firstScan = out.find("> scan kib-class?trainId=c1001");
    ASSERT_NE(firstScan, std::string::npos) << out;
    EXPECT_LT(out.find("[drawer right]", firstScan), out.find("> wait", firstScan)) << out;
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 同学录 |")) << out;
    EXPECT_TRUE(contains(out, "[下次直接进入] (selected)")) << out;
    // The next scan keeps the menu closed.
    const auto secondScan = out.find("> scan kib-class?trainId=c1001", firstScan + 1);
    ASSERT_NE(secondScan, std::string::npos) << out;
    const auto closed = out.find("[drawer closed]", secondScan);
    EXPECT_NE(closed, std::string::npos) << out;
    EXPECT_LT(closed, out.find("> wait", secondScan)) << out;
    // The album's first picture full screen, among the first page's sixteen.
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 相册 | \nrow 0:0\n")) << out;
    EXPECT_TRUE(contains(out, "[nav] ‹ 相册 | 1 / 16 |")) << out;
    // The older list marks the classes not open yet and opens an open one in the drawer.
    EXPECT_TRUE(contains(out,
                         "[nav] [image:btn_back_normal] | 我的培训班 | \nrow 0:0\n"
                         "  \"新任干部培训班\"\n  image default_photo_class\nrow 0:1\n"
                         "  image class_icon_audit\n"))
        << out;
    EXPECT_TRUE(contains(out,
                         "selected 新任干部培训班\n[status] active\n"
                         "[nav] [image:btn_back_normal] | 新任干部培训班 | "
                         "[image:btn_popup_normal]\n[drawer closed]\n"))
        << out;
}

}  // namespace
}  // namespace host::test
