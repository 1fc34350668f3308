// The floating mini login window: its box on the screens the module knows, and a login through
// it as a host calls it, with the trusted outside page shown full screen on the way.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "account/Tovra.h"
#include "account/core/TovraSettings.h"
#include "account/package/TovraFileManager.h"
#include "account/pages/TovraMINIloginViewController.h"
#include "demo/account/AccountPageSite.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/Screen.h"
#include "platform/web/WebAddress.h"
#include "tests/app/account/support/LoginPagesFixture.h"

namespace {

using Json = nlohmann::json;
using Mini = TovraMINIloginViewController;

// Checks the layout arithmetic alone, with no window or demo. The box follows the screen's long
// side: upright it is 320 high at 667 and 389 at 812; lying it is 300 wide at 667 and 365 at 812,
// with the height at 318.
TEST(TovraMiniGeometry, TheBoxAndItsCentreOnEachScreen) {
    const struct {
        const char* what;
        platform::Size screen, safe;
        int orientation;
        bool notched;
        platform::Size box;
        platform::Point centre;
    } rows[] = {
        {"375 × 667 upright", {375, 667}, {375, 667}, 1, false, {300, 320}, {187.5, 333.5}},
        {"667 × 375 lying", {667, 375}, {667, 375}, 3, false, {300, 318}, {333.5, 187.5}},
        {"1125 × 2436 pixels upright", {375, 812}, {375, 734}, 1, true, {300, 389}, {187.5, 411}},
        {"1125 × 2436 pixels lying", {812, 375}, {724, 354}, 4, true, {365, 318}, {406, 177}},
        {"1125 × 2436 pixels upside down",
         {375, 812},
         {375, 734},
         2,
         true,
         {300, 389},
         {187.5, 411}},
    };
    for (const auto& row : rows) {
        // Orientations 3 and 4 are the two lying ones. The box size needs only that, while the
        // centre takes the orientation itself.
        const bool landscape = row.orientation == 3 || row.orientation == 4;
        const auto box = Mini::normalBox(row.screen, landscape);
        EXPECT_EQ(box.width, row.box.width) << row.what;
        EXPECT_EQ(box.height, row.box.height) << row.what;
        // Without a notch the centre is half the screen. With one it follows the safe area:
        // upright, 734 / 2 = 367 below a top inset of 44 gives 411; lying, 354 / 2 gives 177,
        // while 812 / 2 gives 406.
        const auto centre = Mini::centrePoint(row.screen, row.safe, row.orientation, row.notched);
        EXPECT_EQ(centre.x, row.centre.x) << row.what;
        EXPECT_EQ(centre.y, row.centre.y) << row.what;
    }
}

// Opens the mini window as a host does and moves it between its two modes, the box and the
// full-screen outside page, so that tests can compare the layout after each step.
class TovraMiniLoginTest : public account::test::LoginPagesFixture {
  protected:
    // Needs init() first. The callbacks count each answer into the caller's outcome, which has to
    // outlive the login, and the two seconds let the window reach the account form.
    void open(account::test::LoginOutcome& out) {
        auto config = LoginConfigMode::initDefaultConfig();
        config->setLoginWay("zm");
        Tovra::MINILogin(
            config, hostPage(),
            [&out](const nlohmann::ordered_json& result) {
                out.result = result;
                ++out.calls;
            },
            [&out](const TovraError& error) {
                out.error = error;
                ++out.calls;
            });
        advance(2);
    }
    // Gives null both when no page is open and when the open page is not the mini one, so callers
    // check it before use.
    static std::shared_ptr<Mini> mini() { return std::dynamic_pointer_cast<Mini>(page()); }
    std::shared_ptr<Mini> openMini(account::test::LoginOutcome& out) {
        init();
        open(out);
        return mini();
    }
    // The trusted outside help page in the box, and back to the account form.
    void goOutside() {
        // An ASSERT here leaves only this helper. The caller goes on, and its own layout checks
        // then fail.
        ASSERT_TRUE(driver.tap("登录帮助")) << pageText();
        advance(2);
        // This flag marks the full-screen mode; comeBack() waits for it to be cleared again.
        ASSERT_TRUE(mini()->loadOutsideUrl()) << pageText();
    }
    void comeBack() {
        ASSERT_TRUE(driver.tap("返回登录")) << pageText();
        advance(2);
        ASSERT_FALSE(mini()->loadOutsideUrl()) << pageText();
    }
    // Turns only the device. Whether the interface follows is up to the window, which refuses
    // while an outside page is full screen.
    static void turn(platform::DeviceOrientation orientation) {
        platform::Device::currentDevice().setOrientation(orientation);
    }
    // The interface turned by something other than the box (the host app's own code): the status
    // bar and the screen, with no word to the box.
    static void turnedBehindTheBox(platform::InterfaceOrientation orientation,
                                   platform::Size screen) {
        platform::Screen::mainScreen().setBounds(platform::Rect({0, 0}, screen));
        platform::Application::sharedApplication().setStatusBarOrientation(orientation);
    }
    static void expectBox(const std::shared_ptr<Mini>& window, platform::Size size,
                          platform::Point centre, const std::string& what) {
        // Bounds and not frame: the full-screen page may be turned by a transform, and a frame
        // would then give the box around the turned view with its sides exchanged.
        EXPECT_EQ(window->webView()->bounds().size, size) << what;
        EXPECT_EQ(window->webView()->center(), centre) << what;
    }
    // A box laid out by a turn: its frame (no transform then).
    static void expectTurnedBox(const std::shared_ptr<Mini>& window, platform::Size size,
                                platform::Point centre) {
        EXPECT_EQ(window->webView()->frame().size, size);
        EXPECT_EQ(window->webView()->center(), centre);
    }
};

TEST_F(TovraMiniLoginTest, AMiniLoginGoesFullScreenOnATrustedOutsidePageReturnsAndSucceeds) {
    init();
    account::test::LoginOutcome out;
    open(out);
    auto window = mini();
    ASSERT_TRUE(window) << "the mini window, in a window of its own";
    // The host page must not be used to present the window, or the host's own presentations could
    // get in its way.
    EXPECT_FALSE(hostPage()->presentedViewController()) << "never presented";
    EXPECT_NE(pageText().find("登录帮助"), std::string::npos) << "on to the account form\n"
                                                              << pageText();
    const auto box = window->webView()->bounds().size;
    EXPECT_EQ(box.width, 300);
    EXPECT_EQ(box.height, 320);
    EXPECT_EQ(window->webView()->center().x, 187.5);
    EXPECT_EQ(window->webView()->center().y, 333.5);

    ASSERT_TRUE(driver.tap("登录帮助"));
    advance(2);
    EXPECT_TRUE(window->loadOutsideUrl()) << pageText();
    EXPECT_NE(pageText().find("忘记密码"), std::string::npos) << pageText();
    EXPECT_EQ(window->webView()->bounds().size.width, 375) << "full screen";
    // The window must not turn while the outside page is full screen, since its layout is worked
    // out for the orientation in which it was entered.
    EXPECT_FALSE(window->shouldAutorotate());
    ASSERT_TRUE(driver.tap("返回登录"));
    advance(2);
    EXPECT_FALSE(window->loadOutsideUrl());
    EXPECT_EQ(window->webView()->bounds().size.width, 300);

    ASSERT_TRUE(driver.webFill("account", "13800010001"));
    ASSERT_TRUE(driver.webFill("password", "kib2026"));
    ASSERT_TRUE(driver.tap("登录"));
    // 0.3 s is still within the shrinking of the box. The host is answered only after it, so it
    // never hears of a success while the window is still showing.
    advance(0.3);
    EXPECT_EQ(out.calls, 0) << "the box shrinks first";
    advance(2);
    ASSERT_EQ(out.calls, 1);
    ASSERT_TRUE(out.result) << out.error->msg;
    EXPECT_EQ(out.result->value("openId", ""), "op-zhangwei-8a41");
    EXPECT_FALSE(page()) << "its window went";
}

TEST_F(TovraMiniLoginTest, ATouchOutsideTheBoxCancelsAfterTheBoxHasShrunk) {
    init();
    account::test::LoginOutcome out;
    open(out);
    ASSERT_TRUE(mini());
    (void)driver.tapAt({187.5, 333.5});
    advance(1);
    EXPECT_EQ(out.calls, 0) << "a touch inside belongs to the page";
    // The box spans 37.5 to 337.5 across and 173.5 to 493.5 down, so this point is clearly outside
    // it, while the earlier touch was at its centre.
    ASSERT_TRUE(driver.tapAt({10, 10}).ok);
    // A cancel waits for the shrinking just as a success does.
    advance(0.3);
    EXPECT_EQ(out.calls, 0);
    advance(1);
    ASSERT_EQ(out.calls, 1);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->code, -899404);
    EXPECT_EQ(out.error->msg, "用户取消登录");
}

// The first ending wins: a touch outside while the box shrinks after a success, and a second
// touch while it shrinks after a cancel, change nothing the host hears.
TEST_F(TovraMiniLoginTest, ALaterEndingDuringTheShrinkDoesNotBeatTheFirst) {
    init();
    account::test::LoginOutcome out;
    open(out);
    ASSERT_TRUE(mini());
    ASSERT_TRUE(driver.webFill("account", "13800010001"));
    ASSERT_TRUE(driver.webFill("password", "kib2026"));
    ASSERT_TRUE(driver.tap("登录"));
    // The sign-in has succeeded by now and its result is held back by the shrinking, which is the
    // moment the touch below falls into.
    advance(0.3);
    ASSERT_EQ(out.calls, 0) << "the box shrinks first";
    (void)driver.tapAt({10, 10});
    advance(2);
    ASSERT_EQ(out.calls, 1);
    ASSERT_TRUE(out.result) << out.error->msg;
    EXPECT_FALSE(out.error);
    EXPECT_EQ(out.result->value("openId", ""), "op-zhangwei-8a41");
    EXPECT_FALSE(page());

    // A fresh outcome for a second login in the same run, which also shows that the first one left
    // nothing behind that blocks a new window.
    account::test::LoginOutcome cancelled;
    open(cancelled);
    ASSERT_TRUE(mini());
    ASSERT_TRUE(driver.tapAt({10, 10}).ok);
    // Short enough for the second touch to land while the first cancel is still shrinking the box.
    advance(0.2);
    (void)driver.tapAt({10, 10});
    advance(2);
    EXPECT_EQ(cancelled.calls, 1);
    ASSERT_TRUE(cancelled.error);
    EXPECT_EQ(cancelled.error->code, -899404);
}

TEST_F(TovraMiniLoginTest, FullScreenInLandscapeTurnsThePageAQuarterEachWay) {
    account::test::LoginOutcome out;
    auto window = openMini(out);
    ASSERT_TRUE(window);
    auto& app = platform::Application::sharedApplication();
    // acos(-1) is pi, so this is pi / 2, a quarter turn in radians.
    const double quarter = std::acos(-1.0) / 2;
    app.setStatusBarOrientation(platform::InterfaceOrientation::LandscapeLeft);
    // Called directly, without loading a page, so that only the choice of angle is tested: true
    // enters the full-screen mode and false leaves it, which has to bring the angle back to 0.
    window->startAnimator(true);
    EXPECT_DOUBLE_EQ(window->webviewTransferdAngle(), quarter);
    window->startAnimator(false);
    EXPECT_EQ(window->webviewTransferdAngle(), 0);
    app.setStatusBarOrientation(platform::InterfaceOrientation::LandscapeRight);
    window->startAnimator(true);
    // The sign follows the side the interface lies on; the wrong one would show the page upside
    // down.
    EXPECT_DOUBLE_EQ(window->webviewTransferdAngle(), -quarter);
}

TEST_F(TovraMiniLoginTest, OnTheNotchedPhoneTheBoxKeepsToTheSafeAreaUprightAndOnItsSide) {
    // Screen and insets have to be in place before the window opens, because the box is laid out
    // then. Upright, 812 - 44 - 34 leaves a safe area 734 high, whose middle is 44 + 367 = 411.
    platform::Screen::mainScreen().setBounds(platform::Rect(0, 0, 375, 812));
    platform::Screen::mainScreen().setScale(3);
    platform::Device::currentDevice().setSafeAreaInsets({44, 0, 34, 0});
    account::test::LoginOutcome out;
    auto window = openMini(out);
    ASSERT_TRUE(window);
    expectBox(window, {300, 389}, {187.5, 411}, "upright, below the sensor housing");
    goOutside();
    expectBox(window, {375, 734}, {187.5, 411}, "full screen is the safe area");
    comeBack();

    // The device and the interface name their sides the opposite way: a device turned to landscape
    // left puts the interface in landscape right.
    turn(platform::DeviceOrientation::LandscapeLeft);
    advance(1);
    EXPECT_EQ(platform::Application::sharedApplication().statusBarOrientation(),
              platform::InterfaceOrientation::LandscapeRight);
    expectTurnedBox(window, {365, 318}, {406, 177});
    goOutside();
    // The lying safe area is 724 × 354. The page is shown through a quarter turn, so its own width
    // is the area's height, 354, and its own height is 724.
    expectBox(window, {354, 724}, {406, 177}, "the lying safe area, exchanged");
    EXPECT_DOUBLE_EQ(window->webviewTransferdAngle(), -std::acos(-1.0) / 2);
    EXPECT_EQ(out.calls, 0);
}

TEST_F(TovraMiniLoginTest, TurnsOfTheDeviceMoveTheBoxButNotWhileAnOutsidePageIsFullScreen) {
    account::test::LoginOutcome out;
    auto window = openMini(out);
    ASSERT_TRUE(window);
    auto& app = platform::Application::sharedApplication();
    // In the box the window follows the device, and the layout without a notch uses half of the
    // turned screen: 667 / 2 and 375 / 2.
    turn(platform::DeviceOrientation::LandscapeRight);
    advance(1);
    EXPECT_EQ(app.statusBarOrientation(), platform::InterfaceOrientation::LandscapeLeft);
    expectTurnedBox(window, {300, 318}, {333.5, 187.5});
    turn(platform::DeviceOrientation::Portrait);
    advance(1);
    expectBox(window, {300, 320}, {187.5, 333.5}, "upright again");

    goOutside();
    turn(platform::DeviceOrientation::LandscapeLeft);
    advance(1);
    EXPECT_EQ(app.statusBarOrientation(), platform::InterfaceOrientation::Portrait)
        << "no autorotation in full-screen mode";
    expectBox(window, {375, 667}, {187.5, 333.5}, "still full screen");
    // The turn refused in full-screen mode is not made up for on leaving it: the box returns to
    // the upright layout it had before.
    comeBack();
    expectBox(window, {300, 320}, {187.5, 333.5}, "back in the box, upright");
    EXPECT_EQ(out.calls, 0);
}

TEST_F(TovraMiniLoginTest, LeavingFullScreenAfterTheInterfaceTurnedLaysTheBoxOutForTheTurn) {
    account::test::LoginOutcome out;
    auto window = openMini(out);
    ASSERT_TRUE(window);
    auto& app = platform::Application::sharedApplication();
    goOutside();
    // The screen and the status bar now lie on their side, while the full-screen page was laid out
    // upright and has not been told.
    turnedBehindTheBox(platform::InterfaceOrientation::LandscapeRight, {667, 375});
    comeBack();
    // The device stepped to landscape right and back to landscape left: two turns.
    EXPECT_EQ(platform::Device::currentDevice().orientation(),
              platform::DeviceOrientation::LandscapeLeft);
    // The device turns made on leaving have to end where the interface already was, so the host
    // app's orientation does not change.
    EXPECT_EQ(app.statusBarOrientation(), platform::InterfaceOrientation::LandscapeRight);
    // Gives the turn's animation time to finish before its frame is compared.
    advance(1);
    expectTurnedBox(window, {300, 318}, {333.5, 187.5});

    // Full screen on its side, then upright behind the box: the step to upside down is not
    // taken and upright is where the interface already is, so no turn lays the box out; it
    // leaves full screen all the same.
    goOutside();
    // Entered on its side this time, so the page is turned. That is the state the rest of the test
    // has to see undone.
    EXPECT_NE(window->webviewTransferdAngle(), 0);
    turnedBehindTheBox(platform::InterfaceOrientation::Portrait, {375, 667});
    comeBack();
    // A quarter turn left over here would show the box on its side in an upright interface, even
    // with the right size and centre.
    EXPECT_EQ(window->webviewTransferdAngle(), 0);
    expectBox(window, {300, 320}, {187.5, 333.5}, "the upright box");
    EXPECT_EQ(out.calls, 0);
}

TEST_F(TovraMiniLoginTest, AStalledOutsidePageGivesWayToTheMiniErrorPageOnTheThirtyEighthTick) {
    account::test::LoginOutcome out;
    auto window = openMini(out);
    ASSERT_TRUE(window);
    auto& web = static_cast<demo::AccountPageSite&>(*demo().site("accountWeb"));
    web.setStalls(true);
    // Loaded directly instead of through the help link, because only this page stalls and the
    // ticks should start at a known moment.
    window->webView()->loadRequest(
        platform::URLRequest::requestWithURL(TovraSettings::webAddress() + "/sdk/wap/slow.do"));
    auto& loop = platform::RunLoop::main();
    loop.runFor(0.01);
    EXPECT_FALSE(window->progressViewIndicator()->isHidden()) << "the outside page loads";
    // The total is now 0.01 + 29.55 = 29.56 s. The first tick came at once and the rest every 0.8
    // s, so 37 have passed, the last at 28.8 s, and the 38th is due at 29.6 s.
    loop.runFor(37 * 0.8 - 0.05);
    EXPECT_EQ(window->requestTime(), 37);
    EXPECT_EQ(window->currentLocalOpenPage(), "mini_login.html") << "the 37th tick leaves it";
    loop.runFor(0.1);
    web.setStalls(false);
    advance(1);
    // The mini window has an error page of its own, unlike the full-screen pages, which show
    // error.html.
    EXPECT_EQ(window->currentLocalOpenPage(), "mini_error.html");
    EXPECT_TRUE(window->progressViewIndicator()->isHidden());
    // The count has to start again from 0, or the next outside page would be given up too early.
    EXPECT_EQ(window->requestTime(), 0);
    EXPECT_EQ(out.calls, 0) << "not reported";
}

TEST_F(TovraMiniLoginTest, ATamperedDownloadedMiniPageBlocksEveryNavigationEvenTheErrorPage) {
    // Offered before init(), whose update then makes v2 the current package before the mini window
    // opens.
    command("account package v2");
    init();
    advance(2);
    ASSERT_EQ(TovraFileManager::getCurrentVersionStr().value_or(""), "v2");
    account::test::LoginOutcome out;
    open(out);
    auto window = mini();
    ASSERT_TRUE(window);
    const std::filesystem::path version = TovraFileManager::getPackagesPath() + "/v2";
    ASSERT_EQ(std::filesystem::path(window->fileName()).parent_path(), version);
    { std::ofstream(version / "mini_sms_login.html") << "<p>not the package's</p>"; }
    window->webView()->loadRequest(platform::URLRequest::requestWithURL(
        platform::WebAddress::fileURL(version / "mini_sms_login.html")));
    advance(1);
    EXPECT_FALSE(window->md5IsOk());
    // Puts the question to the window's own navigation check and returns its answer. Nothing is
    // loaded by it, so each address can be tried without moving the page.
    const auto asks = [&](const std::string& address) {
        return window->webView_shouldStartLoadWithRequest(
            *window->webView(), platform::URLRequest::requestWithURL(address),
            platform::WebViewNavigationType::Other);
    };
    // Remembered here because the refusals below must leave the window on this page.
    const auto page = window->currentLocalOpenPage();
    EXPECT_FALSE(asks(platform::WebAddress::fileURL(
        *TovraFileManager::getBaseBundleResourcePath("mini_login.html"))));
    // The bundled page, the static error page and a trusted outside page are normally allowed for
    // different reasons. After a failed check each of them is refused, so the MD5 result has to
    // come before those rules.
    EXPECT_FALSE(asks(TovraSettings::staticPageAddress() + "/error/404.html"));
    EXPECT_FALSE(asks(TovraSettings::webAddress() + "/sdk/wap/help.do"));
    advance(1);
    EXPECT_EQ(window->currentLocalOpenPage(), page) << "not even the error page loads";
    EXPECT_TRUE(window->progressViewIndicator()->isHidden()) << "no progress starts";
    // The host is not told about the block; the window stays open until the person ends it.
    EXPECT_EQ(out.calls, 0);
}

}  // namespace
