// "scroll" on the photo browser, which has no list: right and left turn its pages, page N goes
// to a page, and the page label follows; with no browser in front the lists scroll as before.
#include "host/HostPhotoPages.h"

#include <gtest/gtest.h>

#include "host/HostSession.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace host {
namespace {

// Supplies five photos without pixels and records the index of each page the browser reports as
// displayed, so a test can see which pages really came up and in what order.
class Pictures : public platform::PhotoBrowserDelegate {
  public:
    std::size_t numberOfPhotosInPhotoBrowser(platform::PhotoBrowser&) override { return 5; }
    std::shared_ptr<platform::PhotoBrowserPhoto> photoBrowser_photoAtIndex(platform::PhotoBrowser&,
                                                                           std::size_t) override {
        return platform::PhotoBrowserPhoto::photoWithImage(nullptr);
    }
    void photoBrowser_didDisplayPhotoAtIndex(platform::PhotoBrowser&, std::size_t index) override {
        shown.push_back(index);
    }
    std::vector<std::size_t> shown;
};

class HostPhotoPagesTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = platform::make<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        // Made once the window is key and visible, then settled, so the first command meets a
        // finished screen.
        session = std::make_unique<HostSession>();
        session->settle();
    }
    HostCommandResult run(const char* line) { return session->execute(line); }

    // The fixture owns the delegate because the browser is given a WeakRef to it.
    std::shared_ptr<Pictures> pictures = std::make_shared<Pictures>();
    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
    std::unique_ptr<HostSession> session;
};

TEST_F(HostPhotoPagesTest, ScrollTurnsTheFrontBrowsersPages) {
    EXPECT_FALSE(run("scroll right").ok);  // nothing scrolls, no browser
    auto browser = platform::make<platform::PhotoBrowser>(
        platform::WeakRef<platform::PhotoBrowserDelegate>(pictures));
    // The two places take the page number, counted from 1, and the total, so the fourth of five
    // reads "4 / 5页".
    browser->setPageLabelFormat("%lu / %lu页");
    browser->setShowsPageLabel(true);
    page->presentViewController(browser, false, nullptr);
    session->settle();

    // The browser opens on index 0. Messages count pages from 1 while the command's page number
    // counts from 0, so "scroll page 3" answers "page 4 of 5".
    EXPECT_EQ(run("scroll right").message, "page 2 of 5");
    EXPECT_EQ(run("scroll page 3").message, "page 4 of 5");
    EXPECT_EQ(browser->pageLabel()->text(), "4 / 5页");
    EXPECT_EQ(run("scroll left").message, "page 3 of 5");
    EXPECT_EQ(run("scroll page 4").message, "page 5 of 5");
    // Index 4 is the last page: going right is refused, and so is page 5, one past the range 0 to
    // 4.
    EXPECT_FALSE(run("scroll right").ok);
    EXPECT_FALSE(run("scroll page 5").ok);
    EXPECT_FALSE(run("scroll page x").ok);
    EXPECT_FALSE(run("scroll refresh").ok);
    // Index 0 on opening, 1 after right, 3 by number, 2 after left, 4 by number. The refused
    // commands displayed nothing, so they add no entry.
    EXPECT_EQ(pictures->shown, (std::vector<std::size_t>{0, 1, 3, 2, 4}));
    // Back to the first page, where there is nothing further left.
    run("scroll page 0");
    EXPECT_FALSE(run("scroll left").ok);
}

}  // namespace
}  // namespace host
