/*
 * Checks that one settings object drives what the reachability monitor, the telephony object and
 * the interface list report. Tests change a setting and then read the other shared objects
 * directly, without turning a run loop, so a change has to be visible as soon as the setter
 * returns. Everything involved is process-wide, which is why the fixture resets it on both sides
 * of a test.
 */
#include "platform/net/NetworkSettings.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/net/Reachability.h"

namespace platform::net {
namespace {

class NetworkSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override { SharedInstances::resetAll(); }
    void TearDown() override { SharedInstances::resetAll(); }

    // Lists the interfaces that are up as name and family, such as "en0/4", in the order given,
    // since the tests compare order too. Leaving out lo0 lets "no network" be checked as an empty
    // list.
    static std::vector<std::string> upInterfaces() {
        std::vector<std::string> names;
        for (const auto& entry : NetworkSettings::shared().interfaces()) {
            if (entry.up && entry.name != "lo0")
                names.push_back(entry.name +
                                (entry.family == NetworkInterface::kIPv4 ? "/4" : "/6"));
        }
        return names;
    }
    // Bound when the fixture is constructed, before SetUp runs the reset, so the tests rely on the
    // reset leaving this object in place.
    NetworkSettings& settings = NetworkSettings::shared();
};

TEST_F(NetworkSettingsTest, EachSettingReachesTheMonitorTheTelephonyAndTheInterfaceList) {
    auto& telephony = Telephony::shared();
    auto monitor = Reachability::shared();
    EXPECT_EQ(settings.description(), "Wi-Fi");
    EXPECT_EQ(upInterfaces(), (std::vector<std::string>{"en0/6", "en0/4"}));
    EXPECT_FALSE(telephony.currentRadioAccessTechnology());

    // With both networks on the monitor stays on Wi-Fi; cellular shows there only once Wi-Fi is
    // off.
    ASSERT_TRUE(settings.setCellular("4G"));
    EXPECT_EQ(monitor->currentReachabilityStatus(), NetworkStatus::ReachableViaWiFi);
    EXPECT_EQ(telephony.currentRadioAccessTechnology(), CTRadioAccessTechnologyLTE);
    EXPECT_EQ(upInterfaces(),
              (std::vector<std::string>{"en0/6", "en0/4", "pdp_ip0/6", "pdp_ip0/4"}));

    settings.setWiFi(false);
    EXPECT_EQ(monitor->currentReachabilityStatus(), NetworkStatus::ReachableViaWWAN);
    EXPECT_EQ(upInterfaces(), (std::vector<std::string>{"pdp_ip0/6", "pdp_ip0/4"}));
    settings.setSim(Carrier{"460", "01"});
    EXPECT_EQ(settings.description(), "cellular 4G · SIM 460 01");

    // An unknown technology is refused by the return value, while nullopt is the accepted way to
    // turn cellular off.
    EXPECT_FALSE(settings.setCellular("5G"));
    ASSERT_TRUE(settings.setCellular(std::nullopt));
    EXPECT_EQ(monitor->currentReachabilityStatus(), NetworkStatus::NotReachable);
    EXPECT_EQ(settings.description(), "no network · SIM 460 01");
    EXPECT_TRUE(upInterfaces().empty());
}

TEST_F(NetworkSettingsTest, OffAndOnBringBackWhatWasOn) {
    settings.setCellular("3G");
    settings.switchAllOff();
    EXPECT_FALSE(Reachability::shared()->isReachable());
    EXPECT_FALSE(Telephony::shared().currentRadioAccessTechnology());
    settings.restoreFromOff();
    EXPECT_EQ(settings.description(), "Wi-Fi · cellular 3G");
    // Everything goes off through apply this time, and the restore then yields Wi-Fi alone: the
    // earlier 3G must not come back.
    settings.apply({false, std::nullopt, std::nullopt});
    settings.restoreFromOff();
    EXPECT_EQ(settings.description(), "Wi-Fi");
}

TEST_F(NetworkSettingsTest, TelephonyTellsEachChangeOnceOnTheThreadThatMadeIt) {
    auto& telephony = Telephony::shared();
    std::vector<std::optional<Carrier>> carriers;
    const auto id = telephony.addCarrierUpdateHandler(
        [&](const std::optional<Carrier>& carrier) { carriers.push_back(carrier); });
    // Drops earlier posts so that the count below covers just the thread's changes.
    NotificationCenter::defaultCenter().clearPosts();

    // Each value is set twice, and the repeat must stay silent. The join makes it sound to read
    // carriers afterwards without a lock.
    std::thread([&] {
        telephony.setSubscriberCellularProvider(Carrier{"460", "00"});
        telephony.setSubscriberCellularProvider(Carrier{"460", "00"});
        telephony.setCurrentRadioAccessTechnology(CTRadioAccessTechnologyWCDMA);
        telephony.setCurrentRadioAccessTechnology(CTRadioAccessTechnologyWCDMA);
    }).join();
    telephony.removeCarrierUpdateHandler(id);
    // The handler is gone by now, so this change must not add a second entry to carriers.
    telephony.setSubscriberCellularProvider(std::nullopt);

    ASSERT_EQ(carriers.size(), 1u);
    EXPECT_EQ(carriers[0]->mobileNetworkCode, "00");
    const auto posts =
        NotificationCenter::defaultCenter().posts(CTRadioAccessTechnologyDidChangeNotification);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(*posts[0].find(kRadioAccessTechnologyUserInfoKey)->text(),
              CTRadioAccessTechnologyWCDMA);
}

}  // namespace
}  // namespace platform::net
