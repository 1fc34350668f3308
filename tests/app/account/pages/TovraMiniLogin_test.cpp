// The floating mini login window: its box on the screens the module knows, and a login through
// it as a host calls it, with the trusted outside page shown full screen on the way.

#include <gtest/gtest.h>

#include <cmath>

#include "account/Tovra.h"
#include "account/pages/TovraMINIloginViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "tests/app/account/support/LoginPagesFixture.h"

namespace {

using Json = nlohmann::json;
using Mini = TovraMINIloginViewController;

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
        const bool landscape = row.orientation == 3 || row.orientation == 4;
        const auto box = Mini::normalBox(row.screen, landscape);
        EXPECT_EQ(box.width, row.box.width) << row.what;
        EXPECT_EQ(box.height, row.box.height) << row.what;
        const auto centre = Mini::centrePoint(row.screen, row.safe, row.orientation, row.notched);
        EXPECT_EQ(centre.x, row.centre.x) << row.what;
        EXPECT_EQ(centre.y, row.centre.y) << row.what;
    }
}

class TovraMiniLoginTest : public account::test::LoginPagesFixture {
  protected:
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
    static std::shared_ptr<Mini> mini() { return std::dynamic_pointer_cast<Mini>(page()); }
};

TEST_F(TovraMiniLoginTest, AMiniLoginGoesFullScreenOnATrustedOutsidePageReturnsAndSucceeds) {
    init();
    account::test::LoginOutcome out;
    open(out);
    auto window = mini();
    ASSERT_TRUE(window) << "the mini window, in a window of its own";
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
    EXPECT_FALSE(window->shouldAutorotate());
    ASSERT_TRUE(driver.tap("返回登录"));
    advance(2);
    EXPECT_FALSE(window->loadOutsideUrl());
    EXPECT_EQ(window->webView()->bounds().size.width, 300);

    ASSERT_TRUE(driver.webFill("account", "13800010001"));
    ASSERT_TRUE(driver.webFill("password", "kib2026"));
    ASSERT_TRUE(driver.tap("登录"));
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
    ASSERT_TRUE(driver.tapAt({10, 10}).ok);
    advance(0.3);
    EXPECT_EQ(out.calls, 0);
    advance(1);
    ASSERT_EQ(out.calls, 1);
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->code, -899404);
    EXPECT_EQ(out.error->msg, "用户取消登录");
}

TEST_F(TovraMiniLoginTest, FullScreenInLandscapeTurnsThePageAQuarterEachWay) {
    init();
    account::test::LoginOutcome out;
    open(out);
    auto window = mini();
    ASSERT_TRUE(window);
    auto& app = platform::Application::sharedApplication();
    const double quarter = std::acos(-1.0) / 2;
    app.setStatusBarOrientation(platform::InterfaceOrientation::LandscapeLeft);
    window->startAnimator(true);
    EXPECT_DOUBLE_EQ(window->webviewTransferdAngle(), quarter);
    window->startAnimator(false);
    EXPECT_EQ(window->webviewTransferdAngle(), 0);
    app.setStatusBarOrientation(platform::InterfaceOrientation::LandscapeRight);
    window->startAnimator(true);
    EXPECT_DOUBLE_EQ(window->webviewTransferdAngle(), -quarter);
}

}  // namespace
