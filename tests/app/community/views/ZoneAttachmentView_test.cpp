#include "app/community/views/ZoneAttachmentView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../pages/CommunityPageFixture.h"
#include "app/community/pages/ZoneCommonTopicViewController.h"
#include "app/composer/model/KibAttachment.h"
#include "app/session/files/KibFileManager.h"
#include "demo/resource/ResourceProxySite.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/media/MoviePlayerViewController.h"

namespace community::test {
namespace {

class ZoneAttachmentPlayTest : public CommunityPageFixture {
  protected:
    std::shared_ptr<KibAttachment> clip() {
        auto made = std::make_shared<KibAttachment>();
        made->setAttachmentType("audio");
        made->setDesc("15000");
        made->setClickCount("3");
        made->setResourceId("voice.mp3");
        made->setFileName("voice.mp3");
        made->setAttachmentUrl(demo().resourceProxy().downloadUrl("voice.mp3"));
        return made;
    }
    std::shared_ptr<ZoneAttachmentView> row(std::shared_ptr<KibAttachment> attachment) {
        auto page = show(platform::make<platform::ViewController>());
        auto made = platform::make<ZoneAttachmentView>(platform::Rect{10, 100, 300, 55});
        page->view()->addSubview(made);
        made->setAttachment(std::move(attachment), 0, nullptr);
        return made;
    }
    std::size_t reports() { return sent("kib.v2.topic.attclick").size(); }
};

TEST_F(ZoneAttachmentPlayTest, AStoredClipsPlayIsReportedOnceAndADownloadedOneIsNot) {
    // Stored: the play raises the count and sends one report.
    const auto folder = *KibFileManager::sharedInstence()->audioPath();
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(platform::ProgramTree::path("/demo/data/files/voice.mp3"),
                               folder + "/voice.mp3");
    auto stored = row(clip());
    ASSERT_TRUE(driver.tapView(stored));
    EXPECT_EQ(stored->iconImgView()->image()->name(), ZoneAttachmentView::kVoicePlayingImage);
    advance(20);
    EXPECT_EQ(stored->attachment()->clickCount(), "4");
    EXPECT_EQ(reports(), 1u);
    EXPECT_EQ(stored->detailLabel()->text(), "长度：15\"    播放次数：4");

    // A second tap while it plays stops it, and the stop counts as an end.
    ASSERT_TRUE(driver.tapView(stored));
    advance(1);
    ASSERT_TRUE(driver.tapView(stored));
    advance(1);
    EXPECT_EQ(stored->attachment()->clickCount(), "5");
    EXPECT_EQ(stored->iconImgView()->image()->name(), ZoneAttachmentView::kVoiceImage);

    // Downloaded for its play: the count rises, the row reports nothing beyond the download.
    std::filesystem::remove(folder + "/voice.mp3");
    auto downloaded = row(clip());
    ASSERT_TRUE(driver.tapView(downloaded));
    advance(1);
    const auto afterDownload = reports();
    advance(20);
    EXPECT_EQ(downloaded->attachment()->clickCount(), "4");
    EXPECT_EQ(reports(), afterDownload);
    EXPECT_FALSE(downloaded->isAudioNewDownload());
}

// A clip whose count the server left out (absent or null) reads as played 0 times.
TEST_F(ZoneAttachmentPlayTest, AClipWithoutItsCountShowsZeroPlays) {
    for (const nlohmann::json& count : {nlohmann::json(), nlohmann::json(""), nlohmann::json(7)}) {
        auto attachment = clip();
        attachment->setClickCount(count);
        const auto shown = row(attachment);
        const std::string plays = count.is_number() ? "7" : "0";
        EXPECT_EQ(shown->detailLabel()->text(), "长度：15\"    播放次数：" + plays) << count;
    }
}

TEST_F(ZoneAttachmentPlayTest, AVideoPlaysWithItsAddressOrSaysItIsStillConverting) {
    auto list = show(platform::make<ZoneCommonTopicViewController>());
    // zt5002 holds v9001, zt5005 the converting v9002.
    list->topicCellClickedAttachmentAtIndex(0, platform::IndexPath::indexPathForRow(4, 0));
    advance();
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(overlays().back(), "正在转码中，请稍后播放 1.5s");
    // A failed look-up shows nothing.
    gateway().answers().set("resource.info.getbyid", demo::ServiceAnswer::failure(10001, "失败"));
    const auto shown = overlays().size();
    list->topicCellClickedAttachmentAtIndex(0, platform::IndexPath::indexPathForRow(1, 0));
    advance();
    EXPECT_EQ(overlays().size(), shown);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    gateway().answers().remove("resource.info.getbyid");
    list->topicCellClickedAttachmentAtIndex(0, platform::IndexPath::indexPathForRow(1, 0));
    advance();
    auto presented = nav->presentedViewController();
    ASSERT_NE(presented, nullptr);
    EXPECT_NE(dynamic_cast<platform::MoviePlayerViewController*>(presented.get()), nullptr);
}

}  // namespace
}  // namespace community::test
