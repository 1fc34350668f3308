/*
 * Feeds progress values straight into the web view's observable, without loading a page, and reads
 * the line layer's frame, opacity and colour. Time passes only through the test loop, so the
 * moments at which the line fades and resets can be pinned down.
 */
#include "app/framework/web/WyxProgressWebView.h"

#include <gtest/gtest.h>

#include "platform/ui/Layer.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace {

class WyxProgressWebViewTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // At a width of 300 a progress of 0.5 makes a line of 150, and 0.99 one of 297.
        view = platform::make<WyxProgressWebView>(platform::Rect{0, 0, 300, 500});
    }
    void report(double progress) { view->estimatedProgressObservable().set(progress); }
    double width() { return view->progresslayer()->frame().size.width; }
    double opacity() { return view->progresslayer()->opacity(); }

    std::shared_ptr<WyxProgressWebView> view;
};

TEST_F(WyxProgressWebViewTest, TheLineFollowsTheProgressAndGoesAwayAfterACompleteLoad) {
    ASSERT_TRUE(view->progresslayer());
    EXPECT_EQ(view->progresslayer()->frame(), (platform::Rect{0, 0, 0, 3}));
    report(0.5);
    EXPECT_EQ(width(), 150);
    EXPECT_EQ(opacity(), 1);
    report(0.3);  // lower than before: the width stays
    EXPECT_EQ(width(), 150);
    report(0.99);
    // A whole second at 0.99 leaves the line visible: only a complete load starts the hiding.
    loop().runFor(1.0);
    EXPECT_EQ(width(), 297);
    EXPECT_EQ(opacity(), 1);

    report(1.0);
    EXPECT_EQ(width(), 300);
    // The line is still opaque 0.39 s after completion and gone at 0.41 s. Its width is reset
    // later, by 0.51 s, so it is not seen shrinking.
    loop().runFor(0.39);
    EXPECT_EQ(opacity(), 1);
    loop().runFor(0.02);
    EXPECT_EQ(opacity(), 0);
    EXPECT_EQ(width(), 300);
    loop().runFor(0.1);
    EXPECT_EQ(view->progresslayer()->frame(), (platform::Rect{0, 0, 0, 3}));
    // The next load shows it again; its first report is lower than the last one, so the line
    // grows only from the second.
    report(0.1);
    EXPECT_EQ(opacity(), 1);
    EXPECT_EQ(width(), 0);
    // 0.3 is above the 0.1 before it, so the width becomes 0.3 * 300 = 90.
    report(0.3);
    EXPECT_EQ(width(), 90);
}

TEST_F(WyxProgressWebViewTest, AColourSetRecoloursTheLineAtOnce) {
    EXPECT_EQ(view->progresslayer()->backgroundColor(),
              platform::Color::colorWithRed(0.437, 0.932, 0, 1.0));
    view->setProgressColor(platform::Color::blackColor());
    EXPECT_EQ(view->progresslayer()->backgroundColor(), platform::Color::blackColor());
}

}  // namespace
