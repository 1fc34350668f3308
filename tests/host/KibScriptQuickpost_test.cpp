// The filtered topics and quick post walk (tests/host/scripts/quickpost.kib) as a person
// repeats it with `./dev run` on the demo's album: the filter menu's list, a camera photo and
// nine album photos to the creation page, a voice clip too short (and said so) and one posted.
#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/host/support/KibScriptFixture.h"

namespace host::test {
namespace {

class KibScriptQuickpostTest : public KibScriptTest {
  protected:
    // The posting page's grid: one "image WxH" line a photo.
    static long photosShown(const std::string& screen) {
        static const std::regex photo("\nimage [0-9]+x[0-9]+(?=\n)");
        return std::distance(std::sregex_iterator(screen.begin(), screen.end(), photo),
                             std::sregex_iterator());
    }
};

TEST_F(KibScriptQuickpostTest, TheWalkFiltersPostsPhotosToTheCreationPageAndPostsAClip) {
    const auto run = walk("quickpost");
    EXPECT_EQ(run.status, 0) << run.output;
    const std::string& out = run.output;
    // The menu in the drawer, its order switched, and the filtered list.
    EXPECT_TRUE(contains(out, "segments 按赞数 | 按收藏数*")) << out;
    EXPECT_TRUE(contains(out, "[nav] [image:btn_back_normal] | 筛选话题 |")) << out;
    // The camera's photo, saved to the album, then nine album photos on the creation page.
    const auto camera = out.find("> photo ");
    ASSERT_NE(camera, std::string::npos) << out;
    const auto cameraScreen = out.substr(camera, out.find("> wait", camera) - camera);
    EXPECT_TRUE(contains(cameraScreen, "| 发布话题 |")) << out;
    EXPECT_TRUE(contains(cameraScreen, "发布到《新任干部培训班》")) << out;
    EXPECT_EQ(photosShown(cameraScreen), 1) << cameraScreen;
    EXPECT_TRUE(contains(out, "image IMG_0002.png")) << out;
    const auto album = out.find("> tap 完成9/9");
    ASSERT_NE(album, std::string::npos) << out;
    const auto albumScreen = out.substr(album, out.find("> wait", album) - album);
    EXPECT_EQ(photosShown(albumScreen), 9) << albumScreen;
    // Half a second is too short: the overlay says so as it fades.
    const auto tooShort = out.find("> hold 按住说话 0.5");
    ASSERT_NE(tooShort, std::string::npos) << out;
    const auto shortScreen = out.substr(tooShort, out.find("> wait", tooShort) - tooShort);
    EXPECT_TRUE(contains(shortScreen, "\"时间太短\"")) << shortScreen;
    // The clip held three seconds tops the list, and the demo took its post.
    const auto held = out.find("> hold 按住说话 3");
    ASSERT_NE(held, std::string::npos) << out;
    const auto after = out.substr(held);
    EXPECT_TRUE(contains(after, "\"语音\"")) << after;
    EXPECT_TRUE(contains(after, "长度：3")) << after;
    const auto calls = out.find("> demo calls");
    ASSERT_NE(calls, std::string::npos) << out;
    EXPECT_TRUE(contains(out.substr(calls), "kib.v2.topic.post -> 200 10000")) << out;
    EXPECT_TRUE(contains(out.substr(calls), "\"attachmentType\":\"audio\"")) << out;
}

}  // namespace
}  // namespace host::test
