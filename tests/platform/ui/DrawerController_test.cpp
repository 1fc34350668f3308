/*
 * Checks a container that slides a centre page aside to uncover a page on the left or right.
 * Frames take their final values as soon as a motion starts, while the open side, the completion
 * call and the closing page events wait for the simulated clock, so tests let the loop run before
 * they read the result. Pages write their life-cycle events to one shared log, which shows the
 * order across pages. Opening and closing is driven in three ways: direct calls, gestures filtered
 * by masks, and the driver acting as a person.
 */
#include "platform/ui/DrawerController.h"

#include <gtest/gtest.h>

#include "PageLog.h"
#include "UiTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;
namespace open_mode = open_drawer_gesture_mode;
namespace close_mode = close_drawer_gesture_mode;

// A page with one label and one button that counts its taps.
class TextPage : public LogPage {
  public:
    // The name labels the page's entries in the log, while the text is what the screen shows; the
    // button's title is made from the same text.
    TextPage(std::string name, std::shared_ptr<Log> log, std::string text)
        : LogPage(std::move(name), std::move(log)), text_(std::move(text)) {}
    void viewDidLoad() override {
        // The base class writes the log entry, so leaving out this call would remove viewDidLoad
        // from the expected sequences.
        LogPage::viewDidLoad();
        auto label = std::make_shared<Label>(Rect(20, 100, 200, 20));
        label->setText(text_);
        view()->addSubview(label);
        button->setTitle(text_ + "按钮", control_state::Normal);
        button->addTarget(this, &TextPage::tapped, control_events::TouchUpInside);
        view()->addSubview(button);
    }
    void tapped() { ++taps; }
    // Created with the page and not in viewDidLoad, so a test can hold the button before the view
    // is loaded.
    std::shared_ptr<Button> button = std::make_shared<Button>(Rect(20, 200, 150, 40));
    int taps = 0;

  private:
    std::string text_;
};

class DrawerTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        center = make<TextPage>("center", log, "论坛");
        right = make<TextPage>("right", log, "班级菜单");
        // There is no left page at first. Tests that need one add it themselves, and the others
        // rely on that side being empty.
        drawer = make<DrawerController>(center, nullptr, right);
        drawer->setMaximumLeftDrawerWidth(273);
        drawer->setMaximumRightDrawerWidth(273);
        drawer->setOpenDrawerGestureModeMask(open_mode::PanningNavigationBar |
                                             open_mode::PanningCenterView |
                                             open_mode::BezelPanningCenterView);
        drawer->setCloseDrawerGestureModeMask(
            close_mode::PanningNavigationBar | close_mode::PanningCenterView |
            close_mode::BezelPanningCenterView | close_mode::TapNavigationBar |
            close_mode::TapCenterView | close_mode::PanningDrawerView);
        drawer->setDimsCenterWhenOpen(true);
        // The drawer sits inside the navigation controller, so the centre page finds that
        // controller through its parent.
        nav = make<NavigationController>(drawer);
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        settle();
        // Starting up loads and shows the centre page. Dropping those entries lets each test
        // expect only what it causes.
        log->clear();
    }
    // The log since the last call, without the page log's notes about navigation stacks (the
    // drawer's pages are not on one).
    Log take() {
        Log taken;
        for (std::string line : *log) {
            for (const std::string note : {" (popped)", " (no nav)"}) {
                // Cuts from the note to the end of the line, so "right.viewWillAppear (no nav)"
                // becomes "right.viewWillAppear".
                if (auto at = line.find(note); at != std::string::npos) line.erase(at);
            }
            taken.push_back(line);
        }
        // Emptying the log makes consecutive calls return separate stretches of events.
        log->clear();
        return taken;
    }
    // Long enough for any drawer motion to end.
    void settle() { loop().runFor(1.0); }

    // Initialised with the fixture, because SetUp hands this pointer to the pages and they all
    // must write to the same log.
    std::shared_ptr<Log> log = std::make_shared<Log>();
    std::shared_ptr<Window> window;
    std::shared_ptr<TextPage> center;
    std::shared_ptr<TextPage> right;
    std::shared_ptr<DrawerController> drawer;
    std::shared_ptr<NavigationController> nav;
    Driver driver;
};

TEST_F(DrawerTest, OpensOverItsDurationOnTheClockAndTheSideChangesWhenTheMotionEnds) {
    std::vector<bool> finished;
    drawer->openDrawerSide(DrawerSide::Right, true, [&](bool f) { finished.push_back(f); });
    // Final places at once: the centre stands 273 points to the left; the right page comes on.
    EXPECT_EQ(drawer->centerContainerView()->frame().minX(), -273);
    EXPECT_EQ(right->view()->frame(), Rect(375 - 273, 0, 273, 667));
    EXPECT_FALSE(right->view()->isHidden());
    EXPECT_FALSE(drawer->centerDimmingView()->isHidden());
    EXPECT_EQ(take(), (Log{"right.viewDidLoad", "right.viewWillAppear"}));
    // The side names where the drawer has come to rest, so it stays None during the motion
    // although the frames are already final.
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);

    const double duration = 273 / DrawerController::kAnimationVelocity;  // 0.325 s
    // The two waits bracket the end: 0.315 s is just short of 0.325 s, and 0.335 s is just past
    // it.
    loop().runFor(duration - 0.01);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);
    loop().runFor(0.02);
    EXPECT_EQ(finished, std::vector<bool>{true});
    EXPECT_EQ(drawer->openSide(), DrawerSide::Right);
    EXPECT_EQ(take(), Log{"right.viewDidAppear"});
    EXPECT_NEAR(Application::sharedApplication().animator().records().back().duration, duration,
                1e-9);

    // Closing without animation still ends on a later turn, as the platform's motion does.
    drawer->closeDrawerAnimated(false, [&](bool f) { finished.push_back(f); });
    EXPECT_EQ(drawer->centerContainerView()->frame().minX(), 0);
    // Even without animation the side and the completion wait for the loop. Code that reads the
    // side straight after closing still sees the old one.
    EXPECT_EQ(drawer->openSide(), DrawerSide::Right);
    settle();
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);
    EXPECT_EQ(finished, (std::vector<bool>{true, true}));
    EXPECT_TRUE(right->view()->isHidden());
    EXPECT_TRUE(drawer->centerDimmingView()->isHidden());
    EXPECT_EQ(take(), (Log{"right.viewWillDisappear", "right.viewDidDisappear"}));
}

TEST_F(DrawerTest, ASideWithoutAPageDoesNotOpenAndTheMenuButtonChainsCloseThenOpen) {
    // Starts as true, so the false below proves that the completion was called and reported
    // failure.
    bool leftFinished = true;
    drawer->openDrawerSide(DrawerSide::Left, true, [&](bool f) { leftFinished = f; });
    settle();
    EXPECT_FALSE(leftFinished);
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);
    EXPECT_EQ(drawer->centerContainerView()->frame().minX(), 0);

    // A left page, open; then what a menu button does: close, and open the right once closed.
    auto left = make<TextPage>("left", log, "左侧");
    drawer->setLeftDrawerViewController(left);
    drawer->openDrawerSide(DrawerSide::Left, false, nullptr);
    settle();
    ASSERT_EQ(drawer->openSide(), DrawerSide::Left);
    EXPECT_EQ(drawer->centerContainerView()->frame().minX(), 273);
    // The second opening is asked for in the completion of the first motion, when the side is
    // already None.
    drawer->closeDrawerAnimated(
        true, [&](bool) { drawer->openDrawerSide(DrawerSide::Right, true, nullptr); });
    // Each motion over 273 points takes about 0.325 s. After 0.4 s the closing is over and the
    // opening is under way; after 0.8 s, more than twice 0.325, both are done.
    loop().runFor(0.4);
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);
    loop().runFor(0.4);
    EXPECT_EQ(drawer->openSide(), DrawerSide::Right);
    EXPECT_TRUE(left->view()->isHidden());
    EXPECT_FALSE(left->isVisible());
    EXPECT_TRUE(right->isVisible());
}

TEST_F(DrawerTest, AMotionTurnedAroundReportsUnfinishedAndTheLastOneDecides) {
    std::vector<std::string> ends;
    drawer->openDrawerSide(DrawerSide::Right, true,
                           [&](bool f) { ends.push_back(f ? "open done" : "open cut"); });
    // The opening is turned around after 0.1 of its 0.325 s.
    loop().runFor(0.1);
    drawer->closeDrawerAnimated(true,
                                [&](bool f) { ends.push_back(f ? "close done" : "close cut"); });
    settle();
    // Both completions run exactly once, the interrupted one first and with false, so a caller
    // waiting on the opening is not left without an answer.
    EXPECT_EQ(ends, (std::vector<std::string>{"open cut", "close done"}));
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);
    EXPECT_FALSE(right->isVisible());
    EXPECT_TRUE(right->view()->isHidden());
}

TEST_F(DrawerTest, GesturesFollowTheModesAndThePanSwitch) {
    struct Case {
        const char* name;
        OpenDrawerGestureMode open;
        CloseDrawerGestureMode close;
        bool panEnabled;
        bool startOpen;
        DrawerGesture gesture;
        // For a pan this is the side it pulls towards. Right opens the right drawer; with that
        // drawer already open, Left closes it and Right changes nothing.
        DrawerSide side;
        bool acts;
    };
    // A zero mask allows nothing, so each case leaves on only the mode it is about. The pan switch
    // stops pans but not taps, which is why a tap still closes with it off.
    const Case cases[] = {
        {"pan centre opens", open_mode::PanningCenterView, 0, true, false,
         DrawerGesture::PanCenterView, DrawerSide::Right, true},
        {"bezel counts as centre pan", open_mode::PanningCenterView, 0, true, false,
         DrawerGesture::BezelPanCenterView, DrawerSide::Right, true},
        {"bezel only, centre pan refused", open_mode::BezelPanningCenterView, 0, true, false,
         DrawerGesture::PanCenterView, DrawerSide::Right, false},
        {"pan switched off", open_mode::All, 0, false, false, DrawerGesture::PanCenterView,
         DrawerSide::Right, false},
        {"no page on the left", open_mode::All, 0, true, false, DrawerGesture::PanCenterView,
         DrawerSide::Left, false},
        {"a tap never opens", open_mode::All, close_mode::All, true, false,
         DrawerGesture::TapCenterView, DrawerSide::Right, false},
        {"tap centre closes", 0, close_mode::TapCenterView, true, true,
         DrawerGesture::TapCenterView, DrawerSide::None, true},
        {"tap on the bar not allowed", 0, close_mode::TapCenterView, true, true,
         DrawerGesture::TapNavigationBar, DrawerSide::None, false},
        {"tap still closes with the pan off", 0, close_mode::TapCenterView, false, true,
         DrawerGesture::TapCenterView, DrawerSide::None, true},
        {"pan on the drawer closes", 0, close_mode::PanningDrawerView, true, true,
         DrawerGesture::PanDrawerView, DrawerSide::Left, true},
        {"pan further open does nothing", 0, close_mode::All, true, true,
         DrawerGesture::PanCenterView, DrawerSide::Right, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Direct calls do not pass through the masks: the ones left by the previous case still
        // apply here, often with no opening mode at all, and the drawer opens nevertheless. That
        // gives each case a known start.
        drawer->closeDrawerAnimated(false, nullptr);
        if (c.startOpen) drawer->openDrawerSide(DrawerSide::Right, false, nullptr);
        settle();
        drawer->setOpenDrawerGestureModeMask(c.open);
        drawer->setCloseDrawerGestureModeMask(c.close);
        drawer->panGesture().setEnabled(c.panEnabled);
        // Taken after settling, so the comparison below sees only the gesture's effect. The answer
        // of performGesture and a real change of side must match in both directions.
        const DrawerSide before = drawer->openSide();
        EXPECT_EQ(drawer->performGesture(c.gesture, c.side), c.acts);
        settle();
        EXPECT_EQ(drawer->openSide() != before, c.acts);
    }
}

TEST_F(DrawerTest, TheDriverOpensAndClosesItAndTheCentreTakesNoTapWhileOpen) {
    EXPECT_NE(driver.screen().find("[drawer closed]"), std::string::npos);
    EXPECT_EQ(driver.visiblePage(), center.get());
    ASSERT_TRUE(driver.tap("论坛按钮"));
    EXPECT_EQ(center->taps, 1);

    ASSERT_TRUE(driver.openDrawer(DrawerSide::Right));
    settle();
    const std::string screen = driver.screen();
    EXPECT_NE(screen.find("[drawer right]"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\"班级菜单\""), std::string::npos) << screen;
    // With the drawer open its page counts as the visible one, not the centre that is still partly
    // on the screen.
    EXPECT_EQ(driver.visiblePage(), right.get());
    EXPECT_EQ(driver.visibleDrawer(), drawer.get());

    EXPECT_TRUE(driver.closeDrawer());
    settle();
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);

    // With a left drawer open the centre's button is still partly in sight, but under the
    // drawer's hold: the tap closes the drawer instead.
    drawer->setLeftDrawerViewController(make<TextPage>("left", log, "左侧"));
    ASSERT_TRUE(driver.openDrawer(DrawerSide::Left));
    settle();
    // The button spans 20 to 170 in the centre page, which has moved 273 to the right, so it lies
    // from 293 to 443 on a screen 375 wide and 82 points of it can be hit. The tap counts as
    // delivered, but the button's count stays at 1.
    EXPECT_TRUE(driver.tapView(center->button));
    EXPECT_EQ(center->taps, 1);
    settle();
    EXPECT_EQ(drawer->openSide(), DrawerSide::None);

    // The hold-to-talk bar switches the pan off: a person cannot open it then.
    drawer->panGesture().setEnabled(false);
    drawer->panGesture().setCancelsTouchesInView(false);
    // The driver is bound by the same rules as a person, unlike openDrawerSide, and reports false
    // when no permitted gesture can do it.
    EXPECT_FALSE(driver.openDrawer(DrawerSide::Right));
    drawer->panGesture().setEnabled(true);
    EXPECT_TRUE(driver.openDrawer(DrawerSide::Right));
    settle();
    // The drawer is open at this point, so the refusal comes from the empty closing mask alone.
    drawer->setCloseDrawerGestureModeMask(close_mode::None);
    EXPECT_FALSE(driver.closeDrawer());
}

TEST_F(DrawerTest, ANewCentreReplacesTheOldOneOnScreenInThePlatformsOrder) {
    auto entry = make<TextPage>("entry", log, "同学录");
    drawer->setCenterViewController(entry);
    // The new page is loaded before the old one is told that it will leave, and both "will" events
    // come within the call itself.
    EXPECT_EQ(take(),
              (Log{"entry.viewDidLoad", "center.viewWillDisappear", "entry.viewWillAppear"}));
    settle();
    // The "did" events follow on a later turn. The change of parent is reported last, for the page
    // that leaves before the one that arrives.
    EXPECT_EQ(take(), (Log{"center.viewDidDisappear", "entry.viewDidAppear",
                           "center.didMoveToNoParent", "entry.didMoveToParent"}));
    // The old page must be let go of both as a child and as a view; it stays alive only because
    // the fixture holds it.
    EXPECT_EQ(center->parentViewController(), nullptr);
    EXPECT_EQ(center->view()->superviewPointer(), nullptr);
    EXPECT_EQ(entry->navigationController(), nav.get());
    EXPECT_NE(driver.screen().find("\"同学录\""), std::string::npos);
    EXPECT_EQ(driver.screen().find("\"论坛\""), std::string::npos);

    // Back again: the first page returns and the one that stood in for it leaves.
    drawer->setCenterViewController(center);
    settle();
    EXPECT_TRUE(center->isVisible());
    EXPECT_FALSE(entry->isVisible());
    EXPECT_EQ(entry->parentViewController(), nullptr);
}

TEST_F(DrawerTest, ShadowAndWidthsAreKeptAsSet) {
    EXPECT_TRUE(drawer->showsShadow());
    EXPECT_GT(drawer->centerContainerView()->layer().shadowOpacity(), 0);
    drawer->setShowsShadow(false);
    // The shadow belongs to the centre container's layer, and turning it off takes effect at once,
    // without a motion or a turn of the loop.
    EXPECT_EQ(drawer->centerContainerView()->layer().shadowOpacity(), 0);
    drawer->setMaximumRightDrawerWidth(200);
    drawer->openDrawerSide(DrawerSide::Right, false, nullptr);
    settle();
    EXPECT_EQ(drawer->centerContainerView()->frame().minX(), -200);
    // The width set last applies to the next opening: the centre moves 200 to the left and the
    // page starts at 375 - 200 = 175.
    EXPECT_EQ(right->view()->frame(), Rect(175, 0, 200, 667));
}

}  // namespace
}  // namespace platform
