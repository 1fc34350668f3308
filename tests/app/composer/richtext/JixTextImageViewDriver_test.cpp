// Rich text on screen in the app's shell: what the screen prints for it, taps on its links and
// beside them, and views of two sizes side by side.
#include <gtest/gtest.h>

#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/composer/richtext/JixTextImageGenerator.h"
#include "app/framework/shell/JixTabBarController.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/foundation/URL.h"
#include "platform/ui/Driver.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"
#include "tests/app/support/GatewayFixture.h"

namespace {

// A link that fails at once when the web page loads it.
constexpr const char* kLink = "http://127.0.0.7:1/kib/a";

// Counts the touches that reach it from the text above it.
class TouchCountingView : public platform::View {
  public:
    using View::View;
    // The base class isn't called, so a touch that arrives here goes no further up and is counted
    // once.
    void touchesBegan(const platform::Touches&) override { ++began; }
    int began = 0;
};

class JixTextImageViewDriverTest : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        // Unlike the generator's tests, these take their emoji table from the program's own
        // resources, where codes such as "/微笑" are found.
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        startSignedIn("10001");
        shell = platform::make<JixTabBarController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        // The shell has to settle before the driver is asked for its visible page, to which the
        // holder is added. From then on taps and printed text go through the real view tree.
        settle();
        holder = platform::make<TouchCountingView>(platform::Rect{0, 100, 375, 300});
        driver.visiblePage()->view()->addSubview(holder);
        platform::NotificationCenter::defaultCenter().addObserver(
            this, JixTextImageView::kShouldOpenUrlNotification, nullptr,
            [this](const platform::Notification& n) {
                const auto* value = n.find(JixTextImageView::kUrlKey);
                const auto* url = value ? value->payloadAs<platform::URL>() : nullptr;
                // A notification without a usable URL is recorded as "?", so it shows up in the
                // comparison instead of going unnoticed.
                opened.push_back(url ? url->absoluteString() : "?");
            });
    }
    void TearDown() override {
        // The observer's callback uses this fixture, so it is removed before anything it could
        // reach is taken down.
        platform::NotificationCenter::defaultCenter().removeObserver(this);
        window.reset();
        shell.reset();
        GatewayFixture::TearDown();
    }

    // The holder keeps the view alive, so a caller may ignore the result. Settling lets the layout
    // arrive, and the view that comes back has its final size.
    std::shared_ptr<JixTextImageView> show(const std::string& text, double font,
                                           platform::Point at = {10, 10}, double width = 300) {
        auto view = JixTextImageGenerator::sharedGenerator()->generateTextImageViewWithFrame(
            {at, {width, 0}}, text, std::nullopt, font);
        holder->addSubview(view);
        settle();
        return view;
    }

    // Collects the pictures a view has drawn, with each call's own transform applied, so that the
    // boxes come out in one coordinate system however the drawing was shifted or flipped. The
    // context is used unchecked: the view must have been laid out with text that isn't empty.
    static std::vector<platform::Rect> emojiBoxes(const platform::View& view) {
        std::vector<platform::Rect> boxes;
        for (const auto& call : view.displayContext()->drawCalls()) {
            if (call.kind == platform::GraphicsContext::DrawCall::Kind::DrawImage)
                boxes.push_back(call.ctm.apply(call.rect));
        }
        return boxes;
    }

    std::shared_ptr<JixTabBarController> shell;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<TouchCountingView> holder;
    platform::Driver driver;
    std::vector<std::string> opened;
};

TEST_F(JixTextImageViewDriverTest, TheScreenPrintsTheLinesTheViewDrew) {
    // At 12 points "/微笑" is an 18-point box; at width 160 the link goes on a line of its own.
    show("看/微笑这个 " + std::string(kLink) + " 吧", 12, {10, 10}, 160);
    // The screen joins the drawn lines with " / ". The emoji appears as the space that holds its
    // place, and the blanks where the text broke are not printed.
    EXPECT_NE(driver.screen().find("\"看 这个 / " + std::string(kLink) + " / 吧\""),
              std::string::npos)
        << driver.screen();
}

TEST_F(JixTextImageViewDriverTest, ATappedLinkOpensInTheShellsModalWebPage) {
    show("看 " + std::string(kLink) + " 吧/赞", 15);
    ASSERT_TRUE(driver.tap(kLink)) << driver.screen();
    settle();
    // Comparing the whole list also shows that one tap posts one notification; the zero count
    // below shows that the link kept the touch to itself.
    EXPECT_EQ(opened, std::vector<std::string>{kLink});
    EXPECT_EQ(holder->began, 0);
    // With nothing presented, or a controller of another kind, the cast gives null and the
    // assertion below ends the test.
    auto* stack =
        dynamic_cast<platform::NavigationController*>(shell->presentedViewController().get());
    ASSERT_TRUE(stack);
    auto* page = dynamic_cast<ZoneHomePageImgViewController*>(stack->topViewController());
    // Each pointer is tested before the next is reached through it.
    ASSERT_TRUE(page && page->zoneOperation() && page->zoneOperation()->link());
    EXPECT_EQ(page->zoneOperation()->link()->linkUrl(), kLink);
}

TEST_F(JixTextImageViewDriverTest, ATapBesideALinkIsPassedOnOnce) {
    show("看 " + std::string(kLink), 15);
    ASSERT_TRUE(driver.tap("看"));
    // Exactly one: the text neither swallows a touch beside its link nor hands it on twice.
    EXPECT_EQ(holder->began, 1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(shell->presentedViewController());
}

TEST_F(JixTextImageViewDriverTest, ViewsOfTwoSizesDrawEmojiBoxesOfTheirOwnSize) {
    // Both views come from the same generator and stay on screen together, so a size remembered
    // from the other view would show in the boxes. The "a" is half the font size wide, which puts
    // the boxes at 6 and 7.5; their lower edges are at 12 + 5 = 17 and 15 + 5 = 20, from which the
    // box height is taken off.
    const auto small = show("a/微笑", 12, {10, 10});
    const auto large = show("a/微笑", 15, {10, 60});
    // The box is as wide as "　 " (1.5 × the size); its bottom 5 points below the baseline.
    EXPECT_EQ(emojiBoxes(*small), (std::vector<platform::Rect>{{6, 17 - 18, 18, 18}}));
    EXPECT_EQ(emojiBoxes(*large), (std::vector<platform::Rect>{{7.5, 20 - 22.5, 22.5, 22.5}}));
}

TEST_F(JixTextImageViewDriverTest, AViewReleasedBeforeItsLayoutArrivesIsLeftAlone) {
    auto generator = JixTextImageGenerator::sharedGenerator();
    auto gone = generator->generateTextImageViewWithFrame({0, 0, 300, 0}, "a/微笑 www.k.cn",
                                                          std::nullopt, 12);
    auto kept = generator->generateTextImageViewWithFrame({0, 0, 300, 0}, "a/微笑 www.k.cn",
                                                          std::nullopt, 12);
    // A weak pointer watches the view without keeping it alive. That it expires at once shows that
    // the pending layout holds no owning reference.
    std::weak_ptr<JixTextImageView> watch = gone;
    gone.reset();
    EXPECT_TRUE(watch.expired());
    // The layouts arrive only now, one of them for a view that is gone. The other view has the
    // same text and size and must still get its typesetter and its one link.
    settle();
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(kept->typesetter());
    EXPECT_EQ(kept->textCheckingResultArray().size(), 1u);
}

}  // namespace
