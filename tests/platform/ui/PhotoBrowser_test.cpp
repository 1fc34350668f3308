/*
 * Shows a photo browser from an owner page, pushed onto a navigation controller or presented over
 * it, and checks what it displays and reports back. The owner serves five photos of mixed origin
 * and writes the browser's callbacks to a log that the tests compare in order. Loads by address do
 * not finish by themselves: their handlers are kept until a test calls one with a picture or an
 * error, so the states before and after an answer can both be checked.
 */
#include "platform/ui/PhotoBrowser.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// Builds just enough of a PNG to carry a size: the 8-byte signature, then an IHDR chunk with its
// length, type, width, height and five zero bytes, 29 bytes in all. There is no checksum and no
// pixel data, so it suits checks of the image's size, not of its colours.
std::string pngOf(unsigned w, unsigned h) {
    // PNG stores numbers with the most significant byte first, so 640 (0x280) becomes the bytes 0,
    // 0, 2, 0x80.
    const auto be32 = [](unsigned v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>((v >> 16) & 0xFF),
                           static_cast<char>((v >> 8) & 0xFF), static_cast<char>(v & 0xFF)};
    };
    return std::string("\x89PNG\r\n\x1a\n", 8) + be32(13) + "IHDR" + be32(w) + be32(h) +
           std::string(5, '\0');
}

// An owner page that serves photos as the app's adapters do, and logs what the browser says.
class AlbumPage : public ViewController, public PhotoBrowserDelegate {
  public:
    std::size_t numberOfPhotosInPhotoBrowser(PhotoBrowser&) override { return photos.size(); }
    std::shared_ptr<PhotoBrowserPhoto> photoBrowser_photoAtIndex(PhotoBrowser&,
                                                                 std::size_t i) override {
        // Recorded before the range check, so a request past the end would show up in the log too.
        asked.push_back(i);
        return i < photos.size() ? photos[i] : nullptr;
    }
    std::optional<std::string> photoBrowser_titleForPhotoAtIndex(PhotoBrowser&,
                                                                 std::size_t) override {
        // One title answers for every index. While it is unset the browser falls back to its own
        // "5 / 5" form.
        return title;
    }
    void photoBrowser_didDisplayPhotoAtIndex(PhotoBrowser&, std::size_t i) override {
        log.push_back("display " + std::to_string(i));
    }
    void photoBrowser_actionButtonPressedForPhotoAtIndex(PhotoBrowser&, std::size_t i) override {
        log.push_back("action " + std::to_string(i));
    }
    void photoBrowser_didTapPhotoAtIndex(PhotoBrowser& browser, std::size_t i) override {
        log.push_back("tap " + std::to_string(i));
        // Only a presented browser is closed by a tap; a pushed one has to stay on the navigation
        // stack.
        if (browser.browserStyle() == PhotoBrowserStyle::Presented)
            browser.dismissViewControllerAnimated(true, nullptr);
    }
    std::vector<std::shared_ptr<PhotoBrowserPhoto>> photos;
    std::optional<std::string> title;
    std::vector<std::size_t> asked;
    std::vector<std::string> log;
};

class PhotoBrowserTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<AlbumPage>();
        nav = make<NavigationController>(page);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().runFor(1);
        // Addresses load through a loader the test answers.
        PhotoBrowserPhoto::setURLLoader(
            [this](const std::string& url, PhotoBrowserPhoto::ImageHandler done) {
                requested.push_back(url);
                // The handler is kept rather than called, which holds the photo in its Loading
                // state. Both lists grow together, so an entry here belongs to the address at the
                // same index in requested.
                waiting.push_back(std::move(done));
            });
        const auto path = box->root() / "p2.png";
        EXPECT_TRUE(FileManager::writeFile(path, pngOf(640, 960)));
        // The tests count on this order: 0 is in memory, 1 and 4 load by address, 2 is a readable
        // 640 by 960 file, and 3 names a file that was never written and so fails.
        page->photos = {
            PhotoBrowserPhoto::photoWithImage(Image::solid(Color::redColor(), {10, 10})),
            PhotoBrowserPhoto::photoWithURL("https://img.example/1.jpg"),
            PhotoBrowserPhoto::photoWithFilePath(path.string()),
            PhotoBrowserPhoto::photoWithFilePath((box->root() / "missing.png").string()),
            PhotoBrowserPhoto::photoWithURL("https://img.example/4.jpg"),
        };
    }
    std::shared_ptr<PhotoBrowser> browser(PhotoBrowserStyle style) {
        auto made = make<PhotoBrowser>(page);
        made->setBrowserStyle(style);
        return made;
    }

    // Held by the fixture because photos 2 and 3 refer to paths below its root.
    std::shared_ptr<Sandbox> box = Sandbox::makeTemporary();
    std::shared_ptr<Window> window;
    std::shared_ptr<AlbumPage> page;
    std::shared_ptr<NavigationController> nav;
    std::vector<std::string> requested;
    std::vector<PhotoBrowserPhoto::ImageHandler> waiting;
    Driver driver;
};

TEST_F(PhotoBrowserTest, APushedBrowserStartsClampedReportsEachPageAndLoadsAroundIt) {
    auto b = browser(PhotoBrowserStyle::Pushed);
    b->setDisplayActionButton(false);
    b->setShowsPageLabel(true);
    // The first number is the page counted from one and the second is the total, so index 4 of
    // five photos reads "5 / 5页".
    b->setPageLabelFormat("%lu / %lu页");
    b->setCurrentPhotoIndex(9);  // past the end: the last page
    nav->pushViewController(b, true);
    loop().runFor(1);
    EXPECT_EQ(b->currentIndex(), 4u);
    EXPECT_EQ(page->log, std::vector<std::string>{"display 4"});
    EXPECT_EQ(b->pageLabel()->text(), "5 / 5页");
    // The format given for the label does not reach the title, which lacks the trailing 页.
    EXPECT_EQ(b->title(), "5 / 5");
    EXPECT_EQ(b->navigationItem().rightBarButtonItem(), nullptr);
    EXPECT_FALSE(b->pressActionButton());
    // The page and its neighbour start loading; photo 5 does not exist, so it is never asked.
    EXPECT_EQ(requested, std::vector<std::string>{"https://img.example/4.jpg"});
    // Photo 3 has already failed although it was never on show, because neighbours are loaded
    // ahead.
    EXPECT_EQ(page->photos[3]->loadingState(), PhotoLoadingState::Failed);
    EXPECT_EQ(page->photos[4]->loadingState(), PhotoLoadingState::Loading);
    EXPECT_EQ(b->imageView()->image(), nullptr);
    // The answer reaches the visible image view within this call; the loop is not run in between.
    waiting.back()(Image::solid(Color::blueColor(), {300, 200}), std::nullopt);
    EXPECT_EQ(page->photos[4]->loadingState(), PhotoLoadingState::Loaded);
    ASSERT_TRUE(b->imageView()->image());
    EXPECT_EQ(b->imageView()->image()->size(), Size(300, 200));

    // Each step back is reported separately, even with no loop run between the two.
    b->showPreviousPhotoAnimated(true);
    b->showPreviousPhotoAnimated(true);
    EXPECT_EQ(page->log, (std::vector<std::string>{"display 4", "display 3", "display 2"}));
    EXPECT_EQ(b->pageLabel()->text(), "3 / 5页");
    ASSERT_TRUE(b->imageView()->image());
    EXPECT_EQ(b->imageView()->image()->size(), Size(640, 960));  // read from the file
    EXPECT_EQ(requested.size(), 2u);                             // photo 1 is the neighbour now
    // The newest handler belongs to photo 1. A null picture with a message is the failing answer,
    // and the photo keeps the message although it is not the one on show.
    waiting.back()(nullptr, std::string("timed out"));
    EXPECT_EQ(page->photos[1]->loadingError(), "timed out");

    // A tap on a pushed browser's picture leaves it open.
    ASSERT_TRUE(driver.tapView(b->imageView()));
    EXPECT_EQ(page->log.back(), "tap 2");
    EXPECT_EQ(nav->topViewController(), b.get());
}

TEST_F(PhotoBrowserTest, APresentedBrowserHasDoneAndTheOwnersAnswersAndATapClosesIt) {
    page->title = "第一章";
    auto b = browser(PhotoBrowserStyle::Presented);
    page->presentViewController(b, true, nullptr);
    loop().runFor(1);
    EXPECT_EQ(b->currentIndex(), 0u);
    EXPECT_EQ(page->log, std::vector<std::string>{"display 0"});
    EXPECT_EQ(b->title(), "第一章");
    EXPECT_FALSE(b->pageLabel()->text().empty());
    // The label has its text even while hidden, since this test never asks for it to be shown.
    EXPECT_TRUE(b->pageLabel()->isHidden());
    ASSERT_TRUE(b->navigationItem().leftBarButtonItem());
    ASSERT_TRUE(b->navigationItem().rightBarButtonItem());
    EXPECT_TRUE(b->navigationItem().rightBarButtonItem()->sendAction());
    EXPECT_EQ(page->log.back(), "action 0");
    // Only the current photo and the next are asked for, once each; index 0 has no neighbour
    // before it.
    EXPECT_EQ(page->asked, (std::vector<std::size_t>{0, 1}));

    ASSERT_TRUE(driver.tapView(b->imageView()));
    // The tap dismisses with animation, so the loop has to run before the browser is gone.
    loop().runFor(1);
    EXPECT_EQ(page->log.back(), "tap 0");
    EXPECT_EQ(nav->presentedViewController(), nullptr);

    // Done closes another one the same way.
    auto again = browser(PhotoBrowserStyle::Presented);
    page->presentViewController(again, false, nullptr);
    loop().runFor(1);
    EXPECT_TRUE(again->navigationItem().leftBarButtonItem()->sendAction());
    loop().runFor(1);
    EXPECT_EQ(nav->presentedViewController(), nullptr);
}

TEST_F(PhotoBrowserTest, AnEmptyBrowserShowsNothingAndReportsNothing) {
    page->photos.clear();
    auto b = browser(PhotoBrowserStyle::Pushed);
    // With no photos there is no last page to clamp to, so the index must end at 0. Taking one
    // from an unsigned count of zero would wrap round to a huge number.
    b->setCurrentPhotoIndex(3);
    nav->pushViewController(b, false);
    loop().runFor(1);
    EXPECT_EQ(b->numberOfPhotos(), 0u);
    EXPECT_EQ(b->currentIndex(), 0u);
    EXPECT_TRUE(page->log.empty());
    EXPECT_EQ(b->photoAtIndex(0), nullptr);
    EXPECT_FALSE(b->pressActionButton());
    // Called directly because there is no picture on screen to touch; the owner must still hear
    // nothing.
    b->tapPhoto();
    EXPECT_TRUE(page->log.empty());
}

}  // namespace
}  // namespace platform
