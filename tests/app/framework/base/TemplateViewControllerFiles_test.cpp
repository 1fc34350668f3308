/*
 * Checks how a base page opens attachments and takes in pictures. Attachments go from
 * showAttachments() to a photo browser or, for a document already in the user's folder, to a
 * preview; both come as the first page of a navigation stack that is presented. Pictures come from
 * a picker or as library assets, are saved in the user's image folder under a name made from the
 * clock, and reach the page as paths through pickedImageWithImagePath(). The tests therefore
 * depend on the signed-in user, the sandbox folder and the clock, which the fixture sets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TemplatePage.h"
#include "app/composer/DruPhotoBrowserAdapter.h"
#include "app/composer/model/KibAttachment.h"
#include "app/framework/base/TemplateViewController.h"
#include "app/session/UserDefault.h"
#include "app/session/files/KibFileManager.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/TimeZone.h"
#include "platform/media/Asset.h"
#include "platform/media/ImagePickerController.h"
#include "platform/ui/DocumentInteractionController.h"
#include "platform/ui/DocumentPreviewController.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageRepresentation.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/PhotoBrowserPhoto.h"
#include "platform/ui/WebImageManager.h"

namespace {

namespace fs = std::filesystem;
using platform::FileManager;

std::shared_ptr<KibAttachment> attachment(const char* type, const std::string& name) {
    auto made = std::make_shared<KibAttachment>();
    made->setAttachmentType(type);
    made->setAttachmentUrl("http://127.0.0.1:9/" + name);
    // The prefix keeps the resource id apart from the file name, so a test can tell which of them
    // a picture was loaded under.
    made->setResourceId("r-" + name);
    made->setFileName(name);
    return made;
}

// The same pages, with a user signed in and the clock at 2023-11-14 22:13:20 in the device's
// zone (GMT).
class TemplateFilesTest : public TemplatePageTest {
  protected:
    // The base fixture comes first because it provides the sandbox and the clock. The clock is set
    // after it, since its settling has already moved the time on.
    void SetUp() override {
        TemplatePageTest::SetUp();
        platform::TimeZone::setDevice(platform::TimeZone::gmt());
        clock()->set(1700000000);
        UserDefault::sharedUser()->setUserId("10001");
        // The store makes the user's folders as it first sees the user.
        ASSERT_TRUE(KibFileManager::sharedInstence());
        ASSERT_TRUE(KibFileManager::sharedInstence()->rootPath());
        // Notes the address and does not call the handler, so no picture arrives this way. An
        // empty list means that the browser's photos did not use this loader.
        platform::PhotoBrowserPhoto::setURLLoader(
            [this](const std::string& url, platform::PhotoBrowserPhoto::ImageHandler) {
                requested.push_back(url);
            });
    }

    fs::path userFolder() const { return platform::Sandbox::current()->documents() / "10001"; }
    // A pick's photo is decoded and saved off the main thread before the page hears of it.
    void settlePick() {
        // Waits for the background work itself, for at most 20 seconds, and fails if it hasn't
        // ended by then.
        ASSERT_TRUE(platform::RunLoop::main().runUntilIdle(20.0));
        settleScreen();
    }
    // What the root page's stack presents now.
    std::shared_ptr<platform::ViewController> presented() const {
        return nav->presentedViewController();
    }
    std::shared_ptr<platform::PhotoBrowser> browser() const {
        auto stack = std::dynamic_pointer_cast<platform::NavigationController>(presented());
        // Null stands for nothing presented, a presented page that is no stack, or a stack without
        // pages. A first page of another type gives null as well.
        if (!stack || stack->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<platform::PhotoBrowser>(stack->viewControllers().front());
    }
    std::string pictureFile(const fs::path& path) {
        const auto bytes = platform::ImageJPEGRepresentation(
            platform::Image::solid(platform::Color::redColor(), {40, 30}), 0.9);
        // A failed ASSERT returns without a value, which a function returning a string can't do,
        // so this is an EXPECT.
        EXPECT_TRUE(bytes && FileManager::writeFile(path, *bytes));
        return path.string();
    }

    std::vector<std::string> requested;
};

TEST_F(TemplateFilesTest, APictureOpensTheBrowserAmongThePicturesOnly) {
    const std::vector<std::shared_ptr<KibAttachment>> list = {
        attachment("image", "a.jpg"), attachment("doc", "b.pdf"), attachment("image", "c.jpg")};
    // Index 2 is the place in the full list. With the document in the middle left out, c.jpg
    // becomes picture 1 of 2.
    root->showAttachments(list, 2);
    settleScreen();
    auto shown = browser();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->numberOfPhotos(), 2u);
    EXPECT_EQ(shown->currentIndex(), 1u);
    EXPECT_EQ(shown->photoAtIndex(1)->photoURL(), "http://127.0.0.1:9/c.jpg");
    EXPECT_EQ(shown->photoAtIndex(0)->photoURL(), "http://127.0.0.1:9/a.jpg");
    // Through the image loader, each under its resource id, not its signed address.
    const auto& keys = platform::WebImageManager::sharedManager().loadKeys();
    EXPECT_NE(std::find(keys.begin(), keys.end(), "r-c.jpg"), keys.end());
    EXPECT_NE(std::find(keys.begin(), keys.end(), "r-a.jpg"), keys.end());
    EXPECT_TRUE(requested.empty());
}

// A picture the server sent without its address opens on the placeholder, not an empty page.
TEST_F(TemplateFilesTest, APictureWithoutAnAddressOpensOnThePlaceholder) {
    const std::vector<std::shared_ptr<KibAttachment>> list = {makeModel<KibAttachment>(
        nlohmann::json{{"attachmentType", "image"}, {"resourceId", "photo.png"}})};
    root->showAttachments(list, 0);
    settleScreen();
    auto shown = browser();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(shown->imageView()->image());
    // The two are separate image objects, so their descriptions are compared and not their
    // pointers.
    EXPECT_EQ(
        shown->imageView()->image()->description(),
        platform::Image::imageNamed(DruPhotoBrowserAdapter::kPlaceholderImage)->description());
    EXPECT_TRUE(requested.empty());
}

// A base page that takes the browser's option button.
class DetailProbePage : public TemplateProbePage {
  public:
    // Overriding this is how a page takes the button; the index counts within the browser's
    // pictures.
    void photoBrowserShowDetailAtIndex(long long index) override { details.push_back(index); }
    std::vector<long long> details;
};

TEST_F(TemplateFilesTest, TheOptionButtonReachesThePageOnlyWhenItTakesIt) {
    const std::vector<std::shared_ptr<KibAttachment>> list = {attachment("image", "a.jpg"),
                                                              attachment("image", "c.jpg")};
    root->showAttachments(list, 1);
    settleScreen();
    ASSERT_TRUE(browser());
    // The plain base page leaves the button doing nothing.
    EXPECT_TRUE(browser()->pressActionButton());
    settleScreen();
    ASSERT_TRUE(browser());
    // A tap on the photo closes the browser, which clears the way for the second page.
    browser()->tapPhoto();
    settleScreen();
    EXPECT_FALSE(presented());

    auto page = platform::make<DetailProbePage>();
    nav->pushViewController(page, false);
    settleScreen();
    page->showAttachments(list, 1);
    settleScreen();
    // Presented from the root of the page's stack.
    auto shown = browser();
    ASSERT_TRUE(shown);
    EXPECT_TRUE(shown->pressActionButton());
    // Exactly one call, with the index of the picture on show.
    EXPECT_EQ(page->details, (std::vector<long long>{1}));
}

TEST_F(TemplateFilesTest, AnIndexPastTheListOpensNothing) {
    const std::vector<std::shared_ptr<KibAttachment>> list = {attachment("image", "a.jpg"),
                                                              attachment("doc", "b.pdf")};
    // The size is 2, one past the last valid index. An empty list has no valid index, so 0 is
    // already past its end.
    root->showAttachments(list, list.size());
    root->showAttachments({}, 0);
    settleScreen();
    EXPECT_FALSE(presented());
}

TEST_F(TemplateFilesTest, ADocumentOpensItsPreviewOnlyWhenItIsOnTheDevice) {
    const auto doc = attachment("doc", "plan.pdf");
    root->showAttachments({doc}, 0);
    settleScreen();
    // The file has not been stored yet. The page opens nothing and shows no message either, unlike
    // the case of a stored file the device can't display.
    EXPECT_FALSE(presented());
    EXPECT_FALSE(shows(TemplateViewController::kCannotOpenFile));

    // A stored document is looked up by its file name in the user's document folder, not by its
    // address.
    ASSERT_TRUE(FileManager::writeFile(userFolder() / "document" / "plan.pdf", "%PDF-1.4"));
    root->showAttachments({doc}, 0);
    settleScreen();
    auto stack = std::dynamic_pointer_cast<platform::NavigationController>(presented());
    ASSERT_TRUE(stack && !stack->viewControllers().empty());
    auto preview = std::dynamic_pointer_cast<platform::DocumentPreviewController>(
        stack->viewControllers().front());
    ASSERT_TRUE(preview);
    // The preview's owner carries both the name and the full local path.
    EXPECT_EQ(preview->owner()->name(), "plan.pdf");
    EXPECT_EQ(preview->owner()->path(), (userFolder() / "document" / "plan.pdf").string());
}

TEST_F(TemplateFilesTest, ADocumentTheDeviceCannotShowSaysSo) {
    const auto doc = attachment("doc", "data.bin");
    // The file must be present, or the test would end in the silent case of a missing document.
    ASSERT_TRUE(FileManager::writeFile(userFolder() / "document" / "data.bin", "??"));
    root->showAttachments({doc}, 0);
    EXPECT_FALSE(presented());
    // Read without settling, so the message has to be up as soon as the call returns.
    EXPECT_TRUE(shows(TemplateViewController::kCannotOpenFile));
}

TEST_F(TemplateFilesTest, FileSizeIsTheBytesOrNothing) {
    const auto path = userFolder() / "document" / "five";
    ASSERT_TRUE(FileManager::writeFile(path, "12345"));
    EXPECT_EQ(TemplateViewController::fileSizeAtPath(path.string()), 5);
    // A missing file counts as 0, the same result as an empty one.
    EXPECT_EQ(TemplateViewController::fileSizeAtPath((userFolder() / "none").string()), 0);
}

TEST_F(TemplateFilesTest, APickedPictureIsSavedUnderTheTimeInTheUsersImageFolder) {
    // Runs once with editing and once without; both rounds must save under the same name, the
    // second over the first.
    for (bool editing : {false, true}) {
        // Drops the path from the round before, so the list compared below has just one entry.
        root->picked.clear();
        root->pickImageWithSourceType(platform::ImagePickerControllerSourceType::PhotoLibrary,
                                      editing);
        settleScreen();
        auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(presented());
        ASSERT_TRUE(picker);
        EXPECT_EQ(picker->allowsEditing(), editing);
        EXPECT_EQ(picker->videoQuality(), platform::ImagePickerControllerQualityType::Low);
        EXPECT_EQ(picker->modalPresentationStyle(), platform::ModalPresentationStyle::PageSheet);
        EXPECT_TRUE(logHolds(TemplateViewController::kPickerPresented));
        // Settling has moved the clock on. It is set back right before the pick, because the
        // file's name comes from the time.
        clock()->set(1700000000);
        ASSERT_TRUE(picker->pickImageFile(pictureFile(userFolder() / "taken.jpg")));
        settlePick();
        EXPECT_FALSE(presented());
        // Month, day, hour, minute and second in two digits each: 14 November, 22:13:20 gives
        // 1114221320.
        const auto saved = userFolder() / "image" / "1114221320.jpg";
        EXPECT_EQ(root->picked, std::vector<std::string>{saved.string()});
        // Reading the file back as an image shows that picture data was written, not just an empty
        // file.
        EXPECT_TRUE(platform::Image::imageWithContentsOfFile(saved.string())) << editing;
    }
}

TEST_F(TemplateFilesTest, ACancelledPickSavesNothing) {
    root->pickImageWithSourceType(platform::ImagePickerControllerSourceType::PhotoLibrary, false);
    settleScreen();
    auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(presented());
    ASSERT_TRUE(picker);
    picker->cancel();
    settleScreen();
    EXPECT_FALSE(presented());
    // The picker closes without the page's hook being called, so a page can't count on an answer
    // to each pick.
    EXPECT_TRUE(root->picked.empty());
}

TEST_F(TemplateFilesTest, WithoutASignedInUserNoPathIsHandedOn) {
    // Lies outside the user's folder, as the pick has to work without one.
    const auto picture = pictureFile(platform::Sandbox::current()->documents() / "p.jpg");
    // The fixture has signed a user in. Without an id there is no image folder to save to, and the
    // page must not be handed a useless path.
    UserDefault::sharedUser()->setUserId(std::nullopt);
    root->pickImageWithSourceType(platform::ImagePickerControllerSourceType::PhotoLibrary, false);
    settleScreen();
    auto picker = std::dynamic_pointer_cast<platform::ImagePickerController>(presented());
    ASSERT_TRUE(picker);
    // The picker itself still accepts the file; what is held back is the path.
    ASSERT_TRUE(picker->pickImageFile(picture));
    settlePick();
    EXPECT_TRUE(root->picked.empty());
}

TEST_F(TemplateFilesTest, LibraryPhotosAreSavedInOrderWithTheirIndex) {
    auto photo = [](platform::Color colour) {
        return std::make_shared<platform::Asset>("assets-library://asset/asset.JPG?id=1",
                                                 platform::Image::solid(colour, {64, 48}),
                                                 nlohmann::json::object());
    };
    // An empty list is allowed and calls no hook.
    root->fixOrientationForALAssetArray({});
    EXPECT_TRUE(root->picked.empty());
    root->fixOrientationForALAssetArray(
        {photo(platform::Color::redColor()), photo(platform::Color::blueColor())});
    const auto folder = userFolder() / "image";
    // Both photos are saved within the same second, so the position is added to the time:
    // 1114221320 followed by 0 and 1. Without it the second would overwrite the first. Nothing has
    // settled since the fixture set the clock, which keeps the time at 22:13:20.
    EXPECT_EQ(root->picked, (std::vector<std::string>{(folder / "11142213200.jpg").string(),
                                                      (folder / "11142213201.jpg").string()}));
    for (const auto& path : root->picked) EXPECT_TRUE(FileManager::exists(path)) << path;
}

}  // namespace
