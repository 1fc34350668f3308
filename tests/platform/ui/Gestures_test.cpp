/*
 * Drives gesture recognisers through simulated touches and checks who reacts, in which order and
 * with which state. The fixture shows a page with a caption and a button; a test attaches
 * recognisers to its views, plays a gesture through the driver and reads the page's log, where
 * button actions and recogniser callbacks land in order of arrival. Tests that play several
 * gestures clear the log in between. A separate test covers how the shared device turns its
 * version string into numbers.
 */
#include <gtest/gtest.h>

#include "PageLog.h"
#include "UiTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

TEST(DeviceTest, SystemVersionReadsAsANumberAndSetsTheFrameworkVersion) {
    SharedInstances::resetAll();
    // The number is read from the first two parts, so "8.1.2" gives 8.1 and "11" gives 11.0. Text
    // without a leading number gives 0, which falls to the same framework number as 6.1.
    struct Case {
        const char* version;
        double number;
        double framework;
    } cases[] = {
        {"6.1", 6.1, 993.0},  {"7.0", 7.0, 1047.20},  {"8.1.2", 8.1, 1140.11},
        {"11", 11.0, 1443.0}, {"12.4", 12.4, 1543.0}, {"", 0, 993.0},
        {"beta", 0, 993.0},
    };
    auto& device = Device::currentDevice();
    for (const auto& c : cases) {
        device.setSystemVersion(c.version);
        EXPECT_DOUBLE_EQ(device.systemVersionNumber(), c.number) << c.version;
        EXPECT_DOUBLE_EQ(device.frameworkVersionNumber(), c.framework) << c.version;
    }
    device.setUserInterfaceIdiom(UserInterfaceIdiom::Pad);
    SharedInstances::resetAll();
    // The device is asked for anew after the reset, instead of through the reference taken
    // earlier, and must be back at its defaults: a phone on 11.0.
    EXPECT_EQ(Device::currentDevice().userInterfaceIdiom(), UserInterfaceIdiom::Phone);
    EXPECT_EQ(Device::currentDevice().systemVersion(), "11.0");
}

// A page with a caption, a button and whatever recognisers a case attaches; every action it
// gets is logged.
class GesturePage : public ViewController {
  public:
    std::shared_ptr<Label> caption = std::make_shared<Label>(Rect(20, 100, 200, 30));
    std::shared_ptr<Button> button = std::make_shared<Button>(Rect(20, 200, 200, 44));
    Log log;

    void viewDidLoad() override {
        caption->setText("说明");
        // The caption must accept touches itself, because several tests put recognisers on it and
        // tap or pan it directly.
        caption->setUserInteractionEnabled(true);
        button->setTitle("确定", control_state::Normal);
        button->addTarget(this, &GesturePage::confirmed, control_events::TouchUpInside);
        view()->addSubview(caption);
        view()->addSubview(button);
    }
    void confirmed() { log.push_back("button"); }
    // Makes a recogniser whose callbacks are logged as the name, a colon and the state's number,
    // such as "pan:1" for a pan that began. The page is passed as the target along with the
    // closure, which uses its log. The recogniser is returned so that a test can still set its
    // taps, edges or delegate before playing a gesture.
    template <class R>
    std::shared_ptr<R> attach(View& to, const std::string& name) {
        auto r = make<R>();
        r->addTarget(this, [this, name](GestureRecognizer& g) {
            log.push_back(name + ":" + std::to_string(static_cast<int>(g.state())));
        });
        to.addGestureRecognizer(r);
        return r;
    }
};

// A delegate whose answers are plain flags, so a test can change one between gestures without
// attaching a new delegate. The defaults let a recogniser begin and receive touches but not share
// them with another.
class GesturesAnswers : public GestureRecognizerDelegate {
  public:
    bool begin = true;
    bool together = false;
    bool receive = true;
    int asked = 0;
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override {
        ++asked;
        return begin;
    }
    bool gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(
        GestureRecognizer&, GestureRecognizer&) override {
        return together;
    }
    bool gestureRecognizer_shouldReceiveTouch(GestureRecognizer&, const Touch&) override {
        return receive;
    }
};

class GesturesTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<GesturePage>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        // Runs what showing the window has queued, so that a test starts with the page in place.
        loop().runUntilIdle();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<GesturePage> page;
    Driver driver;
};

// The states are kept as integers because the log holds their numbers as text.
constexpr int kRecognized = static_cast<int>(GestureRecognizerState::Recognized);
constexpr int kBegan = static_cast<int>(GestureRecognizerState::Began);
constexpr int kChanged = static_cast<int>(GestureRecognizerState::Changed);

TEST_F(GesturesTest, APageTapDoesNotStealTheButtonsTapButTakesTheRest) {
    // The recogniser sits on the page's root view, which also holds the button. A tap on the
    // button must reach the button alone, while a tap on the caption, which has no action of its
    // own, goes to the page.
    auto tap = page->attach<TapGestureRecognizer>(*page->view(), "page");
    EXPECT_EQ(tap->view(), page->view().get());

    EXPECT_TRUE(driver.tap("确定"));
    EXPECT_EQ(page->log, Log{"button"});
    page->log.clear();

    EXPECT_TRUE(driver.tap("说明"));
    EXPECT_EQ(page->log, Log{"page:" + std::to_string(kRecognized)});
    // The recogniser has gone back to its starting state once the tap is over, ready for the next
    // one.
    EXPECT_EQ(tap->state(), GestureRecognizerState::Possible);

    // A recogniser on the button itself wins over its own action.
    page->log.clear();
    page->attach<TapGestureRecognizer>(*page->button, "onButton");
    EXPECT_TRUE(driver.tap("确定"));
    EXPECT_EQ(page->log, Log{"onButton:" + std::to_string(kRecognized)});
    // One that leaves the touches to the views lets the button act too.
    page->log.clear();
    // The recogniser just attached is the button's first. With cancelling off, the button's action
    // still runs, and the log shows it after the recogniser's callback.
    page->button->gestureRecognizers().front()->setCancelsTouchesInView(false);
    EXPECT_TRUE(driver.tap("确定"));
    EXPECT_EQ(page->log, (Log{"onButton:" + std::to_string(kRecognized), "button"}));
}

TEST_F(GesturesTest, SingleAndDoubleTapsWithTheSingleWaitingForTheDouble) {
    auto single = page->attach<TapGestureRecognizer>(*page->caption, "single");
    auto twice = page->attach<TapGestureRecognizer>(*page->caption, "double");
    twice->setNumberOfTapsRequired(2);
    // Without this link the first tap of a double tap could already count as a single one, and the
    // second case expects "double" alone in the log.
    single->requireGestureRecognizerToFail(twice);
    const std::string r = ":" + std::to_string(kRecognized);
    struct Case {
        bool doubleTap;
        Log expected;
    } cases[] = {{false, {"single" + r}}, {true, {"double" + r}}};
    for (const auto& c : cases) {
        page->log.clear();
        auto view = driver.findText("说明");
        EXPECT_TRUE(c.doubleTap ? driver.doubleTapView(view) : driver.tapView(view));
        EXPECT_EQ(page->log, c.expected) << c.doubleTap;
    }
}

TEST_F(GesturesTest, LongPressSendsBeganThenEnded) {
    auto press = make<LongPressGestureRecognizer>();
    int began = 0;
    Log states;
    press->addTarget(page.get(), [&](GestureRecognizer& g) {
        states.push_back(std::to_string(static_cast<int>(g.state())));
        if (g.state() == GestureRecognizerState::Began) ++began;
    });
    page->caption->addGestureRecognizer(press);
    EXPECT_TRUE(driver.longPressView(page->caption));
    // These are the state numbers of began and ended. The separate counter ties the first of them
    // to the named state and shows that it came once.
    EXPECT_EQ(states, (Log{"1", "3"}));
    EXPECT_EQ(began, 1);
    // The driver's answer tells whether something took the gesture; here a short tap finds no
    // taker.
    EXPECT_FALSE(driver.tapView(page->caption)) << "a long press is no tap";
}

TEST_F(GesturesTest, PanCarriesItsTranslationAndADelegateDecides) {
    // Attached to the page's view but played over the caption, so the touch reaches the pan
    // through an ancestor of the view that was hit.
    auto pan = page->attach<PanGestureRecognizer>(*page->view(), "pan");
    Point seen;
    pan->addTarget(page.get(), [&](GestureRecognizer& g) {
        // Overwritten at each callback, so after the gesture it holds the final translation, which
        // must equal the full distance played.
        seen = static_cast<PanGestureRecognizer&>(g).translationInView(nullptr);
    });
    auto answers = std::make_shared<GesturesAnswers>();
    pan->setDelegate(answers);
    EXPECT_TRUE(driver.panView(page->caption, {0, 120}));
    EXPECT_EQ(page->log, (Log{"pan:" + std::to_string(kBegan), "pan:" + std::to_string(kChanged),
                              "pan:" + std::to_string(kRecognized)}));
    EXPECT_EQ(seen, Point(0, 120));
    // The driver's pan has a fixed nominal duration, so the speed is the distance divided by it,
    // 120 over that constant in y and 0 in x.
    EXPECT_EQ(pan->velocityInView(nullptr), Point(0, 120 / PanGestureRecognizer::kPlayedDuration));

    // Each row turns off one of the three conditions and leaves the other two on, which shows that
    // a single refusal is enough to stop the pan and keep the log empty.
    struct Case {
        bool begin, receive, enabled;
    } refused[] = {{false, true, true}, {true, false, true}, {true, true, false}};
    for (const auto& c : refused) {
        page->log.clear();
        answers->begin = c.begin;
        answers->receive = c.receive;
        pan->setEnabled(c.enabled);
        EXPECT_FALSE(driver.panView(page->caption, {0, 50}));
        EXPECT_TRUE(page->log.empty());
    }
}

TEST_F(GesturesTest, OneRecognizerAtATimeUnlessADelegateAllowsBoth) {
    // A pan inside the page and an edge pan on the page: the deeper one begins first.
    auto inner = page->attach<PanGestureRecognizer>(*page->caption, "inner");
    auto edge = page->attach<ScreenEdgePanGestureRecognizer>(*page->view(), "edge");
    edge->setEdges(rect_edge::Left);
    auto answers = std::make_shared<GesturesAnswers>();
    // Where the swipe from the edge starts.
    page->caption->setFrame({0, 300, 200, 60});
    struct Case {
        bool together;
        bool innerWaitsForEdge;
        Log firstOfEach;
    } cases[] = {
        {false, false, {"inner"}},
        {true, false, {"inner", "edge"}},
        {false, true, {"edge"}},
    };
    for (const auto& c : cases) {
        // A fresh inner recogniser is made for each case, so that a failure requirement set in one
        // case cannot carry over into the next.
        page->caption->removeGestureRecognizer(inner.get());
        inner = page->attach<PanGestureRecognizer>(*page->caption, "inner");
        inner->setDelegate(answers);
        // The delegate is set on the inner recogniser alone; its consent is enough for both to
        // begin.
        answers->together = c.together;
        // The requirement turns the usual order round: the edge pan succeeds on this swipe, so the
        // deeper pan that waits for its failure does not begin.
        if (c.innerWaitsForEdge) inner->requireGestureRecognizerToFail(edge);
        page->log.clear();
        EXPECT_TRUE(driver.swipeBack());
        Log began;
        // Keeps the entries for a beginning and cuts them at the colon, so "inner:1" counts as
        // "inner" and later changes or endings are left out.
        for (const auto& entry : page->log) {
            if (entry.ends_with(":" + std::to_string(kBegan)))
                began.push_back(entry.substr(0, entry.find(':')));
        }
        EXPECT_EQ(began, c.firstOfEach);
    }
    // A plain pan over the caption is no edge pan: only the inner one knows it.
    page->log.clear();
    // The inner pan left from the last case still waits for the edge pan. It can begin here
    // because a pan that starts away from the edge makes the edge pan fail.
    EXPECT_TRUE(driver.panView(page->caption, {30, 0}));
    EXPECT_EQ(page->log.front(), "inner:" + std::to_string(kBegan));
}

TEST_F(GesturesTest, TargetsAreWeakAndAViewDropsItsRecognizers) {
    auto tap = make<TapGestureRecognizer>();
    {
        // The page dies at the closing brace while the recogniser still has it as a target. The
        // tap below must skip that target instead of calling into a destroyed page.
        auto gone = make<GesturePage>();
        tap->addTarget(gone.get(), &GesturePage::confirmed);
    }
    page->caption->addGestureRecognizer(tap);
    EXPECT_TRUE(driver.tapView(page->caption));  // recognised, nobody told
    auto other = std::make_shared<View>(Rect(0, 0, 10, 10));
    // A recogniser belongs to one view at a time, so adding it here takes it off the caption
    // without a separate removal.
    other->addGestureRecognizer(tap);
    EXPECT_TRUE(page->caption->gestureRecognizers().empty());
    EXPECT_EQ(tap->view(), other.get());
    // Dropping the last reference destroys the view, and the recogniser's pointer back to it must
    // turn null rather than dangle.
    other.reset();
    EXPECT_EQ(tap->view(), nullptr);
}

}  // namespace
}  // namespace platform
