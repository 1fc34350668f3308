/*
 * Checks how a monitor passes status changes to its observers, on local monitors for the observer
 * rules and on the shared one for the reset. Calls are expected before setStatus returns, as no
 * loop is turned.
 */
#include "platform/net/Reachability.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/foundation/SharedInstances.h"

namespace platform::net {
namespace {

TEST(Reachability, ChangesAreToldOnceToEachObserver) {
    Reachability monitor;
    EXPECT_TRUE(monitor.isReachableViaWiFi());
    std::vector<NetworkStatus> first, second;
    monitor.addObserver([&](NetworkStatus s) { first.push_back(s); });
    auto id = monitor.addObserver([&](NetworkStatus s) { second.push_back(s); });

    monitor.setStatus(NetworkStatus::ReachableViaWiFi);  // no change, no call
    monitor.setStatus(NetworkStatus::ReachableViaWWAN);
    EXPECT_TRUE(monitor.isReachable());
    EXPECT_TRUE(monitor.isReachableViaWWAN());
    // Removed between two changes, the second observer keeps one entry while the first collects
    // both.
    monitor.removeObserver(id);
    monitor.setStatus(NetworkStatus::NotReachable);
    EXPECT_FALSE(monitor.isReachable());

    EXPECT_EQ(first, (std::vector{NetworkStatus::ReachableViaWWAN, NetworkStatus::NotReachable}));
    EXPECT_EQ(second, (std::vector{NetworkStatus::ReachableViaWWAN}));
}

TEST(Reachability, AnObserverMayRemoveAnotherWhileBeingTold) {
    Reachability monitor;
    int laterCalls = 0;
    Reachability::ObserverId later = 0;
    // Captured by reference, later holds the real id by the time this runs. The first observer is
    // told first, and its removal must already count in the same round.
    monitor.addObserver([&](NetworkStatus) { monitor.removeObserver(later); });
    later = monitor.addObserver([&](NetworkStatus) { ++laterCalls; });
    monitor.setStatus(NetworkStatus::NotReachable);
    EXPECT_EQ(laterCalls, 0);
}

TEST(Reachability, TheSharedMonitorIsResettable) {
    Reachability::shared()->setStatus(NetworkStatus::NotReachable);
    SharedInstances::resetAll();
    EXPECT_TRUE(Reachability::shared()->isReachable());
}

}  // namespace
}  // namespace platform::net
