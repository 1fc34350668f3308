/*
 * Checks the facts the app can ask about its device and that setting them takes effect, is
 * announced and can be undone. The vendor identifier is read back both through the device and from
 * its file in the current sandbox. Announcements are read from the notification centre's record of
 * posts, which has to be cleared before the steps under test.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/Device.h"

namespace platform {
namespace {

class DeviceFactsTest : public UiTest {
  protected:
    // Reduces the recorded posts to their names in posting order, so one comparison covers which
    // were sent, how often and in what sequence.
    std::vector<std::string> posted() {
        std::vector<std::string> names;
        for (const auto& n : NotificationCenter::defaultCenter().posts()) names.push_back(n.name);
        return names;
    }
};

TEST_F(DeviceFactsTest, TheVendorIdentifierIsKeptInTheSandboxUnlessATestTakesItAway) {
    auto& device = Device::currentDevice();
    const auto first = device.identifierForVendor();
    ASSERT_TRUE(first);
    // The usual text form of a UUID: 32 hexadecimal digits and four hyphens.
    EXPECT_EQ(first->size(), 36u);
    EXPECT_EQ(device.identifierForVendor(), first);
    const auto kept =
        FileManager::readFile(Sandbox::current()->library() / "Device" / "identifierForVendor");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept.value, *first);

    // A damaged file gives way to a new identifier.
    ASSERT_TRUE(FileManager::writeFile(
        Sandbox::current()->library() / "Device" / "identifierForVendor", "not-an-id"));
    const auto renewed = device.identifierForVendor();
    ASSERT_TRUE(renewed);
    EXPECT_NE(renewed, first);

    // A value set by a test goes before the file, and so does an empty one: the device then has no
    // identifier although the file still exists.
    device.setIdentifierForVendor(std::nullopt);
    EXPECT_EQ(device.identifierForVendor(), std::nullopt);
    device.setIdentifierForVendor("00000000-0000-4000-8000-000000000001");
    EXPECT_EQ(device.identifierForVendor(), "00000000-0000-4000-8000-000000000001");
}

TEST_F(DeviceFactsTest, OrientationChangesAreAnnouncedOnceAndFactsComeBackOnReset) {
    auto& device = Device::currentDevice();
    auto& app = Application::sharedApplication();
    NotificationCenter::defaultCenter().clearPosts();
    device.setOrientation(DeviceOrientation::LandscapeLeft);
    // Setting the same value again posts nothing. The device posts once per change, while the
    // status bar posts a pair, before and after.
    device.setOrientation(DeviceOrientation::LandscapeLeft);
    app.setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
    app.setStatusBarOrientation(InterfaceOrientation::LandscapeRight);
    EXPECT_EQ(posted(),
              (std::vector<std::string>{UIDeviceOrientationDidChangeNotification,
                                        UIApplicationWillChangeStatusBarOrientationNotification,
                                        UIApplicationDidChangeStatusBarOrientationNotification}));
    EXPECT_EQ(app.statusBarOrientation(), InterfaceOrientation::LandscapeRight);

    device.setName("张伟的 iPhone");
    device.setModel("iPad");
    device.setSystemName("iPhone OS");
    device.setSafeAreaInsets({44, 0, 34, 0});
    EXPECT_EQ(device.safeAreaInsets().bottom, 34);
    SharedInstances::resetAll();
    // The device is fetched again because the earlier reference belongs to the state before the
    // reset.
    auto& fresh = Device::currentDevice();
    EXPECT_EQ(fresh.name(), "iPhone");
    EXPECT_EQ(fresh.model(), "iPhone");
    EXPECT_EQ(fresh.systemName(), "iOS");
    EXPECT_EQ(fresh.orientation(), DeviceOrientation::Portrait);
    EXPECT_EQ(fresh.safeAreaInsets().top, 0);
    EXPECT_EQ(Application::sharedApplication().statusBarOrientation(),
              InterfaceOrientation::Portrait);
}

}  // namespace
}  // namespace platform
