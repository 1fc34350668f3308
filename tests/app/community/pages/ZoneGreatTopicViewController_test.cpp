#include "app/community/pages/ZoneGreatTopicViewController.h"

#include <gtest/gtest.h>

#include "app/community/ZoneHTTPEngine.h"
#include "app/community/ZoneMenuManager.h"
#include "app/framework/KibPageRegistry.h"
#include "app/session/UserDefault.h"
#include "app/support/GatewayFixture.h"
#include "platform/ui/Label.h"

namespace {

class ZoneGreatTopicViewControllerTest : public gateway::test::GatewayFixture {};

TEST_F(ZoneGreatTopicViewControllerTest,
       EnteredFromOutsideTheCircleItDropsItsRequestAndNamesTheOpenCircle) {
    startDemo();
    signIn("10001");
    UserDefault::sharedUser()->setUserId("10001");
    auto page = std::dynamic_pointer_cast<ZoneGreatTopicViewController>(
        KibPageRegistry::shared().pageWithClassName(ZoneGreatTopicViewController::kClassName));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->isEnteredFromHomePage());

    bool answered = false;
    page->setRequest(ZoneHTTPEngine::sharedEngine()->getCircleCategoriesWithCircleId(
        std::string("c1001"), [&](const auto&) { answered = true; },
        [&](const OrvRequestError&) { answered = true; }));
    auto menu = ZoneMenuManager::shared();
    menu->setCircleId("c1001");
    menu->setCategoryId("5");
    page->changeStyleToAdjustEnteredFromHomePage();
    settle();

    EXPECT_TRUE(page->isEnteredFromHomePage());
    EXPECT_FALSE(answered);
    EXPECT_EQ(page->request(), nullptr);
    EXPECT_EQ(page->headerText(), "circleId: c1001 categoryId: 5");
}

}  // namespace
