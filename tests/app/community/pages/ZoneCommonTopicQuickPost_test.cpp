// The quick-post bar under the circle topic list, driven as a person does: the camera and the
// album through the choice sheet, the text button, and a held voice clip that the demo's
// resource proxy takes and its gateway posts.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "CommunityPageFixture.h"
#include "app/community/pages/ZoneCommonTopicViewController.h"
#include "app/composer/KibVoiceInputView.h"
#include "app/composer/picker/ZelIPCAssetsController.h"
#include "app/composer/picker/ZelIPCGridItem.h"
#include "app/composer/picker/ZelImagePickerController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "demo/resource/ResourceProxySite.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/media/Asset.h"
#include "platform/media/AssetsGroup.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/MP3Decoder.h"
#include "platform/media/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace community::test {
namespace {

using platform::PhotoLibrary;

// Every test starts with the topic list on screen and its quick-post bar in hand. The helpers act
// as the user does, and creationPages() tells what the list opened as a result.
class ZoneQuickPostTest : public CommunityPageFixture {
  protected:
    void SetUp() override {
        CommunityPageFixture::SetUp();
        list = show(platform::make<ZoneCommonTopicViewController>());
        bar = list->voiceInputView();
        ASSERT_NE(bar, nullptr);
        // Showing the list may itself have made pages. Clearing the registry afterwards means
        // creationPages() counts only what the test opened.
        KibPageRegistry::shared().clearMadePages();
    }
    // The library reads its albums on a worker and hands them over on the main run loop.
    static void settleLibrary() {
        advance();
        ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(20.0));
        advance();
    }
    // Picks an entry of the choice sheet by its title, then lets the library settle, since an
    // album choice needs its groups loaded. A failed ASSERT in here ends the helper, not the
    // calling test.
    void choose(const std::string& button) {
        ASSERT_TRUE(driver.tapView(bar->cameraButton()));
        advance();
        ASSERT_TRUE(driver.answerAlert(button)) << button;
        settleLibrary();
    }
    // The creation pages opened so far, with what each was given.
    static std::vector<const KibPageRegistry::Record*> creationPages() {
        // The pointers refer to the registry's records and are no copies, so they must not be kept
        // across clearMadePages().
        std::vector<const KibPageRegistry::Record*> pages;
        for (const auto& record : KibPageRegistry::shared().madePages())
            if (record.className == ZoneCommonTopicViewController::kCreatePage)
                pages.push_back(&record);
        return pages;
    }
    // The visible page can be a child inside the picker, so the walk goes up through the parents.
    // Null means that no system picker is on screen.
    platform::ImagePickerController* systemPicker() {
        for (auto* page = driver.visiblePage(); page; page = page->parentViewController())
            if (auto* picker = dynamic_cast<platform::ImagePickerController*>(page)) return picker;
        return nullptr;
    }
    // A finger on the talk button for that long, then lifted.
    void holdTalk(double seconds) {
        // The talk button needs the bar in voice mode. The switch is tapped only when it is not
        // selected, as a further tap would turn voice mode off again.
        if (!bar->switchButton()->isSelected()) ASSERT_TRUE(driver.tapView(bar->switchButton()));
        ASSERT_TRUE(driver.touchDown(bar->voiceButton()));
        // The loop has to run while the finger is down, so that the recording gets its length.
        platform::RunLoop::main().runFor(seconds);
        ASSERT_TRUE(driver.touchUp());
    }
    // The page over the list, presented from it or from its navigation controller.
    platform::ViewController* presented() {
        // Either the list or its navigation controller can be the presenter, so both are asked.
        if (auto page = list->presentedViewController()) return page.get();
        if (auto page = nav->presentedViewController()) return page.get();
        return nullptr;
    }
    static std::string demoPhoto() {
        return platform::ProgramTree::path("/demo/data/photos/IMG_0001.png");
    }

    std::shared_ptr<ZoneCommonTopicViewController> list;
    std::shared_ptr<KibVoiceInputView> bar;
};

TEST_F(ZoneQuickPostTest, NineAlbumPhotosReachTheCreationPageAndATenthIsRefused) {
    auto saved = PhotoLibrary::shared().savedPhotos();
    // One photo more than the picker's maximum of nine. The whites run from 0 to 0.45, so no two
    // pictures are the same.
    for (int i = 0; i < 10; ++i)
        PhotoLibrary::shared().addPhoto(
            saved, platform::Image::solid(platform::Color::colorWithWhite(i / 20.0), {40, 30}),
            json::object());
    choose("从手机相册选择");
    auto picker = list->imagePickerController();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->maximumNumberOfPhotosToBeSelected(), 9u);
    EXPECT_FALSE(picker->shouldShowSavedPhotosOnTop());
    EXPECT_FALSE(picker->shouldChangeStatusBarStyle());
    EXPECT_FALSE(picker->shouldShowToolbarForManagingTheSelection());
    EXPECT_FALSE(picker->shouldDisplaySelectionInformation());
    ASSERT_TRUE(driver.selectRow("Camera Roll"));
    settleLibrary();
    auto* grid = dynamic_cast<ZelIPCAssetsController*>(driver.visiblePage());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->assets().size(), 10u);
    // Ticked from the last one back: the page gets them in the order they were ticked.
    std::vector<std::string> ticked;
    // The test i-- > 0 lets the body see 9 down to 0 without the unsigned counter wrapping inside
    // the loop. Indexes 9 to 1 are accepted, and the tap on index 0 is the tenth, refused one.
    for (std::size_t i = 10; i-- > 0;) {
        ASSERT_TRUE(driver.tapView(grid->assets()[i]));
        platform::RunLoop::main().runUntilIdle();
        // The cap keeps the refused tenth url out of the expected list.
        if (ticked.size() < 9) ticked.push_back(grid->assets()[i]->asset()->url());
    }
    EXPECT_EQ(grid->selectedAssets().size(), 9u);
    // Index 0 was tapped last, when nine were already chosen.
    EXPECT_FALSE(grid->assets()[0]->selected());
    ASSERT_TRUE(driver.tapView(grid->doneButton()));
    advance();
    const auto pages = creationPages();
    ASSERT_EQ(pages.size(), 1u);
    // JSON arrays compare in order, so this checks the order of the ticks and not just the set of
    // photos.
    EXPECT_EQ(pages[0]->arguments.at("selectedPhotos"), json(ticked));
    EXPECT_EQ(pages[0]->arguments.at("circleId"), "c1001");
    // The fixture chose no category. The key is still passed, with null as its value.
    EXPECT_TRUE(pages[0]->arguments.at("categoryId").is_null());
    // The link to the listener is weak, so it is locked before it is compared with the list.
    EXPECT_EQ(pages[0]->links.listener.lock(), list);
    EXPECT_EQ(list->selectedPhotos().size(), 9u);
    EXPECT_EQ(nav->topViewController(), pages[0]->page.lock().get());
}

TEST_F(ZoneQuickPostTest, ACameraPhotoLandsInTheSavedPhotosWithItsMetadataAndReachesThePage) {
    // The count is taken first, so the test does not depend on what the library already holds.
    const auto before = PhotoLibrary::shared().savedPhotos()->numberOfAssets();
    choose("拍照");
    auto* picker = systemPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->sourceType(), platform::ImagePickerControllerSourceType::Camera);
    const json metadata = {{"{Exif}", {{"LensModel", "demo"}}}};
    ASSERT_TRUE(picker->pickImageFile(demoPhoto(), metadata));
    // The picture goes into the library before the page opens, because the page is given the url
    // of the saved asset. That is why the library has to settle here.
    settleLibrary();
    auto saved = PhotoLibrary::shared().savedPhotos();
    ASSERT_EQ(saved->numberOfAssets(), before + 1);
    const auto pages = creationPages();
    ASSERT_EQ(pages.size(), 1u);
    const auto urls = pages[0]->arguments.at("selectedPhotos");
    ASSERT_EQ(urls.size(), 1u);
    // Looking the asset up by the url the page received ties the argument to the stored photo,
    // whose metadata must equal what the camera handed over.
    auto asset = PhotoLibrary::shared().assetForURL(urls[0].get<std::string>());
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->defaultRepresentation().metadata, metadata);
    EXPECT_EQ(systemPicker(), nullptr);
}

TEST_F(ZoneQuickPostTest, WithoutACameraTheAlbumStillOpensAndTheCameraChoiceDoesNothing) {
    // A static switch that outlives this test, which is why the last line turns the camera back
    // on.
    platform::CaptureDevice::setCameraAvailable(false);
    // The sheet still offers the camera entry, and choosing it must open neither picker.
    choose("拍照");
    EXPECT_EQ(systemPicker(), nullptr);
    EXPECT_EQ(list->imagePickerController(), nullptr);
    choose("从手机相册选择");
    ASSERT_NE(list->imagePickerController(), nullptr);
    EXPECT_EQ(presented(), list->imagePickerController().get());
    // A cancel closes it at once and opens nothing.
    list->imagePickerController()->didCancelPickingAssets();
    // A hundredth of a second is far shorter than the wait after an album error, so this shows
    // that a cancel closes without that delay.
    platform::RunLoop::main().runFor(0.01);
    EXPECT_EQ(presented(), nullptr);
    EXPECT_TRUE(logHolds(ZoneCommonTopicViewController::kCancelledLog));
    EXPECT_TRUE(creationPages().empty());
    platform::CaptureDevice::setCameraAvailable(true);
}

TEST_F(ZoneQuickPostTest, AnAlbumErrorClosesThePickerHalfASecondLater) {
    choose("从手机相册选择");
    auto picker = list->imagePickerController();
    ASSERT_NE(picker, nullptr);
    picker->didFail(std::string("相册不可用"));
    // After 0.4 seconds the half second is not over and the picker must still be up. The advance()
    // further down covers the rest.
    platform::RunLoop::main().runFor(0.4);
    EXPECT_EQ(presented(), picker.get());
    advance();
    EXPECT_EQ(presented(), nullptr);
    EXPECT_TRUE(creationPages().empty());
}

TEST_F(ZoneQuickPostTest, TheTextButtonOpensTheCreationPageWithTheContextOfTheTap) {
    // The category changes after the list was made. Finding "cat02" in the arguments therefore
    // shows that the context is read at the tap and not when the page was built.
    ZoneMenuManager::shared()->setCategoryId(std::string("cat02"));
    advance();
    ASSERT_TRUE(driver.tapView(bar->textButton()));
    advance();
    const auto pages = creationPages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0]->arguments.at("categoryId"), "cat02");
    // The text button leaves the key out altogether instead of passing an empty list.
    EXPECT_FALSE(pages[0]->arguments.count("selectedPhotos"));
}

TEST_F(ZoneQuickPostTest, AHeldClipIsUploadedPostedAndTheListStartsAgain) {
    // A second page is loaded first, 40 rows in all. Only then does the count of 20 at the end
    // prove that the list started over.
    list->pullingTableViewDidStartLoading(*list->topicTable());
    advance();
    ASSERT_EQ(list->topics().size(), 40u);
    holdTalk(3.2);
    advance();
    const auto posts = sent("kib.v2.topic.post");
    ASSERT_EQ(posts.size(), 1u);
    // The payload is positional: user, circle, category and topic. The category is "" because none
    // is chosen.
    const auto& payload = posts[0];
    EXPECT_EQ(payload[0], "10001");
    EXPECT_EQ(payload[1], "c1001");
    EXPECT_EQ(payload[2], "");
    const auto& topic = payload[3];
    EXPECT_EQ(topic["topicType"], "01");
    EXPECT_EQ(topic["hasAttachment"], true);
    EXPECT_EQ(topic["isPost"], false);
    EXPECT_EQ(topic["creator"]["userId"], "10001");
    ASSERT_EQ(topic["attachments"].size(), 1u);
    const auto& clip = topic["attachments"][0];
    EXPECT_EQ(clip["attachmentType"], "audio");
    // The description holds the length in milliseconds cut to whole seconds: a hold of 3.2 seconds
    // gives "3000". The audio itself keeps its full length, as the decoded duration below shows.
    EXPECT_EQ(clip["desc"], "3000");
    // The proxy holds the clip as real MP3.
    auto stored = demo().resourceProxy().store().get(clip["resourceId"].get<std::string>());
    ASSERT_TRUE(stored);
    // The posted address has to be the proxy's own download address for the same resource that was
    // just looked up.
    EXPECT_EQ(clip["attachmentUrl"], demo().resourceProxy().downloadUrl(stored->id));
    const auto mp3 = testing::TempDir() + "/posted.mp3";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the decoder opens it.
    std::ofstream(mp3, std::ios::binary) << stored->bytes;
    auto decoded = platform::MP3Decoder::decodeFile(mp3);
    ASSERT_TRUE(decoded);
    // The tolerance is needed because MP3 stores sound in whole frames, so the length cannot match
    // the hold exactly.
    EXPECT_NEAR(decoded->duration(), 3.2, 0.05);
    // "PublishSuccess" and page 1 again, the clip's topic on top.
    EXPECT_NE(std::find(overlays().begin(), overlays().end(), "发布成功 1.5s"), overlays().end())
        << testing::PrintToString(overlays());
    // Item 7 of a list request is its paging record. The latest request must ask for page 1, not
    // for the page after the two already loaded.
    EXPECT_EQ(sent("kib.v2.topic.topiclist").back()[7]["current_page"], 1);
    ASSERT_EQ(list->topics().size(), 20u);
    EXPECT_EQ(idsOf(list->topics())[0], "zt9001");
}

TEST_F(ZoneQuickPostTest, LeavingDuringTheUploadPostsNothing) {
    // There is no advance() after the hold, so the upload is still under way when the list is told
    // that it will disappear.
    holdTalk(2);
    EXPECT_NE(std::find(overlays().begin(), overlays().end(), "请稍候..."), overlays().end());
    list->viewWillDisappear(false);
    advance();
    EXPECT_TRUE(sent("kib.v2.topic.post").empty());
    // The upload request is still there: the upload had started, and it is the post after it that
    // must not follow.
    EXPECT_FALSE(list->uploadResourceRequest() == nullptr);
}

TEST_F(ZoneQuickPostTest, AFailedUploadShowsItsMessageAndPostsNothing) {
    // A clip the upload cannot read fails with the system's text.
    list->voiceInputViewEndRecordingWithPath("/nonexistent/record.mp3", "2000");
    advance();
    EXPECT_TRUE(sent("kib.v2.topic.post").empty());
    auto* view = platform::StatusOverlay::current();
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->history().empty());
    // The last overlay must be of the error kind, so the waiting text was followed by a message of
    // its own.
    EXPECT_EQ(view->history().back().kind, platform::StatusOverlayKind::Error);
    // The wording comes from the system, so the test asks only for some text other than the
    // waiting one.
    EXPECT_FALSE(view->history().back().text.empty());
    EXPECT_NE(view->history().back().text, "请稍候...");
}

TEST_F(ZoneQuickPostTest, AFailedPostOnlyDismissesTheOverlayAndLeavesTheList) {
    // The answer has to be set before the hold, since the post follows the upload without another
    // step by the user.
    gateway().answers().set("kib.v2.topic.post", demo::ServiceAnswer::failure(96001, "发布失败"));
    // The requests and rows from before the clip are kept, so that a reload would show up as one
    // request more.
    const auto pages = sent("kib.v2.topic.topiclist").size();
    const auto rows = idsOf(list->topics());
    holdTalk(2);
    advance();
    EXPECT_EQ(sent("kib.v2.topic.post").size(), 1u);
    EXPECT_EQ(sent("kib.v2.topic.topiclist").size(), pages);
    EXPECT_EQ(idsOf(list->topics()), rows);
    // The waiting text is still the newest overlay, so no error message followed it. The next
    // check shows that it was taken down.
    EXPECT_EQ(overlays().back(), "请稍候...");
    EXPECT_FALSE(platform::StatusOverlay::current()->isShowing());
}

TEST_F(ZoneQuickPostTest, APostThroughTheCreationPageReloadsWhenItNamesTheShownCategory) {
    auto& center = platform::NotificationCenter::defaultCenter();
    // The list shows no single category here, and each reload adds one request to this count.
    const auto pages = sent("kib.v2.topic.topiclist").size();
    // "cat01" is not what the list is showing, so the notification must not cause a request.
    center.post(ZoneCommonTopicViewController::kCreatedNotification, nullptr,
                {{"categoryId", "cat01"}});
    advance();
    EXPECT_EQ(sent("kib.v2.topic.topiclist").size(), pages);
    // An empty category stands for the list without a category, which is the one on screen, so it
    // reloads.
    center.post(ZoneCommonTopicViewController::kCreatedNotification, nullptr, {{"categoryId", ""}});
    advance();
    EXPECT_EQ(sent("kib.v2.topic.topiclist").size(), pages + 1);
    // A notification without any details reloads the list as well, which makes the second extra
    // request.
    center.post(ZoneCommonTopicViewController::kCreatedNotification);
    advance();
    EXPECT_EQ(sent("kib.v2.topic.topiclist").size(), pages + 2);
}

}  // namespace
}  // namespace community::test
