/*
 * Holds the account module's shared state and refreshes its network facts as events arrive. First
 * use builds the instance, registers its observers and the carrier handler, and takes a first
 * status reading. A carrier update arrives in two hops: the handler posts a notification, and the
 * observer then drops the pre-retrieval and refreshes the status. Becoming active runs the same
 * refresh, which posts a notification if something changed, while a radio change only rewrites the
 * cellular type.
 */
#include "account/core/TovraGlobalDataManager.h"

#include "account/request/TovSocketRequest.h"

#include "account/core/TovraReachabilityUtil.h"
#include "account/core/TovraUtil.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/ApplicationNotifications.h"

namespace {

// Guards the instance pointer alone; the fields inside the object have their own mutex_.
std::mutex instanceMutex;
std::shared_ptr<TovraGlobalDataManager> instance;

}  // namespace

std::shared_ptr<TovraGlobalDataManager> TovraGlobalDataManager::sharedAppKey() {
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        instance.reset(new TovraGlobalDataManager);
        // Set-up runs with instanceMutex held, and that mutex is not recursive, so nothing called
        // from setUp may come back to sharedAppKey() on this thread.
        instance->setUp(instance);
        platform::SharedInstances::registerReset("TovraGlobalDataManager", [] {
            // Declared before the lock and therefore destroyed after it: if this was the last
            // reference, the destructor runs with instanceMutex already free.
            std::shared_ptr<TovraGlobalDataManager> dropped;
            std::lock_guard resetLock(instanceMutex);
            dropped.swap(instance);
        });
    }
    return instance;
}

TovraGlobalDataManager::~TovraGlobalDataManager() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    platform::net::Telephony::shared().removeCarrierUpdateHandler(carrierHandler_);
}

void TovraGlobalDataManager::setUp(const std::shared_ptr<TovraGlobalDataManager>& self) {
    auto& center = platform::NotificationCenter::defaultCenter();
    // The handlers capture a weak reference, so they do not keep the instance alive, and an event
    // that comes after it is gone does nothing.
    std::weak_ptr<TovraGlobalDataManager> weak = self;
    center.addObserver(self, platform::UIApplicationDidBecomeActiveNotification, nullptr,
                       [weak](const platform::Notification&) {
                           if (auto me = weak.lock()) me->didiBecomeActiveNotify();
                       });
    center.addObserver(self, platform::net::CTRadioAccessTechnologyDidChangeNotification, nullptr,
                       [weak](const platform::Notification& note) {
                           auto me = weak.lock();
                           if (!me) return;
                           const auto* value =
                               note.find(platform::net::kRadioAccessTechnologyUserInfoKey);
                           // A missing or non-text value is passed on as an empty name, which ends
                           // up as "other".
                           const auto* text = value ? value->text() : nullptr;
                           me->radioAccessDidChangeNotify(text ? *text : "");
                       });
    center.addObserver(self, kCarrierDidUpdateNotification, nullptr,
                       [weak](const platform::Notification&) {
                           if (auto me = weak.lock())
                               me->subscriberCellularProviderDidUpdateNotifier();
                       });
    // The result is ignored on purpose of order: this reading sets the baseline for later
    // comparisons and posts nothing.
    UpdateDeviceCurrentStatusInfo();
    carrierHandler_ = platform::net::Telephony::shared().addCarrierUpdateHandler(
        [](const std::optional<platform::net::Carrier>&) {
            platform::NotificationCenter::defaultCenter().post(kCarrierDidUpdateNotification);
        });
}

// Returns a copy, so a caller's record does not change when an event updates the status.
TovraSDKDeviceCurrentStatusInfo TovraGlobalDataManager::deviceCurrentStatusInfo() const {
    std::lock_guard lock(mutex_);
    return status_;
}

std::shared_ptr<const TovraSDKPreGetMobileResponseModel>
TovraGlobalDataManager::preGetMobileResponseModel() const {
    std::lock_guard lock(mutex_);
    return preGetMobile_;
}

void TovraGlobalDataManager::setPreGetMobileResponseModel(
    std::shared_ptr<const TovraSDKPreGetMobileResponseModel> model) {
    std::lock_guard lock(mutex_);
    preGetMobile_ = std::move(model);
}

std::shared_ptr<platform::Window> TovraGlobalDataManager::tmpWindow() const {
    std::lock_guard lock(mutex_);
    return tmpWindow_;
}

void TovraGlobalDataManager::setTmpWindow(std::shared_ptr<platform::Window> window) {
    std::lock_guard lock(mutex_);
    tmpWindow_ = std::move(window);
}

std::shared_ptr<platform::Window> TovraGlobalDataManager::orignalKeyWindow() const {
    std::lock_guard lock(mutex_);
    return originalKeyWindow_;
}

void TovraGlobalDataManager::setOrignalKeyWindow(std::shared_ptr<platform::Window> window) {
    std::lock_guard lock(mutex_);
    originalKeyWindow_ = std::move(window);
}

// The callback is handed out as a copy, so the caller runs it after the lock is released and it
// may use this object itself.
TovraResponseBlock TovraGlobalDataManager::block() const {
    std::lock_guard lock(mutex_);
    return block_;
}

void TovraGlobalDataManager::setBlock(TovraResponseBlock block) {
    std::lock_guard lock(mutex_);
    block_ = std::move(block);
}

std::shared_ptr<TovSocketRequest> TovraGlobalDataManager::socketRequest1() const {
    std::lock_guard lock(mutex_);
    return socketRequest1_;
}

void TovraGlobalDataManager::setSocketRequest1(std::shared_ptr<TovSocketRequest> request) {
    std::lock_guard lock(mutex_);
    socketRequest1_ = std::move(request);
}

platform::net::Telephony& TovraGlobalDataManager::getTelephoneyInfo() const {
    return platform::net::Telephony::shared();
}

bool TovraGlobalDataManager::UpdateDeviceCurrentStatusInfo() {
    // The facts are read before the lock: they come from other shared objects.
    TovraSDKDeviceCurrentStatusInfo now;
    now.isWWANOpen = TovraUtil::isWWANOpen();
    now.networkType = TovraUtil::getNetworkStatus();
    now.operatorType = TovraUtil::newGetOperatorType();
    now.wwanType = TovraReachabilityUtil::sharedInstance()->WWANType();
    std::lock_guard lock(mutex_);
    // The addresses are not read here, so they are carried over; otherwise the assignment below
    // would wipe them.
    now.wifiIp = status_.wifiIp;
    now.wwanIp = status_.wwanIp;
    // Compared before the old record is overwritten: a move from "WiFi" to "WWAN" returns true
    // once, and a second call with the same facts returns false.
    const bool changed = !(now == status_);
    status_ = now;
    return changed;
}

void TovraGlobalDataManager::didiBecomeActiveNotify() {
    // The lock is already released when this posts, so observers can call the getters.
    if (UpdateDeviceCurrentStatusInfo())
        platform::NotificationCenter::defaultCenter().post(kDidBecomeActiveNotification);
}

// Nothing is posted from here. The LTE name becomes code 0 and then "4G"; an unlisted name becomes
// -1 and then "other".
void TovraGlobalDataManager::radioAccessDidChangeNotify(const std::string& technology) {
    const auto type = TovraReachabilityUtil::wwanTypeForCode(
        TovraReachabilityUtil::accessTypeForString(technology));
    std::lock_guard lock(mutex_);
    status_.wwanType = type;
}

void TovraGlobalDataManager::subscriberCellularProviderDidUpdateNotifier() {
    // Dropped before the refresh, so whoever gets the resulting notification no longer finds the
    // former carrier's pre-retrieval. It goes even when the facts turn out unchanged.
    setPreGetMobileResponseModel(nullptr);
    didiBecomeActiveNotify();
}

// Clears the end callback only; the pre-retrieval, the windows and the noted cookies stay.
void TovraGlobalDataManager::clearCache() {
    setBlock(nullptr);
}

void TovraGlobalDataManager::noteStoredCookies(const std::vector<platform::net::Cookie>& cookies) {
    std::lock_guard lock(mutex_);
    // Notes add up over several stores, duplicates included, until takeStoredCookies empties them.
    storedCookies_.insert(storedCookies_.end(), cookies.begin(), cookies.end());
}

std::vector<platform::net::Cookie> TovraGlobalDataManager::takeStoredCookies() {
    std::lock_guard lock(mutex_);
    // Reading and emptying happen under one lock, so a cookie noted by another thread is either
    // returned now or kept for the next call.
    return std::exchange(storedCookies_, {});
}
