// The module-wide data as the network flips and the app becomes active: its status record and
// exactly the notices it posts.

#include <gtest/gtest.h>

#include <thread>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraReachabilityUtil.h"
#include "account/core/TovraTimeStamp.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/NetworkSettings.h"
#include "platform/ui/ApplicationNotifications.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using platform::NotificationCenter;
using platform::net::Carrier;
using platform::net::NetworkSettings;

// The notification center keeps a record of its posts, and both helpers work on it: becomeActive()
// posts the system's notice and notices() counts the data manager's own. Tests read the count
// straight after the event, so a handler that posted later would fail them.
class TovraGlobalDataManagerTest : public account::test::AccountFixture {
  protected:
    static std::size_t notices() {
        return NotificationCenter::defaultCenter()
            .posts(TovraGlobalDataManager::kDidBecomeActiveNotification)
            .size();
    }
    static void becomeActive() {
        NotificationCenter::defaultCenter().post(
            platform::UIApplicationDidBecomeActiveNotification);
    }
};

// The observers are counted after a second call to sharedAppKey(), so a count of 1 shows that
// asking again does not register again. With two registrations one activation would be handled
// twice.
TEST_F(TovraGlobalDataManagerTest, OneInstanceWithEmptyTextsAndItsObserversOnce) {
    auto first = TovraGlobalDataManager::sharedAppKey();
    EXPECT_EQ(first, TovraGlobalDataManager::sharedAppKey());
    EXPECT_EQ(first->sdkVersion(), "");
    EXPECT_EQ(first->appKey(), "");
    EXPECT_EQ(first->userAgent(), "");
    EXPECT_EQ(NotificationCenter::defaultCenter().observerCount(
                  platform::UIApplicationDidBecomeActiveNotification),
              1u);
    EXPECT_EQ(first->deviceCurrentStatusInfo().networkType, "WiFi");
    EXPECT_EQ(first->deviceCurrentStatusInfo().wwanType, "other");
}

// The expected notice counts are running totals since clearPosts(): 0, 1, 1, 2, 3, 4. A step that
// must stay silent therefore repeats the number before it.
TEST_F(TovraGlobalDataManagerTest, FlippingTheNetworkAndBecomingActiveGivesTheStatusesAndNotices) {
    auto data = TovraGlobalDataManager::sharedAppKey();
    auto reach = TovraReachabilityUtil::sharedInstance();
    auto& network = NetworkSettings::shared();
    NotificationCenter::defaultCenter().clearPosts();

    becomeActive();  // nothing changed
    EXPECT_EQ(notices(), 0u);

    network.apply({false, "4G", std::nullopt});
    EXPECT_TRUE(reach->isReachable());
    becomeActive();
    EXPECT_EQ(notices(), 1u);
    auto status = data->deviceCurrentStatusInfo();
    EXPECT_EQ(status.networkType, "WWAN");
    EXPECT_TRUE(status.isWWANOpen);
    EXPECT_EQ(status.wwanType, "4G");
    EXPECT_EQ(status.operatorType, "undefined");
    // The status has already been taken over, so this activation finds no difference and the total
    // stays at 1.
    becomeActive();
    EXPECT_EQ(notices(), 1u);

    // A new SIM is a carrier update: its own notice, without becoming active.
    network.setSim(Carrier{"460", "00"});
    EXPECT_EQ(notices(), 2u);
    EXPECT_EQ(data->deviceCurrentStatusInfo().operatorType, "CM");

    network.setWiFi(true);
    EXPECT_TRUE(reach->isReachable());
    EXPECT_EQ(reach->getNetworkStatus(), "WiFi");
    becomeActive();
    EXPECT_EQ(notices(), 3u);
    EXPECT_EQ(data->deviceCurrentStatusInfo().networkType, "WiFi");

    // The same carrier is passed again, so the operator does not change and the fourth notice
    // stands for the lost network alone. Having no network gives an empty type, while the
    // generation falls back to other.
    network.apply({false, std::nullopt, Carrier{"460", "00"}});
    EXPECT_FALSE(reach->isReachable());
    EXPECT_FALSE(TovraReachabilityUtil::reachableViaWWAN());
    becomeActive();
    status = data->deviceCurrentStatusInfo();
    EXPECT_EQ(status.networkType, "");
    EXPECT_FALSE(status.isWWANOpen);
    EXPECT_EQ(status.wwanType, "other");
    EXPECT_EQ(notices(), 4u);
    // Reachability went from WiFi to WWAN, back to WiFi and then to nothing, which makes 3. The
    // SIM change adds none here, although it did add a notice of the data manager.
    EXPECT_EQ(NotificationCenter::defaultCenter()
                  .posts(TovraReachabilityUtil::kNetworkReachabilityChangedNotification)
                  .size(),
              3u);
}

// The thread is joined before the status is read, so the new generation has to be stored by the
// time the telephony setter returns. An unknown name replaces the stored 4G with other instead of
// leaving it.
TEST_F(TovraGlobalDataManagerTest, ARadioChangeStoresItsGenerationWithoutANotice) {
    auto data = TovraGlobalDataManager::sharedAppKey();
    NotificationCenter::defaultCenter().clearPosts();
    // The telephony reports from a thread of its own.
    std::thread([] {
        platform::net::Telephony::shared().setCurrentRadioAccessTechnology(
            platform::net::CTRadioAccessTechnologyLTE);
    }).join();
    EXPECT_EQ(data->deviceCurrentStatusInfo().wwanType, "4G");
    platform::net::Telephony::shared().setCurrentRadioAccessTechnology("CTRadioAccessTechnologyNR");
    EXPECT_EQ(data->deviceCurrentStatusInfo().wwanType, "other");
    EXPECT_EQ(notices(), 0u);
    // LTE gives 0, the names from HSDPA to eHRPD give 1, and Edge, GPRS and CDMA1x give 3; a name
    // outside the list gives -1. No row gives 2, and that code reads as other.
    const std::pair<std::string, int> table[] = {
        {"CTRadioAccessTechnologyLTE", 0},          {"CTRadioAccessTechnologyHSDPA", 1},
        {"CTRadioAccessTechnologyWCDMA", 1},        {"CTRadioAccessTechnologyHSUPA", 1},
        {"CTRadioAccessTechnologyCDMAEVDORev0", 1}, {"CTRadioAccessTechnologyCDMAEVDORevA", 1},
        {"CTRadioAccessTechnologyCDMAEVDORevB", 1}, {"CTRadioAccessTechnologyeHRPD", 1},
        {"CTRadioAccessTechnologyEdge", 3},         {"CTRadioAccessTechnologyGPRS", 3},
        {"CTRadioAccessTechnologyCDMA1x", 3},       {"", -1},
        {"CTRadioAccessTechnologyNRNSA", -1},
    };
    for (const auto& [name, code] : table)
        EXPECT_EQ(TovraReachabilityUtil::accessTypeForString(name), code) << name;
    EXPECT_EQ(TovraReachabilityUtil::wwanTypeForCode(2), "other");
}

// The retrieval result is stored first, since otherwise its absence afterwards would prove
// nothing. The carrier change then clears it, stores the operator and posts one notice without the
// app becoming active.
TEST_F(TovraGlobalDataManagerTest, ACarrierChangeDropsTheRetrievalResultFromAnyThread) {
    auto data = TovraGlobalDataManager::sharedAppKey();
    data->setPreGetMobileResponseModel(
        std::make_shared<TovraSDKPreGetMobileResponseModel>(nlohmann::json{{"result", "0"}}));
    NotificationCenter::defaultCenter().clearPosts();
    std::thread([] {
        platform::net::Telephony::shared().setSubscriberCellularProvider(Carrier{"460", "11"});
    }).join();
    EXPECT_FALSE(data->preGetMobileResponseModel());
    EXPECT_EQ(data->deviceCurrentStatusInfo().operatorType, "CT");
    EXPECT_EQ(notices(), 1u);
    data->setBlock([](auto&&...) {});
    data->clearCache();
    EXPECT_FALSE(data->block());
}

// Many event threads writing while the main thread reads: the sanitizer build would report a
// race on any unguarded field.
TEST_F(TovraGlobalDataManagerTest, EventThreadsAndTheMainThreadShareTheDataSafely) {
    auto data = TovraGlobalDataManager::sharedAppKey();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The number t is captured by value: through a reference the threads would read it while
        // the loop changes it, which would itself be a race.
        threads.emplace_back([data, t] {
            for (int i = 0; i < 200; ++i) {
                data->radioAccessDidChangeNotify(i % 2 ? "CTRadioAccessTechnologyLTE" : "x");
                data->setUserAgent("agent-" + std::to_string(t));
                data->UpdateDeviceCurrentStatusInfo();
            }
        });
    }
    for (int i = 0; i < 200; ++i) {
        (void)data->deviceCurrentStatusInfo();
        (void)data->userAgent();
    }
    for (auto& thread : threads) thread.join();
    // Which thread wrote last is open, so the prefix alone is checked: rfind with start 0 matches
    // at position 0 or not at all.
    EXPECT_EQ(data->userAgent().rfind("agent-", 0), 0u);
}

// Time stamps are decimal texts in milliseconds, and the fixture's clock stands still until it is
// advanced, so exact values can be compared.
TEST_F(TovraGlobalDataManagerTest, TheServerTimeOffsetCorrectsTheTimeStamp) {
    const auto device = std::stoll(TovraTimeStamp::getDeviceTimeStamp());
    EXPECT_EQ(device, 1700000000000);
    TovraTimeStamp::setTimeStamp(device);
    EXPECT_EQ(TovraTimeStamp::getTimeStamp(), TovraTimeStamp::getDeviceTimeStamp());
    // A server time one minute behind the device gives an offset of -60000, so 1700000000000 is
    // corrected to 1699999940000.
    TovraTimeStamp::setTimeStamp(device - 60000);
    EXPECT_EQ(std::stoll(TovraTimeStamp::getTimeStamp()), device - 60000);
    // The clock advances in seconds, so 1.5 adds 1500 ms and gives 1699999941500. This shows that
    // the offset is kept and not the time that was set.
    clock()->advance(1.5);
    EXPECT_EQ(std::stoll(TovraTimeStamp::getTimeStamp()), device - 60000 + 1500);
}

}  // namespace
