// Turns of the device: the interface follows the key window's top page when it allows the new
// orientation, the windows and pages that allow it hear the new size, upright-only pages stay
// upright, and the 375 × 812 phone gives its safe area on its side.

#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewControllerTransitionCoordinator.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

namespace mask = interface_orientation_mask;

class TurningPage : public ViewController {
  public:
    bool autorotates = true;
    InterfaceOrientationMask orientations = mask::AllButUpsideDown;
    std::vector<Size> heard;
    std::vector<double> durations;

    bool shouldAutorotate() const override { return autorotates; }
    InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return orientations;
    }
    void viewWillTransitionToSize(Size size,
                                  ViewControllerTransitionCoordinator& coordinator) override {
        ViewController::viewWillTransitionToSize(size, coordinator);
        heard.push_back(size);
        durations.push_back(coordinator.transitionDuration());
    }
};

// A navigation controller that asks its top page, as the app's do.
class AskingNavigation : public NavigationController {
  public:
    using NavigationController::NavigationController;
    bool shouldAutorotate() const override { return topViewController()->shouldAutorotate(); }
    InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return topViewController()->supportedInterfaceOrientations();
    }
};

class InterfaceRotationTest : public UiTest {
  protected:
    // A window showing the page in a navigation controller, made key.
    std::shared_ptr<Window> show(const std::shared_ptr<ViewController>& page) {
        auto window = make<Window>();
        window->setRootViewController(make<AskingNavigation>(page));
        window->makeKeyAndVisible();
        loop().runFor(1);
        return window;
    }
    static std::shared_ptr<TurningPage> uprightOnly() {
        auto page = make<TurningPage>();
        page->autorotates = false;
        page->orientations = mask::Portrait;
        return page;
    }
    static void turn(DeviceOrientation orientation) {
        Device::currentDevice().setOrientation(orientation);
    }
    static InterfaceOrientation interface() {
        return Application::sharedApplication().statusBarOrientation();
    }
    static Size screen() { return Screen::mainScreen().bounds().size; }
};

TEST_F(InterfaceRotationTest, DeviceOrientationsNameTheirInterfaceOrientationsAndMasks) {
    const struct {
        DeviceOrientation device;
        std::optional<InterfaceOrientation> interface;
        InterfaceOrientationMask bit;
    } rows[] = {
        {DeviceOrientation::Portrait, InterfaceOrientation::Portrait, mask::Portrait},
        {DeviceOrientation::PortraitUpsideDown, InterfaceOrientation::PortraitUpsideDown,
         mask::PortraitUpsideDown},
        {DeviceOrientation::LandscapeLeft, InterfaceOrientation::LandscapeRight,
         mask::LandscapeRight},
        {DeviceOrientation::LandscapeRight, InterfaceOrientation::LandscapeLeft,
         mask::LandscapeLeft},
        {DeviceOrientation::FaceUp, std::nullopt, 0},
        {DeviceOrientation::Unknown, std::nullopt, 0},
    };
    for (const auto& row : rows) {
        const auto interface = InterfaceRotation::interfaceOrientationFor(row.device);
        EXPECT_EQ(interface, row.interface) << static_cast<int>(row.device);
        if (interface) EXPECT_EQ(InterfaceRotation::maskOf(*interface), row.bit);
    }
}

TEST_F(InterfaceRotationTest, APageThatAllowsTheTurnHearsTheNewSizeWhileUprightPagesStayUpright) {
    auto upright = uprightOnly();
    auto appWindow = show(upright);
    turn(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(interface(), InterfaceOrientation::Portrait) << "the key page refuses";
    EXPECT_EQ(screen(), (Size{375, 667}));
    EXPECT_TRUE(upright->heard.empty());

    auto turning = make<TurningPage>();
    auto window = show(turning);
    turn(DeviceOrientation::Portrait);
    turn(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(interface(), InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(screen(), (Size{667, 375}));
    EXPECT_EQ(window->frame(), Rect(0, 0, 667, 375));
    loop().runFor(1);
    EXPECT_EQ(turning->view()->frame().size.width, 667) << "through its container";
    EXPECT_EQ(turning->heard, (std::vector<Size>{{667, 375}}));
    EXPECT_EQ(turning->durations, (std::vector<double>{InterfaceRotation::kDuration}));
    EXPECT_EQ(appWindow->frame(), Rect(0, 0, 375, 667)) << "the upright window is not turned";
    EXPECT_TRUE(upright->heard.empty());

    turn(DeviceOrientation::PortraitUpsideDown);
    turn(DeviceOrientation::FaceUp);
    EXPECT_EQ(interface(), InterfaceOrientation::LandscapeRight) << "neither is taken";
    turn(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(interface(), InterfaceOrientation::LandscapeLeft);
    EXPECT_EQ(turning->heard.size(), 2u);

    // The page a window's root presents answers for it.
    auto presented = uprightOnly();
    turn(DeviceOrientation::Portrait);
    window->rootViewController()->presentViewController(presented, false, nullptr);
    loop().runFor(1);
    turn(DeviceOrientation::LandscapeLeft);
    EXPECT_EQ(interface(), InterfaceOrientation::Portrait);
}

TEST_F(InterfaceRotationTest, TheNotchedPhoneOnItsSideKeepsClearOfItsHousingAndHomeIndicator) {
    Screen::mainScreen().setBounds(Rect(0, 0, 375, 812));
    Screen::mainScreen().setScale(3);
    auto& device = Device::currentDevice();
    device.setSafeAreaInsets({44, 0, 34, 0});
    auto turning = make<TurningPage>();
    auto window = show(turning);
    turn(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(device.safeAreaInsets(), (EdgeInsets{0, 44, 21, 44}));
    EXPECT_EQ(safeAreaLayoutFrame(*window->rootViewController()->view()), Rect(44, 0, 724, 354));
    EXPECT_EQ(Screen::mainScreen().pixelSize(), (Size{2436, 1125}));
    turn(DeviceOrientation::Portrait);
    EXPECT_EQ(device.safeAreaInsets(), (EdgeInsets{44, 0, 34, 0})) << "upright as it was set";

    // Other phones keep the insets they were given.
    Screen::mainScreen().setBounds(Rect(0, 0, 375, 667));
    device.setSafeAreaInsets({20, 0, 0, 0});
    turn(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(screen(), (Size{667, 375}));
    EXPECT_EQ(device.safeAreaInsets(), (EdgeInsets{20, 0, 0, 0}));
}

TEST_F(InterfaceRotationTest, AnUprightPageComingToTheFrontTurnsTheInterfaceBack) {
    auto turning = make<TurningPage>();
    auto window = show(turning);
    turn(DeviceOrientation::LandscapeLeft);
    ASSERT_EQ(interface(), InterfaceOrientation::LandscapeRight);

    auto upright = uprightOnly();
    auto appWindow = show(upright);
    EXPECT_EQ(interface(), InterfaceOrientation::Portrait);
    EXPECT_EQ(screen(), (Size{375, 667}));
    EXPECT_EQ(appWindow->frame(), Rect(0, 0, 375, 667));
    loop().runFor(1);
    EXPECT_EQ(upright->view()->frame().size.width, 375);
    EXPECT_EQ(turning->heard, (std::vector<Size>{{667, 375}, {375, 667}}))
        << "the window behind turns back too";
}

}  // namespace
}  // namespace platform
