// The emoji keyboard: pages and places of the emoji, what its keys report, and sliding.
#include "app/composer/keyboard/JixEmojiView.h"

#include <gtest/gtest.h>

#include "platform/ui/Driver.h"
#include "platform/ui/Window.h"
#include "tests/app/composer/support/EmojiTableFixture.h"

namespace {

constexpr double kWidth = 320;
constexpr double kHeight = 216;

// Notes a tap as code, a space, url. The send and delete keys come through the same call with an
// empty url, so their entries end in the space.
class Listener : public JixEmojiViewDelegate {
  public:
    void emojiView_didEmojiClickedWithCode(JixEmojiView&, const std::string& code,
                                           const std::string& url) override {
        taps.push_back(code + " " + url);
    }
    std::vector<std::string> taps;
};

// Answers no when asked whether it wants taps, so the keyboard must not call it.
class Silent : public JixEmojiViewDelegate {
  public:
    bool respondsToEmojiClicked() const override { return false; }
};

class JixEmojiViewTest : public composer_test::EmojiTableFixture {
  protected:
    // The table and the delete key's picture are put in place before the view is built. The view
    // gets only a weak reference; the fixture's member keeps the listener alive.
    std::shared_ptr<JixEmojiView> keyboard(std::size_t emoji) {
        writeNumberedTable(emoji);
        platform::Image::registerNamedImage(JixEmojiView::kDeleteImage, {28, 20});
        return platform::make<JixEmojiView>(platform::Rect{0, 400, kWidth, kHeight},
                                            platform::WeakRef<JixEmojiViewDelegate>(listener));
    }
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(JixEmojiViewTest, PagesOfFourRowsOfSeven) {
    struct Case {
        std::size_t emoji;
        long pages;
    };
    // A page holds 4 x 7 = 28, and the page count is emoji / 28 + 1 with the remainder dropped: 57
    // gives 3, none gives 1, and exactly 28 gives 2, the second one empty.
    for (const Case c : {Case{28, 2}, Case{29, 2}, Case{0, 1}, Case{57, 3}}) {
        SCOPED_TRACE(c.emoji);
        // The table is read once per process, so each size needs a reset before its own table
        // counts.
        platform::SharedInstances::resetAll();
        platform::Bundle::main().setResourceRoot(box->root());
        const auto view = keyboard(c.emoji);
        EXPECT_EQ(view->pageControl()->numberOfPages(), c.pages);
        EXPECT_EQ(view->pageControl()->currentPage(), 0);
        EXPECT_EQ(view->scrollView()->contentSize().width, kWidth * static_cast<double>(c.pages));
        ASSERT_EQ(view->emojiButtonArray().size(), c.emoji);
    }
    platform::SharedInstances::resetAll();
    platform::Bundle::main().setResourceRoot(box->root());
    const auto view = keyboard(29);
    const auto& buttons = view->emojiButtonArray();
    EXPECT_EQ(buttons[0]->frame(), (platform::Rect{0, 0, 45, 45}));
    // Row and column are index / 7 and index % 7, in steps of 45: 8 lands at (45, 45), and 27 at
    // row 3, column 6, which is (270, 135). Index 28 starts the second page, one width of 320 to
    // the right.
    EXPECT_EQ(buttons[8]->frame(), (platform::Rect{45, 45, 45, 45}));
    EXPECT_EQ(buttons[27]->frame(), (platform::Rect{270, 135, 45, 45}));
    EXPECT_EQ(buttons[28]->frame(), (platform::Rect{kWidth, 0, 45, 45}));
    EXPECT_EQ(buttons[28]->tag(), 11028);
    EXPECT_EQ(buttons[28]->currentImage(), platform::Image::imageNamed("e28"));
    EXPECT_EQ(view->sendButton()->frame(), (platform::Rect{kWidth - 60, kHeight - 35, 50, 25}));
    EXPECT_EQ(view->deleteButton()->frame(), (platform::Rect{0, kHeight - 44, 47, 44}));
    EXPECT_EQ(view->pageControl()->frame(),
              (platform::Rect{kWidth / 2 - 15, kHeight - 20, 30, 10}));
}

TEST_F(JixEmojiViewTest, KeysAndEmojiReportWhatWasTapped) {
    const auto view = keyboard(30);
    auto window = std::make_shared<platform::Window>();
    window->addSubview(view);
    view->setFrame({0, 0, kWidth, kHeight});
    window->makeKeyAndVisible();
    platform::Driver driver;
    ASSERT_TRUE(driver.tapTag(JixEmojiView::kEmojiTagBase + 8));
    ASSERT_TRUE(driver.tap("发送"));
    ASSERT_TRUE(driver.tapTag(JixEmojiView::kDeleteTag));
    EXPECT_EQ(listener->taps, (std::vector<std::string>{"/e8 e8", "send ", "delete "}));

    // The second page: scrolled there, the indicator follows once the scrolling has stopped.
    ASSERT_TRUE(driver.scrollToPage(view->scrollView(), 1));
    platform::RunLoop::main().runFor(1);
    EXPECT_EQ(view->pageControl()->currentPage(), 1);
    ASSERT_TRUE(driver.tapTag(JixEmojiView::kEmojiTagBase + 29));
    EXPECT_EQ(listener->taps.back(), "/e29 e29");

    view->hideSendBtn();
    EXPECT_TRUE(view->sendButton()->isHidden());
    EXPECT_FALSE(view->deleteButton()->isHidden());
    EXPECT_FALSE(driver.tap("发送"));

    // A listener that does not answer is not told.
    auto silent = std::make_shared<Silent>();
    // The local silent has to live through the tap below, since the view is given only a weak
    // reference to it.
    view->setDelegate(platform::WeakRef<JixEmojiViewDelegate>(silent));
    ASSERT_TRUE(driver.tapTag(JixEmojiView::kDeleteTag));
    // The four are /e8, send, delete and /e29; the last delete adds none.
    EXPECT_EQ(listener->taps.size(), 4u);
}

TEST_F(JixEmojiViewTest, SlidesInAndOutOnceEach) {
    const auto view = keyboard(3);
    EXPECT_FALSE(view->isAppeared());
    // Hiding a keyboard that was never shown must leave it at 400, not push it down by its height.
    view->hideEmojiView();
    EXPECT_EQ(view->frame().origin.y, 400);
    view->showEmojiView();
    view->showEmojiView();
    EXPECT_TRUE(view->isAppeared());
    // The second show is ignored: one slide gives 400 - 216 = 184, two would give -32. The double
    // hide likewise stops at 400.
    EXPECT_EQ(view->frame().origin.y, 400 - kHeight);
    view->hideEmojiView();
    view->hideEmojiView();
    EXPECT_FALSE(view->isAppeared());
    EXPECT_EQ(view->frame().origin.y, 400);
}

}  // namespace
