#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "account/core/TovraResponseBlock.h"
#include "account/core/TovraSDKDeviceCurrentStatusInfo.h"
#include "account/core/TovraSDKPreGetMobileResponseModel.h"
#include "platform/net/Cookie.h"
#include "platform/net/Telephony.h"

namespace platform {
class Window;
struct Notification;
}  // namespace platform

// The account module's one shared object: what initialisation hands over, the device's network
// facts, the last mobile-number pre-retrieval, a login page's temporary windows and its end
// callback. It watches the application becoming active, the radio technology and the SIM's
// carrier. Every field is read and written under one lock, so the event threads the telephony
// reports on never race the main thread; nothing here logs a value.
class TovSocketRequest;

class TovraGlobalDataManager {
  public:
    // Posted (no sender) when becoming active found the network facts changed.
    static constexpr const char* kDidBecomeActiveNotification = "TovraDidBecomeAcitveNotifier";
    // Posted (no sender) by the carrier-update handler.
    static constexpr const char* kCarrierDidUpdateNotification =
        "TovraSDKsubscriberCellularProviderDidUpdateNotifier";

    // The one instance, made on first use (with its observers, once); SharedInstances::resetAll()
    // drops it.
    static std::shared_ptr<TovraGlobalDataManager> sharedAppKey();
    ~TovraGlobalDataManager();
    TovraGlobalDataManager(const TovraGlobalDataManager&) = delete;
    TovraGlobalDataManager& operator=(const TovraGlobalDataManager&) = delete;

#define TOVRA_TEXT_FIELD(getter, setter, member) \
    std::string getter() const {                 \
        std::lock_guard lock(mutex_);            \
        return member;                           \
    }                                            \
    void setter(std::string value) {             \
        std::lock_guard lock(mutex_);            \
        member = std::move(value);               \
    }
    TOVRA_TEXT_FIELD(randomUUID, setRandomUUID, randomUUID_)
    TOVRA_TEXT_FIELD(fakeUUID, setFakeUUID, fakeUUID_)
    TOVRA_TEXT_FIELD(appKey, setAppKey, appKey_)
    TOVRA_TEXT_FIELD(appSecret, setAppSecret, appSecret_)
    TOVRA_TEXT_FIELD(appName, setAppName, appName_)
    TOVRA_TEXT_FIELD(serverVersion, setServerVersion, serverVersion_)
    TOVRA_TEXT_FIELD(sdkVersion, setSdkVersion, sdkVersion_)
    TOVRA_TEXT_FIELD(userAgent, setUserAgent, userAgent_)
#undef TOVRA_TEXT_FIELD

    TovraSDKDeviceCurrentStatusInfo deviceCurrentStatusInfo() const;
    std::shared_ptr<const TovraSDKPreGetMobileResponseModel> preGetMobileResponseModel() const;
    void setPreGetMobileResponseModel(std::shared_ptr<const TovraSDKPreGetMobileResponseModel> m);
    std::shared_ptr<platform::Window> tmpWindow() const;
    void setTmpWindow(std::shared_ptr<platform::Window> window);
    std::shared_ptr<platform::Window> orignalKeyWindow() const;
    void setOrignalKeyWindow(std::shared_ptr<platform::Window> window);
    TovraResponseBlock block() const;
    void setBlock(TovraResponseBlock block);
    // The raw socket request started last.
    std::shared_ptr<TovSocketRequest> socketRequest1() const;
    void setSocketRequest1(std::shared_ptr<TovSocketRequest> request);

    // The telephony the carrier-update handler is on.
    platform::net::Telephony& getTelephoneyInfo() const;

    // Brings the status record up to date; true when any of its four facts changed.
    bool UpdateDeviceCurrentStatusInfo();
    void didiBecomeActiveNotify();
    void radioAccessDidChangeNotify(const std::string& technology);
    void subscriberCellularProviderDidUpdateNotifier();
    void clearCache();

    // The cookies the module put into the shared store, so that clearing takes only its own.
    void noteStoredCookies(const std::vector<platform::net::Cookie>& cookies);
    std::vector<platform::net::Cookie> takeStoredCookies();

  private:
    TovraGlobalDataManager() = default;
    void setUp(const std::shared_ptr<TovraGlobalDataManager>& self);

    mutable std::mutex mutex_;
    std::string randomUUID_, fakeUUID_, appKey_, appSecret_, appName_, serverVersion_, sdkVersion_,
        userAgent_;
    TovraSDKDeviceCurrentStatusInfo status_;
    std::shared_ptr<const TovraSDKPreGetMobileResponseModel> preGetMobile_;
    std::shared_ptr<platform::Window> tmpWindow_, originalKeyWindow_;
    TovraResponseBlock block_;
    std::shared_ptr<TovSocketRequest> socketRequest1_;
    std::vector<platform::net::Cookie> storedCookies_;
    platform::net::Telephony::HandlerId carrierHandler_ = 0;
};
