/*
 * Drives the scan page through an injected camera and a virtual clock. Tests set the camera's
 * authorization, open the page over a first page in a navigation controller, then inject codes and
 * run the main loop so that the page can react. injectCode() doubles as a probe, since it answers
 * whether a running capture took the code. Shared instances are reset around every test, because
 * authorization, camera and run loop are reached through statics and would otherwise carry over.
 */
#include "app/enrolment/SignupScanViewController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/framework/KibPageRegistry.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureSession.h"
#include "platform/media/CaptureVideoPreviewLayer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace {

using platform::AuthorizationStatus;
using platform::CaptureDevice;
using platform::CaptureSession;

// Records what the page reports, together with whether it was still scanning at the moment of the
// call.
class Listener : public SignupScanViewControllerDelegate {
  public:
    void signupScanVC(SignupScanViewController& scanVC, const std::string& result) override {
        texts.push_back(result);
        searchingWhenTold = scanVC.isSearching();
    }
    std::vector<std::string> texts;
    // Starts as true so that a callback that never came fails the check for a stopped capture
    // instead of passing by default.
    bool searchingWhenTold = true;
};

class SignupScanViewControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::SharedInstances::resetAll();
        // The clock is installed after the reset, so it is set on the state the test will use;
        // waits in run() then advance simulated time from 1000.
        platform::RunLoop::main().setClock(std::make_shared<platform::VirtualClock>(1000));
    }
    void TearDown() override { platform::SharedInstances::resetAll(); }

    // The scan page opened by name, as another subsystem opens it, on top of a first page.
    std::shared_ptr<SignupScanViewController> open() {
        // The cast gives null if the registry has no such page or one of another type. The window
        // is still built in that case and null is returned, so callers assert the result before
        // using it.
        auto page = std::dynamic_pointer_cast<SignupScanViewController>(
            KibPageRegistry::shared().pageWithClassName("SignupScanViewController"));
        // Kept in members, so the window and the navigation stack outlive this call and later
        // steps can push, pop and run against them.
        nav = platform::make<platform::NavigationController>(
            platform::make<platform::ViewController>());
        window = std::make_shared<platform::Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        // The first page settles before the scan page is pushed; the run after the push lets the
        // scan page appear and start its capture before the test looks at it.
        run(0.1);
        if (page) nav->pushViewController(page, false);
        run(0.1);
        return page;
    }
    // Work already pending goes first, then time moves. run(0) therefore delivers an injected code
    // without letting any timed delay pass.
    static void run(double seconds) {
        platform::RunLoop::main().runUntilIdle();
        platform::RunLoop::main().runFor(seconds);
    }

    std::shared_ptr<platform::NavigationController> nav;
    std::shared_ptr<platform::Window> window;
};

TEST_F(SignupScanViewControllerTest, EachCodeStopsTheCaptureAndGoesToTheListener) {
    CaptureDevice::setAuthorizationStatus(AuthorizationStatus::Authorized);
    auto page = open();
    ASSERT_TRUE(page);
    auto listener = std::make_shared<Listener>();
    page->setDelegate(listener);
    ASSERT_TRUE(page->isSearching());

    ASSERT_TRUE(CaptureSession::injectCode("circle#c1#x"));
    run(0);
    EXPECT_EQ(listener->texts, std::vector<std::string>{"circle#c1#x"});
    // The page must have stopped before it calls the listener, not merely by the end of the run,
    // so the flag is taken inside the callback.
    EXPECT_FALSE(listener->searchingWhenTold);
    // A code offered while stopped is refused, not kept for later: after the restart the listener
    // holds two texts, not three.
    EXPECT_FALSE(CaptureSession::injectCode("circle#c2#y"));

    page->startSearch();
    ASSERT_TRUE(CaptureSession::injectCode("circle#c2#y"));
    run(0);
    EXPECT_EQ(listener->texts.size(), 2u);
}

TEST_F(SignupScanViewControllerTest, WithoutAListenerACodeIsInvalidAndScanningResumesASecondLater) {
    CaptureDevice::setAuthorizationStatus(AuthorizationStatus::Authorized);
    auto page = open();
    ASSERT_TRUE(CaptureSession::injectCode("hello"));
    run(0);
    ASSERT_TRUE(platform::StatusOverlay::current());
    EXPECT_EQ(platform::StatusOverlay::current()->last()->text, "无效的二维码");
    EXPECT_FALSE(page->isSearching());
    // The two runs bracket the one-second pause: at 0.9 s scanning is still off, at 1.1 s it is on
    // again without any call from the test.
    run(0.9);
    EXPECT_FALSE(page->isSearching());
    run(0.2);
    EXPECT_TRUE(page->isSearching());
}

TEST_F(SignupScanViewControllerTest, NoCameraOrARefusedOneNeverScans) {
    // Each row pairs a camera state with whether the page should scan. An authorization not yet
    // determined ends in scanning, while a missing camera prevents it even when access is
    // authorized.
    const struct {
        bool camera;
        AuthorizationStatus status;
        bool scans;
    } rows[] = {
        {false, AuthorizationStatus::Authorized, false},
        {true, AuthorizationStatus::Denied, false},
        {true, AuthorizationStatus::NotDetermined, true},
        {true, AuthorizationStatus::Authorized, true},
    };
    for (const auto& row : rows) {
        // Every row starts from a fresh state, and the reset must come before the camera is
        // configured or it would undo the row's settings.
        platform::SharedInstances::resetAll();
        CaptureDevice::setCameraAvailable(row.camera);
        CaptureDevice::setAuthorizationStatus(row.status);
        auto page = open();
        EXPECT_EQ(page->canSearch(), row.scans);
        EXPECT_EQ(CaptureSession::injectCode("x"), row.scans);
        // The camera's picture lies under the page, as its lowest layer, while it scans.
        EXPECT_EQ(page->previewLayer() != nullptr, row.scans);
        // Rows that do not scan have no preview layer, so its place and size are checked only
        // where one exists.
        if (page->previewLayer()) {
            EXPECT_EQ(page->view()->layer().sublayers().front(), page->previewLayer());
            EXPECT_EQ(page->previewLayer()->frame(), page->view()->bounds());
        }
    }
}

// The opener's title gives way to the page's own.
TEST_F(SignupScanViewControllerTest, ThePageKeepsItsOwnTitleOverTheOpeners) {
    CaptureDevice::setAuthorizationStatus(AuthorizationStatus::Authorized);
    // The steps of open() are repeated by hand because the foreign title has to be set between
    // fetching the page and pushing it.
    auto page = std::dynamic_pointer_cast<SignupScanViewController>(
        KibPageRegistry::shared().pageWithClassName("SignupScanViewController"));
    ASSERT_TRUE(page);
    page->setTitle("扫一扫");
    nav =
        platform::make<platform::NavigationController>(platform::make<platform::ViewController>());
    window = std::make_shared<platform::Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    nav->pushViewController(page, false);
    run(0.1);
    EXPECT_EQ(page->navigationItem().title(), SignupScanViewController::kTitle);
}

TEST_F(SignupScanViewControllerTest, TheLineSweepsTheWindowAndTurnsAtItsEdges) {
    CaptureDevice::setAuthorizationStatus(AuthorizationStatus::Authorized);
    auto page = open();
    ASSERT_TRUE(page);
    const auto& line = *page->lineImageView();
    const double height = line.frame().size.height;
    // The scan window is centred on the cover, which leaves 46 pt at the foot of the screen.
    const double centre = (platform::Screen::mainScreen().bounds().height() - 46) / 2;
    // Start values far outside any screen, so the first step replaces both.
    double lowest = 1e9, highest = -1e9;
    int turns = 0;
    bool down = page->downDirection();
    // moveLine() is called directly and the run loop stands still, so the timer adds no steps. At
    // 0.6 pt a step, 1200 steps cover 720 pt.
    for (int step = 0; step < 1200; ++step) {
        page->moveLine();
        const double bottom = line.frame().origin.y + height;
        lowest = std::min(lowest, bottom);
        highest = std::max(highest, bottom);
        // A turn shows as a change of direction between two steps. Two turns prove that both edges
        // were reached; without them a line that never moved could satisfy the limits below.
        if (page->downDirection() != down) ++turns;
        down = page->downDirection();
    }
    EXPECT_GE(turns, 2);
    // The tolerance of 0.6 pt is one step, as the line may pass an edge by that much before it
    // turns.
    EXPECT_LE(highest, centre + SignupScanViewController::kLineReach + 0.6);
    EXPECT_GE(lowest, centre - SignupScanViewController::kLineReach - 0.6);
    // The timer moves it 0.6 pt each 0.01 s while scanning; a stop holds it.
    const double before = line.frame().origin.y;
    run(0.1);
    EXPECT_NE(line.frame().origin.y, before);
    page->stopSearch();
    // Read after the stop, so that any movement up to it does not count against the half second of
    // stillness.
    const double held = line.frame().origin.y;
    run(0.5);
    EXPECT_EQ(line.frame().origin.y, held);
}

// Covered by a page it opened, the line holds; shown again, it sweeps on from where it stood,
// with a camera or without one.
TEST_F(SignupScanViewControllerTest, TheLineHoldsWhileAnotherPageCoversIt) {
    for (const bool camera : {true, false}) {
        platform::SharedInstances::resetAll();
        CaptureDevice::setCameraAvailable(camera);
        CaptureDevice::setAuthorizationStatus(AuthorizationStatus::Authorized);
        auto page = open();
        ASSERT_TRUE(page);
        const auto& line = *page->lineImageView();
        nav->pushViewController(platform::make<platform::ViewController>(), false);
        run(0.1);
        // Taken once the push has had time to finish, so only movement under the covering page
        // would be noticed.
        const double covered = line.frame().origin.y;
        run(0.5);
        EXPECT_EQ(line.frame().origin.y, covered) << "camera " << camera;
        nav->popViewControllerAnimated(false);
        run(0.1);
        EXPECT_NE(line.frame().origin.y, covered) << "camera " << camera;
    }
}

}  // namespace
