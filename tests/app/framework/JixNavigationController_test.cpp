/*
 * Checks a navigation controller from outside: its bar's colours and font, the back-title offset
 * it leaves in the shared appearance, and rotation answers that follow the page on top. The device
 * version is shared state and has to be set before a controller is made. The last test puts its
 * controller in a visible window, because it goes back by a driven swipe.
 */
#include "app/framework/navigation/JixNavigationController.h"

#include <gtest/gtest.h>

#include "platform/ui/BarButtonItemAppearance.h"
#include "platform/ui/Device.h"
#include "platform/ui/Driver.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace {

using platform::ViewController;
namespace orientation = platform::interface_orientation_mask;

// Differs from a plain page in both answers (false and Portrait against true and
// AllButUpsideDown), so a forwarded answer can be told from the controller's own.
class PortraitPage : public ViewController {
  public:
    bool shouldAutorotate() const override { return false; }
    platform::InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return orientation::Portrait;
    }
};

using JixNavigationControllerTest = platform::UiTest;

TEST_F(JixNavigationControllerTest, EveryInstanceGetsTheApplicationsBar) {
    for (auto nav : {platform::make<JixNavigationController>(),
                     platform::make<JixNavigationController>(platform::make<ViewController>())}) {
        auto& bar = nav->navigationBar();
        EXPECT_FALSE(bar.isTranslucent());
        EXPECT_EQ(bar.barTintColor(), platform::Color::fromRGB255(3, 169, 244));
        EXPECT_EQ(bar.tintColor(), platform::Color::whiteColor());
        EXPECT_EQ(bar.titleTextAttributes().foregroundColor, platform::Color::whiteColor());
        EXPECT_EQ(bar.titleTextAttributes().font, platform::Font::systemFontOfSize(18));
    }
}

TEST_F(JixNavigationControllerTest, BackTitlesMoveOutOfSightBelowSystemEleven) {
    struct Case {
        // As text "8.1" sorts after "11.0", so that case fails if versions are compared as
        // strings.
        const char* version;
        bool moved;
    } cases[] = {{"8.1", true}, {"10.3.3", true}, {"11.0", false}, {"12.1", false}};
    for (const auto& c : cases) {
        // Comes before the version is set, and keeps the -64 of the 10.3.3 case from being read
        // back in the 11.0 case.
        platform::SharedInstances::resetAll();
        platform::Device::currentDevice().setSystemVersion(c.version);
        // The controller is dropped at once, so the offset must be set during construction and
        // outlive it in the appearance.
        platform::make<JixNavigationController>(platform::make<ViewController>());
        const auto offset =
            platform::BarButtonItemAppearance::appearance()
                .backButtonTitlePositionAdjustmentForBarMetrics(platform::BarMetrics::Default);
        const platform::OffsetUI expected =
            c.moved ? platform::OffsetUI{0, -64} : platform::OffsetUI{};
        EXPECT_EQ(offset, expected) << c.version;
    }
}

TEST_F(JixNavigationControllerTest, RotationIsTheTopPagesAndTheBackSwipeWorks) {
    auto nav = platform::make<JixNavigationController>(platform::make<ViewController>());
    EXPECT_TRUE(nav->shouldAutorotate());
    EXPECT_EQ(nav->supportedInterfaceOrientations(), orientation::AllButUpsideDown);
    auto window = std::make_shared<platform::Window>();
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    nav->pushViewController(platform::make<PortraitPage>(), false);
    loop().runUntilIdle();
    EXPECT_FALSE(nav->shouldAutorotate());
    EXPECT_EQ(nav->supportedInterfaceOrientations(), orientation::Portrait);

    EXPECT_TRUE(platform::Driver().swipeBack());
    // The swipe starts a transition; the stack is counted only once the loop has run for its
    // length.
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_TRUE(nav->shouldAutorotate());
    EXPECT_FALSE(platform::Driver().swipeBack()) << "nothing to go back to";
}

}  // namespace
