// After each command the host lets work due within a short grace run before it reads the screen.

#include <gtest/gtest.h>

#include "host/HostSession.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace host {
namespace {

class HostSettleTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = platform::make<platform::ViewController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        // One label serves all buttons, so it shows whichever step wrote last.
        shown = std::make_shared<platform::Label>(platform::Rect(20, 300, 300, 30));
        page->view()->addSubview(shown);
        session = std::make_unique<HostSession>();
        session->settle();
    }
    // A button that, tapped, writes its text after the delay (and again after the next).
    void button(const std::string& title, std::vector<double> delays) {
        // Buttons stand 50 points apart and are 44 high: the first at y 100, the second at 150,
        // with no overlap that could catch a tap.
        auto b =
            std::make_shared<platform::Button>(platform::Rect(20, 100 + 50 * buttons++, 200, 44));
        b->setTitle(title, platform::control_state::Normal);
        b->addTarget(
            this, [this, title, delays](platform::Control&) { later(title, delays, 0); },
            platform::control_events::TouchUpInside);
        page->view()->addSubview(b);
    }
    // Each step schedules the next after it has run, so the delays add up: {0.5, 0.3} writes "快 1"
    // at 0.5 s and "快 2" at 0.8 s. The closure holds its own copies of title and delays, as the
    // caller has returned by then.
    void later(const std::string& title, std::vector<double> delays, std::size_t step) {
        // Ends the chain; an empty list of delays schedules nothing.
        if (step == delays.size()) return;
        platform::RunLoop::main().postAfter(delays[step], [this, title, delays, step] {
            shown->setText(title + " " + std::to_string(step + 1));
            later(title, delays, step + 1);
        });
    }
    bool shows(const std::string& text) {
        // The quotes make the label's whole text count, so "快 1" does not match "快 10".
        return session->screen().find("\"" + text + "\"") != std::string::npos;
    }

    std::shared_ptr<platform::ViewController> page;
    std::shared_ptr<platform::Window> window;
    std::shared_ptr<platform::Label> shown;
    std::unique_ptr<HostSession> session;
    int buttons = 0;
};

TEST_F(HostSettleTest, WorkDueWithinTheGraceRunsBeforeTheScreenAndWhatItBringsToo) {
    button("快", {0.5, 0.3});
    button("慢", {2.0});
    const double start = clock->now();
    ASSERT_TRUE(session->execute("tap 快").ok);
    EXPECT_TRUE(shows("快 2")) << session->screen();
    // The chain is done after 0.8 s, and the session must not idle much beyond that.
    EXPECT_LT(clock->now() - start, 1.0);

    ASSERT_TRUE(session->execute("tap 慢").ok);
    EXPECT_TRUE(shows("快 2")) << "a step two seconds off is not waited for";
    // The step was due two seconds after the tap, and this wait carries the clock to it.
    ASSERT_TRUE(session->execute("wait 2").ok);
    EXPECT_TRUE(shows("慢 1"));
}

TEST_F(HostSettleTest, RepeatingTimersAndEndlessChainsHoldTheSessionUpOnlySoLong) {
    auto ticks = std::make_shared<int>(0);
    // Left running through both commands below.
    auto timer =
        platform::RunLoop::main().scheduleTimer(0.2, true, [ticks](platform::Timer&) { ++*ticks; });
    // A thousand links of 0.1 s make 100 s of work. Each new link falls due within the grace, so
    // the session's upper limit has to end the settling.
    button("一直", std::vector<double>(1000, 0.1));
    const double start = clock->now();
    ASSERT_TRUE(session->execute("screen").ok);
    EXPECT_LT(clock->now() - start, 0.01) << "a repeating timer alone is no work to wait for";
    ASSERT_TRUE(session->execute("tap 一直").ok);
    // start was taken before "screen", which used less than 0.01 s, so nearly all the time
    // measured here belongs to the tap.
    EXPECT_GE(clock->now() - start, HostSession::kLongestSettle);
    EXPECT_LT(clock->now() - start, HostSession::kLongestSettle + 1);
    // Takes the timer off the main run loop, which is shared and would go on firing it.
    timer->invalidate();
}

}  // namespace
}  // namespace host
