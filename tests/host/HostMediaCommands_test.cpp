// The host's image picker command and the photo album and camera kib starts the app with.

#include "host/HostMediaCommands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/HostDeviceMedia.h"
#include "host/HostOptions.h"
#include "host/HostSession.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/Sandbox.h"
#include "platform/media/AssetsGroup.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/ImagePickerController.h"
#include "platform/media/PhotoLibrary.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace host {
namespace {

// A page that opens the system picker, as the posting pages and the avatar do.
class PickingPage : public platform::ViewController,
                    public platform::ImagePickerControllerDelegate {
  public:
    void imagePickerController_didFinishPickingMediaWithInfo(
        platform::ImagePickerController& picker,
        const platform::ImagePickerMediaInfo& info) override {
        // The info may come without an image; that is written down as "picked 0x0".
        const auto size = info.originalImage ? info.originalImage->size() : platform::Size{};
        heard.push_back("picked " + std::to_string(static_cast<int>(size.width)) + "x" +
                        std::to_string(static_cast<int>(size.height)));
        // Closing the picker is the delegate's part, and it leaves the page free to present the
        // next one.
        picker.dismissViewControllerAnimated(true, nullptr);
    }
    void imagePickerControllerDidCancel(platform::ImagePickerController& picker) override {
        heard.push_back("cancelled");
        picker.dismissViewControllerAnimated(true, nullptr);
    }
    std::vector<std::string> heard;
};

class HostMediaCommandsTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = platform::make<PickingPage>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        // Gives the window time to appear before a test presents a picker on its page.
        loop().runFor(1);
        session = std::make_unique<HostSession>();
    }
    // Presents a new picker with the page as its listener, then runs the loop for a second so that
    // the animated presentation is over before a command looks for the picker.
    void openPicker() {
        auto picker = platform::make<platform::ImagePickerController>();
        picker->setDelegate(page);
        page->presentViewController(picker, true, nullptr);
        loop().runFor(1);
    }
    // Built from the program's tree, so it holds whatever the current folder is.
    std::string demoPhoto(const char* name) const {
        return platform::ProgramTree::path(std::string("/demo/data/photos/") + name);
    }

    // A temporary folder for the files a test writes, and a place known not to hold the ones it
    // expects to be missing.
    std::shared_ptr<platform::Sandbox> box = platform::Sandbox::makeTemporary();
    std::shared_ptr<PickingPage> page;
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<HostSession> session;
};

TEST_F(HostMediaCommandsTest, APickedFileAndACancelReachThePickersListener) {
    // With no picker open there is nothing to cancel, so even this form is refused.
    EXPECT_FALSE(session->execute("photo cancel").ok);
    openPicker();
    // A missing file and a missing argument are refused without closing the picker, so the good
    // file below goes to the same one.
    auto refused = session->execute("photo " + (box->root() / "none.png").string());
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(session->execute("photo").ok);
    auto picked = session->execute("photo " + demoPhoto("IMG_0001.png"));
    EXPECT_TRUE(picked.ok) << picked.message;
    // Lets the first picker finish leaving before another is presented.
    loop().runFor(1);
    openPicker();
    auto cancelled = session->execute("photo cancel");
    EXPECT_TRUE(cancelled.ok) << cancelled.message;
    // Just two entries: the refused commands never reached the listener.
    EXPECT_EQ(page->heard, (std::vector<std::string>{"picked 160x120", "cancelled"}));
}

// A walk names its fixtures by their place in the program's tree; kib may run anywhere.
TEST_F(HostMediaCommandsTest, ARelativeFileIsFoundInTheProgramsTreeFromAnyFolder) {
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(box->root());
    openPicker();
    // The missing file goes first because a successful pick would close the picker. Its refusal
    // also shows that a relative name is not simply accepted unseen.
    const auto missing = session->execute("photo tests/host/scripts/photos/none.jpg");
    const auto picked = session->execute("photo tests/host/scripts/photos/blackboard.jpg");
    // The current folder belongs to the whole process, so it is put back before the results are
    // checked.
    std::filesystem::current_path(before);
    EXPECT_TRUE(picked.ok) << picked.message;
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(page->heard.front(), "picked 320x240");
}

TEST_F(HostMediaCommandsTest, TheCameraIsAsTheCommandLineSays) {
    using platform::CaptureDevice;
    // An empty word means a camera that can be used. Each call replaces the state set by the one
    // before, so the steps below need no reset between them.
    ASSERT_TRUE(HostDeviceMedia::setCamera(""));
    EXPECT_TRUE(platform::ImagePickerController::isSourceTypeAvailable(
        platform::ImagePickerControllerSourceType::Camera));
    ASSERT_TRUE(HostDeviceMedia::setCamera("denied"));
    EXPECT_EQ(CaptureDevice::authorizationStatusForMediaType(platform::MediaTypeVideo),
              platform::AuthorizationStatus::Denied);
    // Unlike "denied", which leaves its mark on the authorization status, "none" takes away the
    // device itself, and with it the picker's camera source.
    ASSERT_TRUE(HostDeviceMedia::setCamera("none"));
    EXPECT_FALSE(CaptureDevice::defaultDeviceWithMediaType(platform::MediaTypeVideo));
    EXPECT_FALSE(platform::ImagePickerController::isSourceTypeAvailable(
        platform::ImagePickerControllerSourceType::Camera));
    // An unknown word is reported by the return value.
    EXPECT_FALSE(HostDeviceMedia::setCamera("broken"));

    const auto parsed = HostOptions::parse({"--camera", "none", "--photos", "/tmp/pictures"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->camera, "none");
    EXPECT_EQ(parsed.options->photosDir, "/tmp/pictures");
    // A bad value leaves options empty and puts the reason in problem, so callers must test
    // options before reading it.
    const auto wrong = HostOptions::parse({"--camera", "on"});
    EXPECT_FALSE(wrong.options);
    EXPECT_EQ(wrong.problem, "--camera takes denied or none");
    // With no arguments the camera word stays empty, the same word setCamera() takes for a usable
    // camera, and the photos come from the default folder.
    const auto plain = HostOptions::parse({});
    ASSERT_TRUE(plain.options);
    EXPECT_TRUE(plain.options->camera.empty());
    EXPECT_EQ(plain.options->photosDir, HostOptions::defaultPhotosDir());
}

TEST_F(HostMediaCommandsTest, TheAlbumIsSeededWithThePictureFilesOfTheFolder) {
    auto& library = platform::PhotoLibrary::shared();
    // The demo's ten photos: enough for a nine-photo pick and one refused beyond it.
    EXPECT_EQ(HostDeviceMedia::seedPhotos(HostOptions::defaultPhotosDir()), 10u);
    EXPECT_EQ(library.savedPhotos()->numberOfAssets(), 10u);

    // Starts again with an empty library; otherwise the ten photos above would still be counted at
    // the end.
    platform::SharedInstances::resetAll();
    const auto folder = box->root() / "pictures";
    ASSERT_TRUE(platform::FileManager::createDirectory(folder));
    // A file that is no picture, to show that it is passed over: the folder holds two files and
    // only one is seeded.
    ASSERT_TRUE(platform::FileManager::writeFile(folder / "notes.txt", "not a picture"));
    const auto bytes = platform::FileManager::readFile(demoPhoto("IMG_0002.png"));
    ASSERT_TRUE(bytes);
    ASSERT_TRUE(platform::FileManager::writeFile(folder / "b.png", *bytes));
    EXPECT_EQ(HostDeviceMedia::seedPhotos(folder.string()), 1u);
    // A folder that does not exist adds nothing and counts as 0, without failing.
    EXPECT_EQ(HostDeviceMedia::seedPhotos((box->root() / "missing").string()), 0u);
    // The library is asked for anew, since the reference above was taken before the reset.
    EXPECT_EQ(platform::PhotoLibrary::shared().savedPhotos()->numberOfAssets(), 1u);
}

}  // namespace
}  // namespace host
