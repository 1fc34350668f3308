#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/net/Reachability.h"

// The account module's one view of the network: reachable or not, through Wi-Fi or the cellular
// network, and the cellular radio generation. Its monitor's changes are posted as
// kNetworkReachabilityChangedNotification with the monitor as the sender and the status's
// number under "status".
class TovraReachabilityUtil {
  public:
    static constexpr const char* kNetworkReachabilityChangedNotification =
        "kTovraNetworkReachabilityChangedNotification";

    // The one instance; SharedInstances::resetAll() drops it.
    static std::shared_ptr<TovraReachabilityUtil> sharedInstance();
    ~TovraReachabilityUtil();

    int currentReachabilityStatus() const;
    // "WiFi", "WWAN" or the empty text.
    std::string getNetworkStatus() const;
    // From a fresh monitor, whatever isReachable says.
    static bool reachableViaWWAN();
    // 0 (4G), 1 (3G), 3 (2G) or -1.
    static int currentWWANtype();
    std::string WWANType() const { return wwanTypeForCode(currentWWANtype()); }
    static std::string wwanTypeForCode(int code);
    static int accessTypeForString(const std::string& technology);

    bool isReachable() const { return reachable_.load(); }
    void setIsReachable(bool reachable) { reachable_.store(reachable); }
    const std::shared_ptr<platform::net::Reachability>& internetReach() const { return monitor_; }
    void reachabilityChanged(int status);

  private:
    TovraReachabilityUtil() = default;
    void setUp(const std::shared_ptr<TovraReachabilityUtil>& self);

    std::shared_ptr<platform::net::Reachability> monitor_;
    platform::net::Reachability::ObserverId notifier_ = 0;
    std::atomic<bool> reachable_{false};
};
