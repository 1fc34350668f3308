// The verification code of a scanned circle on every kind of root page: the router page (and
// the home page, which is one) answers the verification page's listener for the circles it
// opens itself, so the scan flow must never reach that answer.
#include <gtest/gtest.h>

#include "app/community/model/ZoneCircle.h"
#include "app/framework/base/ZoneRootViewController.h"
#include "app/framework/home/WyxRevHomePageViewController.h"
#include "app/support/RootPageFixture.h"
#include "platform/ui/Image.h"

namespace gateway::test {
namespace {

using json = nlohmann::json;

// RouterAskedForAnotherCircle is the router page with c2001 already set as its current circle, so
// a join that took its circle from the router instead of the scanned code would break the
// expectations on c3002.
enum class RootKind { Plain, Router, RouterAskedForAnotherCircle, Home };

// The parameterised suite uses this text as the ending of each test name, so the results must stay
// distinct and hold only letters, digits or underscores.
std::string PrintToString(RootKind kind) {
    switch (kind) {
        case RootKind::Plain:
            return "Plain";
        case RootKind::Router:
            return "Router";
        case RootKind::RouterAskedForAnotherCircle:
            return "RouterAskedForAnotherCircle";
        case RootKind::Home:
            return "Home";
    }
    return "?";
}

class ScannedCircleJoinTest : public RootPageFixture, public testing::WithParamInterface<RootKind> {
  protected:
    void SetUp() override {
        platform::Image::registerNamedImage("Scan code", {20, 20});
        RootPageFixture::SetUp();
        auto user = UserDefault::sharedUser();
        user->setIsOutter(std::string("1"));
        // The list starts with c1001 alone, so c3002 is a circle still to be joined: an accepted
        // code must append it, and a cancelled one must leave this list as it is.
        user->setUserCircles(json::array({"c1001"}));
    }
    std::shared_ptr<RootTemplateViewController> makeRoot() override {
        switch (GetParam()) {
            case RootKind::Plain:
                return platform::make<RootTemplateViewController>();
            case RootKind::Router:
                return platform::make<ZoneRootViewController>();
            case RootKind::RouterAskedForAnotherCircle: {
                auto router = platform::make<ZoneRootViewController>();
                router->setCurrentCircle(
                    makeModel<ZoneCircle>(json{{"class_id", "c2001"}, {"class_name", "其他圈"}}));
                return router;
            }
            case RootKind::Home:
                return platform::make<WyxRevHomePageViewController>();
        }
        return nullptr;
    }
};

TEST_P(ScannedCircleJoinTest, AnAcceptedCodeJoinsAndOpensTheScannedCircle) {
    // The scanned text has three parts split by #: the word circle, the id c3002 and the name. The
    // verification page must show the last two.
    scan("circle#c3002#课题研究圈");
    ASSERT_EQ(nameOf(nav->presentedViewController().get()),
              R"(nav[ZoneCertificationViewController("c3002" "课题研究圈")])");
    ASSERT_TRUE(driver.type("KIB3002"));
    ASSERT_TRUE(driver.tap("确定"));
    advance();

    // Comparing the whole list also proves the code was sent once; a second answer from the router
    // page would add another entry.
    EXPECT_EQ(callsSeen()["kib.v2.topic.codeverify"],
              json::array({json::array({"10001", "c3002", "KIB3002"})}));
    // The scan page is gone from the stack, and the circle's home is presented over the root
    // instead of pushed onto it.
    EXPECT_EQ(stackOf(*nav), "nav[root]");
    EXPECT_EQ(nameOf(nav->presentedViewController().get()),
              R"(WyxCircleHomeTabBarController {"categoryId":null,"categoryName":null,)"
              R"("circleId":"c3002","circleName":"课题研究圈"})");
    EXPECT_EQ(overlays().back(), "success 加入成功");
    EXPECT_EQ(UserDefault::sharedUser()->userCircles(), json::array({"c1001", "c3002"}));
}

// Cancelling takes the failure path: the scan page is popped, nothing stays presented, and the
// overlay reports an error although no code was confirmed.
TEST_P(ScannedCircleJoinTest, ACancelledCodePopsTheScanAndJoinsNothing) {
    scan("circle#c3002#课题研究圈");
    ASSERT_TRUE(driver.tap("取消"));
    advance();
    EXPECT_EQ(stackOf(*nav), "nav[root]");
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    EXPECT_EQ(overlays().back(), "error 加入圈子失败");
    EXPECT_EQ(UserDefault::sharedUser()->userCircles(), json::array({"c1001"}));
}

INSTANTIATE_TEST_SUITE_P(EveryRootPage, ScannedCircleJoinTest,
                         testing::Values(RootKind::Plain, RootKind::Router,
                                         RootKind::RouterAskedForAnotherCircle, RootKind::Home),
                         [](const auto& info) { return PrintToString(info.param); });

}  // namespace
}  // namespace gateway::test
