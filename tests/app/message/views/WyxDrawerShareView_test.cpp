/*
 * Checks two views that slide over the key window, a share drawer and a download popup, through
 * real taps and a run loop moved forward by hand. Each case sets a view's options and callback,
 * shows it, lets the animation finish and then compares frames, labels and what the callback
 * received. Every tap depends on the window made in the set-up and on the animation being over.
 * Closing is checked through the view's superview, which becomes null once the view has left the
 * window.
 */
#include "app/message/views/WyxDrawerShareView.h"

#include <gtest/gtest.h>

#include "app/message/views/WyxSubscribeDownloadView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

class ShareViewsTest : public platform::UiTest {
  protected:
    // The window has to be key and visible before a view is shown, and the loop is drained so that
    // no pending layout disturbs the first measurement.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(platform::make<platform::ViewController>());
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }
    platform::Driver driver;
    std::shared_ptr<platform::Window> window;
};

TEST_F(ShareViewsTest, TheDrawerRisesOneRowOrTwoAndTellsTheTappedItem) {
    const double height = window->bounds().size.height;
    for (bool download : {false, true}) {
        SCOPED_TRACE(download);
        auto drawer = platform::make<WyxDrawerShareView>();
        std::vector<long> picked;
        // The callback writes to a local list by reference; both live for one pass of the loop, so
        // each pass starts with no picks.
        drawer->setPicked([&picked](long tag) { picked.push_back(tag); });
        drawer->setShouldShowDownload(download);
        EXPECT_EQ(drawer->frame(), window->bounds());
        // Before it is shown the container lies just below the visible area, its top edge on the
        // window's bottom edge.
        EXPECT_EQ(drawer->drawerContainerView()->frame().origin.y, height);
        drawer->show();
        loop().runFor(0.6);
        // The container rises by its own height: 120 for one row, 200 with the download row, 80
        // more. In a window 800 high its top would stop at 680 or 600.
        EXPECT_EQ(drawer->drawerContainerView()->frame().origin.y, height - (download ? 200 : 120));
        EXPECT_EQ(drawer->downloadBtn()->isHidden(), !download);
        // The button keeps this frame in both passes, so hiding it does not move it. It is a
        // quarter of the window wide and 80 high, the height the second row adds.
        EXPECT_EQ(drawer->downloadBtn()->frame(),
                  (platform::Rect{0, 100, window->bounds().size.width / 4, 80}));
        ASSERT_TRUE(driver.tap("微信朋友圈"));
        // The second tap can land only because picking an item leaves the drawer open. The tags 1
        // and 2 arrive in the order tapped.
        ASSERT_TRUE(driver.tap("珂文"));
        EXPECT_EQ(picked, (std::vector<long>{1, 2}));
        // A tap outside the items closes it without a pick.
        ASSERT_TRUE(driver.tapView(drawer->bgView()));
        loop().runFor(0.4);
        EXPECT_EQ(drawer->superview(), nullptr);
        EXPECT_EQ(picked.size(), 2u);
    }
}

TEST_F(ShareViewsTest, TheDownloadItemShowsWhetherTheFileIsKept) {
    auto drawer = platform::make<WyxDrawerShareView>();
    // The title follows the flag in both directions, and the drawer need not be shown for that.
    drawer->setIsDownloaded(true);
    EXPECT_EQ(drawer->downloadBtn()->titleForState(platform::control_state::Normal), "已下载");
    drawer->setIsDownloaded(false);
    EXPECT_EQ(drawer->downloadBtn()->titleForState(platform::control_state::Normal), "下载");
}

TEST_F(ShareViewsTest, ThePopupDownloadsFromItsButtonAndClosesFromOutside) {
    int downloads = 0;
    auto popup = platform::make<WyxSubscribeDownloadView>();
    popup->setFileName("培训计划.pdf");
    popup->setDownload([&downloads] { ++downloads; });
    popup->show();
    loop().runFor(0.6);
    EXPECT_EQ(popup->label()->text(), "培训计划.pdf");
    EXPECT_EQ(
        popup->containerView()->frame().size,
        (platform::Size{WyxSubscribeDownloadView::kWidth, WyxSubscribeDownloadView::kHeight}));
    auto result = driver.tapView(popup->containerView());  // on the card: nothing
    ASSERT_TRUE(result) << result.message;
    // A tap on the card must not pass through to the background, so the popup is still attached to
    // the window.
    EXPECT_EQ(popup->superview().get(), window.get());
    ASSERT_TRUE(driver.tap("下载"));
    EXPECT_EQ(downloads, 1);
    // The dimmed background's middle lies under the card: a tap at its edge reaches the popup.
    EXPECT_TRUE(popup->receiveTap());
    loop().runFor(0.4);
    EXPECT_EQ(popup->superview(), nullptr);
    // Closing is not a download: the count stays at the one made by the button.
    EXPECT_EQ(downloads, 1);
}

}  // namespace
