/*
 * Checks when a file preview is put on the screen and when it is refused. Each test writes real
 * files into a temporary sandbox, makes a controller from an address or a plain path and gives it
 * the page as delegate. Presenting asks that page which view controller to show over, and ending
 * reports back to it. The handler that decides which kinds can be shown is static and replaces the
 * built-in choice for every controller.
 */
#include "platform/ui/DocumentInteractionController.h"

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Driver.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// A page that lets previews show over itself, as the app's base page does.
class ListPage : public ViewController, public DocumentInteractionControllerDelegate {
  public:
    ViewController* documentInteractionControllerViewControllerForPreview(
        DocumentInteractionController&) override {
        // A null answer is the page's way to say that there is nothing to show over, and
        // presenting then fails.
        return answersPage ? this : nullptr;
    }
    void documentInteractionControllerDidEndPreview(DocumentInteractionController&) override {
        ++ended;
    }
    bool answersPage = true;
    int ended = 0;
};

class DocumentPreviewTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<ListPage>();
        window->setRootViewController(make<NavigationController>(page));
        window->makeKeyAndVisible();
        loop().runFor(1);
        // The blank in the folder name is deliberate: it gives every path made by `file` something
        // that an address must escape.
        ASSERT_TRUE(FileManager::createDirectory(box->documents() / "我的 下载"));
    }
    std::string file(const std::string& name, const std::string& bytes = "%PDF-1.4") {
        const auto path = box->documents() / "我的 下载" / name;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns a string.
        EXPECT_TRUE(FileManager::writeFile(path, bytes));
        return path.string();
    }
    // Made while the fixture is constructed, so the folder exists before SetUp creates another
    // inside it.
    std::shared_ptr<Sandbox> box = Sandbox::makeTemporary();
    std::shared_ptr<Window> window;
    std::shared_ptr<ListPage> page;
    Driver driver;
};

TEST_F(DocumentPreviewTest, AKnownFileIsPresentedUnderItsNameAndDoneClosesIt) {
    const std::string path = file("课件.pdf");
    // A file address with its blank escaped, as an address made from the path carries it.
    std::string url = "file://" + path;
    url.replace(url.find(' '), 1, "%20");
    auto preview = DocumentInteractionController::interactionControllerWithURL(url);
    // The controller undoes the escape and drops the scheme, giving back the path exactly as
    // written.
    EXPECT_EQ(preview->path(), path);
    EXPECT_EQ(preview->name(), "课件.pdf");
    // The name affects only the title. It starts as the file's own and can be replaced without
    // touching the path.
    preview->setName("第一讲 课件.pdf");
    preview->setDelegate(page);
    ASSERT_TRUE(preview->presentPreviewAnimated(true));
    EXPECT_FALSE(preview->presentPreviewAnimated(true));  // one at a time
    loop().runFor(1);
    const std::string screen = driver.screen();
    EXPECT_NE(screen.find("| 第一讲 课件.pdf | [完成]"), std::string::npos) << screen;

    // The page alone keeps it alive while it shows.
    std::weak_ptr<DocumentInteractionController> weak = preview;
    // With the test's own pointer gone, the preview must still answer the tap. Once it has ended
    // nothing holds it, and the weak pointer expires.
    preview.reset();
    ASSERT_TRUE(driver.tap("完成"));
    loop().runFor(1);
    EXPECT_EQ(page->ended, 1);
    EXPECT_EQ(window->rootViewController()->presentedViewController(), nullptr);
    EXPECT_TRUE(weak.expired());
}

TEST_F(DocumentPreviewTest, WhatCannotBePreviewedIsRefusedAndShowsNothing) {
    struct Case {
        const char* name;
        std::string url;
        bool answersPage;
        bool presented;
    };
    const std::string pdf = file("a.pdf");
    const std::string zip = file("b.zip", "PK");
    // Each refused case fails for one reason only. The absent file still ends in .pdf, so its kind
    // is not what stops it, and the zip file does exist. The page that declines is offered the
    // same pdf that the first case shows.
    const Case cases[] = {
        {"a pdf", pdf, true, true},
        {"a kind the device does not show", zip, true, false},
        {"a missing file", pdf + ".missing.pdf", true, false},
        {"a folder", (box->documents() / "我的 下载").string(), true, false},
        {"no page to show it over", pdf, false, false},
        {"a web address", "https://example.com/a.pdf", true, false},
        {"a relative file address", "file://a.pdf", true, false},
        {"a broken escape", "file:///tmp/%zz.pdf", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        page->answersPage = c.answersPage;
        auto preview = DocumentInteractionController::interactionControllerWithURL(c.url);
        preview->setDelegate(page);
        // The return value, the screen and the controller's own state must agree, so a refusal
        // leaves nothing half set up.
        EXPECT_EQ(preview->presentPreviewAnimated(false), c.presented);
        EXPECT_EQ(window->rootViewController()->presentedViewController() != nullptr, c.presented);
        EXPECT_EQ(preview->previewController() != nullptr, c.presented);
        // A preview that is still showing would make the next case find something presented, so it
        // is taken down and given a turn to finish.
        if (c.presented) {
            preview->dismissPreviewAnimated(false);
            loop().runFor(1);
        }
    }

    // A test may answer for the device.
    DocumentInteractionController::setCanPreviewHandler(
        [](const std::string& path) { return path.ends_with(".zip"); });
    auto preview = DocumentInteractionController::interactionControllerWithURL(zip);
    preview->setDelegate(page);
    EXPECT_TRUE(preview->presentPreviewAnimated(false));
    // The handler replaces the built-in choice and does not add to it: zip files are now accepted,
    // and the pdf shown earlier is refused.
    EXPECT_FALSE(DocumentInteractionController::canPreviewFile(pdf));
}

}  // namespace
}  // namespace platform
