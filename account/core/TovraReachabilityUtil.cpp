/*
 * Tells whether and how the device is online, and sorts cellular technologies into generations.
 * The monitor's observer posts each status as a notification, and the instance's own observer
 * turns that into the reachable_ flag. The status getters ask the monitor directly and do not use
 * the flag. A technology name is sorted in two steps, first to a code by accessTypeForString and
 * then to a text by wwanTypeForCode.
 */
#include "account/core/TovraReachabilityUtil.h"

#include <mutex>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/net/Telephony.h"
#include "platform/ui/Device.h"

namespace {

std::mutex reachabilityUtilInstanceMutex;
std::shared_ptr<TovraReachabilityUtil> reachabilityUtilInstance;

}  // namespace

std::shared_ptr<TovraReachabilityUtil> TovraReachabilityUtil::sharedInstance() {
    std::lock_guard lock(reachabilityUtilInstanceMutex);
    if (!reachabilityUtilInstance) {
        reachabilityUtilInstance.reset(new TovraReachabilityUtil);
        // Runs with the instance mutex held, so nothing in setUp may call sharedInstance() on this
        // thread.
        reachabilityUtilInstance->setUp(reachabilityUtilInstance);
        platform::SharedInstances::registerReset("TovraReachabilityUtil", [] {
            // Outlives resetLock, so a last reference is released only after the mutex is free.
            std::shared_ptr<TovraReachabilityUtil> dropped;
            std::lock_guard resetLock(reachabilityUtilInstanceMutex);
            dropped.swap(reachabilityUtilInstance);
        });
    }
    return reachabilityUtilInstance;
}

TovraReachabilityUtil::~TovraReachabilityUtil() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // The check covers an instance destroyed before setUp had reached the monitor.
    if (monitor_) monitor_->removeObserver(notifier_);
}

void TovraReachabilityUtil::setUp(const std::shared_ptr<TovraReachabilityUtil>& self) {
    std::weak_ptr<TovraReachabilityUtil> weak = self;
    platform::NotificationCenter::defaultCenter().addObserver(
        self, kNetworkReachabilityChangedNotification, nullptr,
        [weak](const platform::Notification& note) {
            auto me = weak.lock();
            const auto* status = note.find("status");
            // A status that is missing or not a number is ignored, and the flag keeps its value.
            if (me && status && status->number())
                me->reachabilityChanged(static_cast<int>(*status->number()));
        });
    monitor_ = platform::net::Reachability::shared();
    // The raw pointer only names the sender. Capturing monitor_ itself would let the monitor's own
    // observer keep it alive.
    const void* sender = monitor_.get();
    notifier_ = monitor_->addObserver([sender](platform::net::NetworkStatus status) {
        platform::NotificationCenter::defaultCenter().post(kNetworkReachabilityChangedNotification,
                                                           sender,
                                                           {{"status", static_cast<int>(status)}});
    });
    // Gives the flag its starting value, which would otherwise have to wait for the first
    // notification.
    reachable_.store(monitor_->isReachable());
}

// Needs monitor_, which setUp assigns; sharedInstance() runs setUp before it hands the object out.
int TovraReachabilityUtil::currentReachabilityStatus() const {
    return static_cast<int>(monitor_->currentReachabilityStatus());
}

std::string TovraReachabilityUtil::getNetworkStatus() const {
    switch (currentReachabilityStatus()) {
        case 1:
            return "WiFi";
        case 2:
            return "WWAN";
        default:
            return "";
    }
}

bool TovraReachabilityUtil::reachableViaWWAN() {
    return platform::net::Reachability::reachabilityWithHostName("")->isReachableViaWWAN();
}

int TovraReachabilityUtil::currentWWANtype() {
    // The radio technology can be read from iOS 7 on, so the version is checked before the
    // telephony is asked. Both early returns give -1, which wwanTypeForCode turns into "other".
    if (platform::Device::currentDevice().systemVersionNumber() < 7) return -1;
    auto technology = platform::net::Telephony::shared().currentRadioAccessTechnology();
    if (!technology || technology->empty()) return -1;
    return accessTypeForString(*technology);
}

// The codes are those of accessTypeForString, which does not use 2; that value gives "other", just
// like -1.
std::string TovraReachabilityUtil::wwanTypeForCode(int code) {
    switch (code) {
        case 0:
            return "4G";
        case 1:
            return "3G";
        case 3:
            return "2G";
        default:
            return "other";
    }
}

// Names are compared exactly, and one that is not listed gives -1. For example, WCDMA gives 1 and
// so "3G", while Edge gives 3 and so "2G".
int TovraReachabilityUtil::accessTypeForString(const std::string& technology) {
    using namespace platform::net;
    if (technology == CTRadioAccessTechnologyLTE) return 0;
    for (const char* third :
         {CTRadioAccessTechnologyHSDPA, CTRadioAccessTechnologyWCDMA, CTRadioAccessTechnologyHSUPA,
          CTRadioAccessTechnologyCDMAEVDORev0, CTRadioAccessTechnologyCDMAEVDORevA,
          CTRadioAccessTechnologyCDMAEVDORevB, CTRadioAccessTechnologyeHRPD}) {
        if (technology == third) return 1;
    }
    for (const char* second : {CTRadioAccessTechnologyEdge, CTRadioAccessTechnologyGPRS,
                               CTRadioAccessTechnologyCDMA1x}) {
        if (technology == second) return 3;
    }
    return -1;
}

// The numbers are those of getNetworkStatus, 1 for WiFi and 2 for WWAN. A value outside 0 to 2
// leaves the flag as it was.
void TovraReachabilityUtil::reachabilityChanged(int status) {
    if (status == 1 || status == 2) reachable_.store(true);
    if (status == 0) reachable_.store(false);
}
