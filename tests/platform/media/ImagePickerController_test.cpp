/*
 * Picks pictures through a presented picker and checks what its delegate receives. The fixture
 * puts a page in a window and writes a PNG header to a temporary folder. A test presents a picker
 * over that page, hands it the file or a library asset, and then runs the loop. File picks need
 * the loop to go idle before the page has them, and closing is animated, so the loop runs on a
 * little before the result is checked. The page gathers picks and cancels, and the tests read
 * those back.
 */
#include "platform/media/ImagePickerController.h"

#include <gtest/gtest.h>

#include "../ui/UiTest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/Asset.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/PhotoLibrary.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// Builds just the PNG signature and the header chunk. The 13 is that chunk's length: four bytes
// each for width and height plus the five closing zeros. Numbers go in highest byte first, so 4032
// (0x0FC0) becomes 00 00 0F C0. No checksum or pixel data follows, so a test can rely on the size
// alone.
std::string pngOf(unsigned w, unsigned h) {
    const auto be32 = [](unsigned v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF),
                           static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string(5, '\0');
}

// A page that picks a picture as the app's base page does: it closes the picker and keeps the
// pick.
class AvatarPage : public ViewController, public ImagePickerControllerDelegate {
  public:
    void imagePickerController_didFinishPickingMediaWithInfo(
        ImagePickerController& picker, const ImagePickerMediaInfo& info) override {
        // The pick is copied before the picker closes, so a test can still look at it once the
        // picker is gone.
        picked.push_back(info);
        picker.dismissViewControllerAnimated(true, nullptr);
    }
    void imagePickerControllerDidCancel(ImagePickerController& picker) override {
        ++cancelled;
        picker.dismissViewControllerAnimated(true, nullptr);
    }
    std::vector<ImagePickerMediaInfo> picked;
    int cancelled = 0;
};

class ImagePickerTest : public UiTest {
  protected:
    // The base fixture is set up first, and the page must be the root of a visible window before
    // it can present a picker.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<AvatarPage>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        loop().runFor(1);
        photo = (box->root() / "IMG_0001.png").string();
        ASSERT_TRUE(FileManager::writeFile(photo, pngOf(4032, 3024)));
    }
    // Shows a picker over the page and returns once the opening animation has had time to end. The
    // source is expected to be accepted, so a test that wants the camera must not have switched it
    // off.
    std::shared_ptr<ImagePickerController> present(ImagePickerControllerSourceType source,
                                                   bool editing) {
        auto picker = make<ImagePickerController>();
        EXPECT_TRUE(picker->setSourceType(source));
        picker->setAllowsEditing(editing);
        picker->setVideoQuality(ImagePickerControllerQualityType::Low);
        picker->setDelegate(page);
        picker->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        page->presentViewController(picker, true, nullptr);
        loop().runFor(1);
        return picker;
    }
    // Made with the fixture object, so the folder is there when SetUp writes the photo into it.
    std::shared_ptr<Sandbox> box = Sandbox::makeTemporary();
    std::shared_ptr<Window> window;
    std::shared_ptr<AvatarPage> page;
    std::string photo;
    Driver driver;
};

TEST_F(ImagePickerTest, ACameraPhotoComesWithItsMetadataAndAnEditedSquareWhenEditing) {
    struct Case {
        bool editing;
        bool edited;
    };
    // Both rounds share one page, so the second leaves two picks behind; that is why the newest is
    // read with back().
    for (const Case& c : {Case{false, false}, Case{true, true}}) {
        auto picker = present(ImagePickerControllerSourceType::Camera, c.editing);
        EXPECT_NE(driver.screen().find("| 相机 | [取消]"), std::string::npos) << driver.screen();
        // Orientation 6 is the EXIF value for a quarter turn, yet the size expected below stays
        // 4032 by 3024: the metadata is handed on and the picture is not turned.
        const nlohmann::json metadata = {{"Orientation", 6}};
        ASSERT_TRUE(picker->pickImageFile(photo, metadata));
        ASSERT_TRUE(loop().runUntilIdle(20));
        loop().runFor(1);
        ASSERT_FALSE(page->picked.empty());
        const auto& info = page->picked.back();
        EXPECT_EQ(info.mediaType, "public.image");
        EXPECT_EQ(info.originalImage->size(), Size(4032, 3024));
        EXPECT_EQ(info.mediaMetadata, metadata);
        EXPECT_TRUE(info.referenceURL.empty());
        EXPECT_EQ(info.editedImage != nullptr, c.edited);
        if (c.edited) {
            EXPECT_EQ(info.editedImage->size(), Size(3024, 3024));
            // The default crop is the centred square of the shorter side: (4032 - 3024) / 2 = 504
            // is cut off at the left and again at the right.
            EXPECT_EQ(*info.cropRect, Rect(504, 0, 3024, 3024));
        }
        EXPECT_EQ(page->presentedViewController(), nullptr);
    }
}

TEST_F(ImagePickerTest, LibraryPhotosCarryTheirAddressAndCancelReachesTheListener) {
    auto& library = PhotoLibrary::shared();
    auto asset = library.addPhotoFromFile(library.savedPhotos(), photo);
    ASSERT_TRUE(asset);

    auto picker = present(ImagePickerControllerSourceType::SavedPhotosAlbum, false);
    ASSERT_TRUE(picker->pickAsset(asset));
    loop().runFor(1);
    ASSERT_EQ(page->picked.size(), 1u);
    EXPECT_EQ(page->picked[0].referenceURL, asset->url());
    // A library pick has an address and no metadata; a camera pick is the other way round.
    EXPECT_TRUE(page->picked[0].mediaMetadata.is_null());

    picker = present(ImagePickerControllerSourceType::PhotoLibrary, true);
    EXPECT_NE(driver.screen().find("| 照片 | [取消]"), std::string::npos);
    // A file that does not exist is refused at once and the picker stays open, which lets the
    // cancel button be tapped next.
    EXPECT_FALSE(picker->pickImageFile((box->root() / "none.png").string()));
    ASSERT_TRUE(driver.tap("取消"));
    loop().runFor(1);
    EXPECT_EQ(page->cancelled, 1);
    EXPECT_EQ(page->picked.size(), 1u);
    EXPECT_EQ(page->presentedViewController(), nullptr);
}

// A file's pixels are decoded off the main thread: the pick arrives once they are, and a cancel
// or a library photo picked meanwhile drops it.
TEST_F(ImagePickerTest, AFilesPickArrivesOnceDecodedUnlessSomethingCameAfter) {
    auto picker = present(ImagePickerControllerSourceType::PhotoLibrary, false);
    ASSERT_TRUE(picker->pickImageFile(photo));
    // The second pick is accepted while the first is still being decoded and takes its place, so
    // one pick arrives and not two.
    ASSERT_TRUE(picker->pickImageFile(photo));
    ASSERT_TRUE(loop().runUntilIdle(20));
    loop().runFor(1);
    ASSERT_EQ(page->picked.size(), 1u);
    EXPECT_EQ(page->picked[0].originalImage->size(), Size(4032, 3024));

    picker = present(ImagePickerControllerSourceType::PhotoLibrary, false);
    ASSERT_TRUE(picker->pickImageFile(photo));
    // The cancel reaches the page, and the decoded picture that turns up later must not be added
    // to the one pick from before.
    picker->cancel();
    ASSERT_TRUE(loop().runUntilIdle(20));
    loop().runFor(1);
    EXPECT_EQ(page->cancelled, 1);
    EXPECT_EQ(page->picked.size(), 1u);

    auto asset =
        PhotoLibrary::shared().addPhotoFromFile(PhotoLibrary::shared().savedPhotos(), photo);
    picker = present(ImagePickerControllerSourceType::PhotoLibrary, false);
    ASSERT_TRUE(picker->pickImageFile(photo));
    // The asset wins over the file still being decoded. The count goes from 1 to 2, not 3, and the
    // address shows which of the two arrived.
    ASSERT_TRUE(picker->pickAsset(asset));
    ASSERT_TRUE(loop().runUntilIdle(20));
    loop().runFor(1);
    ASSERT_EQ(page->picked.size(), 2u);
    EXPECT_EQ(page->picked[1].referenceURL, asset->url());
}

TEST_F(ImagePickerTest, TheCameraIsOfferedOnlyWhereThereIsOneAndAListenerlessPickerClosesItself) {
    EXPECT_TRUE(
        ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType::Camera));
    // This switch is static and belongs to no single picker. It is turned on again below, before
    // the same picker is made a camera.
    CaptureDevice::setCameraAvailable(false);
    EXPECT_FALSE(
        ImagePickerController::isSourceTypeAvailable(ImagePickerControllerSourceType::Camera));
    EXPECT_TRUE(ImagePickerController::isSourceTypeAvailable(
        ImagePickerControllerSourceType::PhotoLibrary));
    auto picker = make<ImagePickerController>();
    // A refused source changes nothing: the picker keeps the photo library it started with.
    EXPECT_FALSE(picker->setSourceType(ImagePickerControllerSourceType::Camera));
    EXPECT_EQ(picker->sourceType(), ImagePickerControllerSourceType::PhotoLibrary);

    // A library photo is no camera picture.
    auto asset =
        PhotoLibrary::shared().addPhotoFromFile(PhotoLibrary::shared().savedPhotos(), photo);
    CaptureDevice::setCameraAvailable(true);
    ASSERT_TRUE(picker->setSourceType(ImagePickerControllerSourceType::Camera));
    EXPECT_FALSE(picker->pickAsset(asset));

    page->presentViewController(picker, false, nullptr);
    loop().runFor(1);
    // This picker was made without present(), so it has no delegate. It has to close itself after
    // the pick, and the page hears nothing.
    ASSERT_TRUE(picker->pickImageFile(photo));
    ASSERT_TRUE(loop().runUntilIdle(20));
    loop().runFor(1);
    EXPECT_EQ(page->presentedViewController(), nullptr);
    EXPECT_TRUE(page->picked.empty());
}

}  // namespace
}  // namespace platform
