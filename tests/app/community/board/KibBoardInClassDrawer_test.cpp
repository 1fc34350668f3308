// The class board as a person reaches it in the app's shell: the home stack of the tab bar
// controller pushes the class drawer, which hides the tab bar, so the board's bottom bar and the
// reply bar of a topic pushed over the drawer take their taps.
#include <gtest/gtest.h>

#include "app/community/board/KibTopicDetailViewController.h"
#include "app/community/board/KibTopicViewController.h"
#include "app/composer/KibVoiceInputView.h"
#include "app/composer/input/JixInputView.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/support/RootPageFixture.h"
#include "app/training/MenuManager.h"
#include "app/training/model/KibClass.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProgramTree.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ScreenText.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"

namespace community::test {
namespace {

class KibBoardInClassDrawerTest : public gateway::test::RootPageFixture {
  protected:
    void SetUp() override {
        RootPageFixture::SetUp();
        platform::Bundle::main().setResourceRoot(platform::ProgramTree::path("/resources"));
        UserDefault::sharedUser()->setHideMenu(true);
        // The shell's bar: opaque, so the pages of a stack stand above it.
        tabs = platform::make<platform::TabBarController>();
        tabs->tabBar().setTranslucent(false);
        tabs->setViewControllers({nav, platform::make<platform::ViewController>()}, false);
        window->setRootViewController(tabs);
        settle();
    }
    std::shared_ptr<KibTopicViewController> openForum() {
        auto klass = std::make_shared<KibClass>();
        klass->setClass_id("c1001");
        klass->setClass_name("新任干部培训班");
        root->pushTopicViewWithClass(klass);
        advance();
        return std::dynamic_pointer_cast<KibTopicViewController>(
            MenuManager::sharedInstence()->menuController()->centerViewController());
    }
    ::testing::AssertionResult reaches(const std::shared_ptr<platform::Button>& button) {
        if (!button) return ::testing::AssertionFailure() << "no button";
        const auto result = driver.tapView(button);
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n"
                                             << platform::ScreenText(driver).text();
    }

    std::shared_ptr<platform::TabBarController> tabs;
};

TEST_F(KibBoardInClassDrawerTest, TheForumsBarAndTheTopicsReplyBarTakeTheirTaps) {
    auto forum = openForum();
    ASSERT_TRUE(forum);
    ASSERT_TRUE(forum->voiceInputView());
    EXPECT_TRUE(tabs->tabBar().isHidden());
    const auto& bar = *forum->voiceInputView();
    EXPECT_TRUE(reaches(bar.cameraButton()));
    EXPECT_TRUE(platform::ScreenText(driver).text().find("拍照") != std::string::npos);
    ASSERT_TRUE(driver.tap("取消").ok);
    advance();
    EXPECT_TRUE(reaches(bar.switchButton()));
    EXPECT_FALSE(bar.voiceButton()->isHidden());
    ASSERT_TRUE(driver.touchDown(bar.voiceButton()).ok);
    driver.touchCancel();
    advance();

    forum->tableView_didSelectRowAtIndexPath(*forum->topicTable(),
                                             platform::IndexPath::indexPathForRow(1, 0));
    advance();
    auto* detail = dynamic_cast<KibTopicDetailViewController*>(nav->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_TRUE(tabs->tabBar().isHidden());
    const auto& reply = *detail->inputView();
    EXPECT_TRUE(reaches(reply.switchButton()));
    ASSERT_TRUE(driver.touchDown(reply.holdonButton()).ok);
    driver.touchCancel();
    advance();
    EXPECT_TRUE(reaches(reply.moreButton()));

    // Back on the home page the tab bar returns.
    nav->popToRootViewControllerAnimated(false);
    advance();
    EXPECT_FALSE(tabs->tabBar().isHidden());
}

}  // namespace
}  // namespace community::test
