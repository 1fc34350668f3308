// The document player through the page kit: the first page in the player area, the browser
// opening where the trainee stopped, every page shown counted, and the highest page sent as
// progress each time the browser closes.
#include "app/course/players/WyxCourseContentDocController.h"

#include <gtest/gtest.h>

#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/PhotoBrowser.h"
#include "tests/app/course/CoursePageFixture.h"

namespace {

using Events = std::vector<std::string>;

// Each test opens a document item on a fresh controller, taps the first page to raise the browser
// and closes it through the back button, then compares the recorded study events with the pages
// that were shown.
class DocumentPlayerTest : public course::test::CoursePageFixture {
  protected:
    void open(std::shared_ptr<KibCourseDetail> item) {
        page = platform::make<WyxCourseContentDocController>();
        push(page);
        page->setCourseDetail(std::move(item));
        settle();
    }
    // The trainee taps the first page; the browser shows.
    std::shared_ptr<platform::PhotoBrowser> showPages() {
        // Checks that the tap landed, so a null browser afterwards means the page opened none.
        // EXPECT is used because gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(driver.tapView(page->imageView()));
        advance();
        return page->browser();
    }
    void close() {
        // A failed ASSERT leaves only this helper; the calling test runs on.
        ASSERT_TRUE(driver.tap("btn_back_normal")) << screen();

        advance();
    }
    static std::string pageSent(const std::string& value) { return "progress r702 " + value; }

    std::shared_ptr<WyxCourseContentDocController> page;
};

TEST_F(DocumentPlayerTest, TheBrowserOpensWhereTheTraineeStoppedAndClosingSendsTheHighestPage) {
    open(documentItem(5, 3));
    EXPECT_EQ(page->keys(), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*page->imageView()),
              proxy("/player/img/open/photo.png/resolution/750x1334"));
    auto browser = showPages();
    ASSERT_TRUE(browser);
    // Progress counts pages from 1 and the browser from 0, so a stored 3 opens index 2.
    EXPECT_EQ(browser->currentIndex(), 2u);
    EXPECT_EQ(browser->pageLabel()->text(), "3 / 5页");
    EXPECT_TRUE(shows("3 / 5页")) << screen();
    EXPECT_FALSE(browser->displayActionButton());
    EXPECT_TRUE(browser->alwaysShowControls());
    EXPECT_FALSE(browser->enableSwipeToDismiss());
    EXPECT_GT(page->beginTime(), 0);
    // From page 3 this goes to 4, 5 and back to 4. The maximum must stay 5 although the browser
    // closes on page 4.
    browser->showNextPhotoAnimated(false);
    browser->showNextPhotoAnimated(false);
    browser->showPreviousPhotoAnimated(false);
    EXPECT_EQ(page->currentMaxPage(), 5);
    close();
    EXPECT_FALSE(shows("5 / 5页")) << screen();
    EXPECT_EQ(studyEvents(), (Events{pageSent("5")}));
    EXPECT_EQ(page->courseDetail()->progress(), 5);
    EXPECT_GT(page->endTime(), 0);

    // Opened again it resumes at the highest page; closing at once sends it again.
    browser = showPages();
    EXPECT_EQ(browser->currentIndex(), 4u);
    close();
    EXPECT_EQ(studyEvents(), (Events{pageSent("5"), pageSent("5")}));
}

TEST_F(DocumentPlayerTest, TheFirstPageShownCountsAndAProgressPastThePagesIsKept) {
    struct Case {
        double progress;
        std::size_t opensAt;
        const char* sent;
    };
    // With five pages, 0 opens the first page and sends 1, since showing it counts. 9 opens the
    // last index, 4, yet still sends 9, so stored progress is not lowered. 2.7 drops its fraction:
    // index 1, sent as 2.
    const Case cases[] = {{0, 0, "1"}, {3, 2, "3"}, {9, 4, "9"}, {2.7, 1, "2"}};
    for (const auto& c : cases) {
        // Without clearing, the exact comparison below would also see the records of earlier
        // cases.
        gateway().recorder().clear();
        open(documentItem(5, c.progress));
        auto browser = showPages();
        ASSERT_TRUE(browser);
        EXPECT_EQ(browser->currentIndex(), c.opensAt) << c.progress;
        close();
        EXPECT_EQ(studyEvents(), (Events{pageSent(c.sent)})) << c.progress;
        // Takes this case's page off the stack before the next case pushes its own.
        nav->popViewControllerAnimated(false);
        advance();
    }
}

TEST_F(DocumentPlayerTest, ADocumentWithoutPagesKeepsThePictureAndOpensNothing) {
    open(documentItem(2, 0));
    const auto shown = platform::ImageView_WebCache::imageURL(*page->imageView());
    // The same controller gets the empty item, so the picture of the two-page document is still
    // there to compare with.
    page->setCourseDetail(documentItem(0, 0));
    EXPECT_TRUE(page->keys().empty());
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*page->imageView()), shown);
    EXPECT_FALSE(showPages());
    EXPECT_TRUE(studyEvents().empty());
}

}  // namespace
