// A finger held over time: touches, recognisers and control events as the stages come.

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Button.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TouchSequence.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// A view that writes down the touches it gets.
class Pad : public View {
  public:
    using View::View;
    // Borrowed from the page, which sets it in viewDidLoad; note() uses it without a null check,
    // so no touch may arrive before that.
    Log* log = nullptr;
    void touchesBegan(const Touches& t) override { note("began", t); }
    void touchesMoved(const Touches& t) override { note("moved", t); }
    void touchesEnded(const Touches& t) override { note("ended", t); }
    void touchesCancelled(const Touches& t) override { note("cancelled", t); }

  private:
    // Only the first touch is written, with its window y cut to a whole number. The pad spans y 80
    // to 180, so a touch at its centre reads 130.
    void note(const char* what, const Touches& t) {
        log->push_back(std::string("touches ") + what + " " +
                       std::to_string(static_cast<int>(t.front().locationInWindow.y)));
    }
};

// The pad, the button and the attached recognisers all write to this one log, so a test can check
// the order of events between them and not just within each.
class StagePage : public ViewController {
  public:
    std::shared_ptr<Pad> pad = std::make_shared<Pad>(Rect(0, 80, 375, 100));
    std::shared_ptr<Button> button = std::make_shared<Button>(Rect(20, 300, 200, 44));
    Log log;

    void viewDidLoad() override {
        pad->log = &log;
        button->setTitle("按住说话", control_state::Normal);
        const std::pair<ControlEvents, const char*> events[] = {
            {control_events::TouchDown, "down"},
            {control_events::TouchDragInside, "drag inside"},
            {control_events::TouchDragOutside, "drag outside"},
            {control_events::TouchDragEnter, "enter"},
            {control_events::TouchDragExit, "exit"},
            {control_events::TouchUpInside, "up inside"},
            {control_events::TouchUpOutside, "up outside"},
            {control_events::TouchCancel, "cancel"},
        };
        // Each event gets a target of its own, so the log tells which one fired and a repeated
        // send would show as a second entry.
        for (const auto& [event, name] : events) {
            button->addTarget(
                this, [this, name = std::string(name)](Control&) { log.push_back(name); }, event);
        }
        view()->addSubview(pad);
        view()->addSubview(button);
    }
    // Makes a recogniser that logs its name and state each time its action runs, for example
    // "press began", and returns it so that the test can set it up further.
    template <class R>
    std::shared_ptr<R> attach(View& to, const std::string& name) {
        auto r = make<R>();
        r->addTarget(this, [this, name](GestureRecognizer& g) {
            log.push_back(name + " " + stateName(g.state()));
        });
        to.addGestureRecognizer(r);
        return r;
    }
    static std::string stateName(GestureRecognizerState state) {
        switch (state) {
            case GestureRecognizerState::Began:
                return "began";
            case GestureRecognizerState::Changed:
                return "changed";
            case GestureRecognizerState::Ended:
                return "ended";
            case GestureRecognizerState::Cancelled:
                return "cancelled";
            // The states a test does not expect to see in an action still leave a word in the log,
            // so they fail the comparison instead of passing unnoticed.
            default:
                return "other";
        }
    }
};

class TouchStagesTest : public UiTest {
  protected:
    // The page must be loaded before a test touches it, since loading connects the pad to the log
    // and adds both views.
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        page = make<StagePage>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }
    std::shared_ptr<Window> window;
    std::shared_ptr<StagePage> page;
    Driver driver;
};

TEST_F(TouchStagesTest, ALongPressBeginsOnlyOnceTheFingerHasStayedItsMinimum) {
    // With a minimum of 0.5, a hold of 0.3 stays a plain touch that ends at the lift. A hold of
    // 0.6 lets the press begin, which cancels the pad's touch, so the lift reaches the recogniser
    // alone and no "touches ended" follows.
    auto press = page->attach<LongPressGestureRecognizer>(*page->pad, "press");
    press->setMinimumPressDuration(0.5);
    struct Case {
        double held;
        Log whileHeld;
        Log afterLift;
    } cases[] = {
        {0.3, {"touches began 130"}, {"touches began 130", "touches ended 130"}},
        {0.6,
         {"touches began 130", "press began", "touches cancelled 130"},
         {"touches began 130", "press began", "touches cancelled 130", "press ended"}},
    };
    // One recogniser serves both cases, so it has to be back at Possible after each lift, whether
    // it failed or ended.
    for (const auto& c : cases) {
        page->log.clear();
        ASSERT_TRUE(driver.touchDown(page->pad));
        loop().runFor(c.held);
        EXPECT_EQ(page->log, c.whileHeld) << c.held;
        EXPECT_TRUE(driver.touchUp());
        EXPECT_EQ(page->log, c.afterLift) << c.held;
        EXPECT_EQ(press->state(), GestureRecognizerState::Possible);
        // Nothing is left waiting on the clock.
        loop().runFor(1);
        EXPECT_EQ(page->log, c.afterLift) << c.held;
    }
}

TEST_F(TouchStagesTest, AButtonFollowsTheFingerInAndOutAndSendsEachEventOnce) {
    // Each case lists the finger's steps after the touch down and the full log they should leave.
    // One move across the edge sends two events: the crossing first ("exit" or "enter"), then the
    // drag on the side where the finger now is.
    struct Case {
        const char* name;
        std::vector<const char*> steps;
        Log events;
    } cases[] = {
        {"held and lifted inside", {"hold", "up"}, {"down", "up inside"}},
        {"moved inside", {"nudge", "up"}, {"down", "drag inside", "up inside"}},
        {"dragged out and lifted", {"out", "up"}, {"down", "exit", "drag outside", "up outside"}},
        {"out and back in",
         {"out", "in", "up"},
         {"down", "exit", "drag outside", "enter", "drag inside", "up inside"}},
        {"cancelled by the system", {"hold", "cancel"}, {"down", "cancel"}},
    };
    for (const auto& c : cases) {
        page->log.clear();
        ASSERT_TRUE(driver.touchDown(page->button)) << c.name;
        EXPECT_TRUE(page->button->isHighlighted()) << c.name;
        // The driver takes window coordinates, and converting to a null view gives those: for this
        // button (20 + 100, 300 + 22) = (120, 322).
        const Point centre =
            page->button->convertPoint_toView(page->button->bounds().center(), nullptr);
        // The copy into a std::string makes the comparisons below compare text; on the const char*
        // itself they would compare pointers.
        for (const std::string step : c.steps) {
            if (step == "hold") loop().runFor(1);
            // Five points sideways stay well inside the 200-wide button, so this drags without
            // crossing the edge.
            if (step == "nudge") driver.touchMove({centre.x + 5, centre.y});
            if (step == "out") driver.touchMoveOutside();
            if (step == "in") driver.touchMove(centre);
            if (step == "up") EXPECT_TRUE(driver.touchUp()) << c.name;
            if (step == "cancel") EXPECT_TRUE(driver.touchCancel()) << c.name;
        }
        EXPECT_EQ(page->log, c.events) << c.name;
        EXPECT_FALSE(page->button->isHighlighted()) << c.name;
        EXPECT_FALSE(driver.isTouching()) << c.name;
        // With no finger down the driver refuses the lift, and the log must not grow.
        EXPECT_FALSE(driver.touchUp()) << c.name;
        EXPECT_EQ(page->log, c.events) << c.name << ": nothing after the end";
    }
    // The one-shot tap is the same down and up.
    page->log.clear();
    EXPECT_TRUE(driver.tap("按住说话"));
    EXPECT_EQ(page->log, (Log{"down", "up inside"}));
}

TEST_F(TouchStagesTest, APanReportsItsTranslationAndVelocityAsTheFingerMoves) {
    auto pan = page->attach<PanGestureRecognizer>(*page->pad, "pan");
    std::vector<Point> translations;
    // A second target on the same recogniser: it notes the translation at each action, next to the
    // log entry written by the first.
    pan->addTarget(page.get(), [&](GestureRecognizer&) {
        translations.push_back(pan->translationInView(nullptr));
    });
    ASSERT_TRUE(driver.touchDownAt({100, 130}));
    driver.touchMove({100, 134});  // within a tap's reach: no pan yet
    EXPECT_TRUE(translations.empty());
    loop().runFor(0.1);
    // This one move gives two actions: "began" with a translation of 0, then "changed" with 160 -
    // 130 = 30. Translation is counted from the touch down, not from where the pan was recognised.
    driver.touchMove({100, 160});
    loop().runFor(0.1);
    driver.touchMove({100, 190});
    // The last move covered 30 points in 0.1 seconds, hence 300 a second.
    EXPECT_NEAR(pan->velocityInView(nullptr).y, 300, 1e-6);
    EXPECT_TRUE(driver.touchUp());
    // The lift repeats the last translation, so 60 appears twice: once for the move to 190 and
    // once for "ended".
    EXPECT_EQ(translations, (std::vector<Point>{{0, 0}, {0, 30}, {0, 60}, {0, 60}}));
    EXPECT_EQ(page->log, (Log{"touches began 130", "touches moved 134", "pan began",
                              "touches cancelled 160", "pan changed", "pan changed", "pan ended"}));
}

TEST_F(TouchStagesTest, ALongPressWaitingForAnothersFailureGoesOnlyWhenThatOneFails) {
    auto quick = page->attach<LongPressGestureRecognizer>(*page->pad, "quick");
    auto slow = page->attach<LongPressGestureRecognizer>(*page->pad, "slow");
    quick->setMinimumPressDuration(0.5);
    slow->setMinimumPressDuration(1.0);
    // After its own 0.5 the quick press is ready but held back until the slow one is decided. At
    // 0.7 the lift makes the slow one fail, so the quick one begins and ends within that same
    // lift; at 1.2 the slow one has begun at 1.0 and the quick one never reports.
    quick->requireGestureRecognizerToFail(slow);
    struct Case {
        double held;
        Log log;
    } cases[] = {
        // The slow one fails at the lift, so the quick one that was ready goes then.
        {0.7, {"touches began 130", "quick began", "touches cancelled 130", "quick ended"}},
        // The slow one began: the quick one fails.
        {1.2, {"touches began 130", "slow began", "touches cancelled 130", "slow ended"}},
        // Neither had its time: a plain touch.
        {0.2, {"touches began 130", "touches ended 130"}},
    };
    for (const auto& c : cases) {
        page->log.clear();
        ASSERT_TRUE(driver.touchDown(page->pad));
        loop().runFor(c.held);
        EXPECT_TRUE(driver.touchUp());
        EXPECT_EQ(page->log, c.log) << c.held;
    }
}

// Without a finger down, moves and cancels are refused. While one is held, a second touch down is
// refused too, and the missing "down" in the log shows that the button got nothing. A hidden view
// cannot be touched.
TEST_F(TouchStagesTest, AFingerIsRefusedWhereNothingIsAndOneAtATime) {
    EXPECT_FALSE(driver.touchMove({0, 0}));
    EXPECT_FALSE(driver.touchCancel());
    ASSERT_TRUE(driver.touchDown(page->pad));
    EXPECT_FALSE(driver.touchDown(page->button));
    EXPECT_TRUE(driver.touchCancel());
    EXPECT_EQ(page->log, (Log{"touches began 130", "touches cancelled 130"}));
    page->pad->setHidden(true);
    EXPECT_FALSE(driver.touchDown(page->pad));
}

}  // namespace
}  // namespace platform
