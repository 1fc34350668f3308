#include "app/gateway/OrvUserDefault.h"

#include "platform/foundation/Keychain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"

std::shared_ptr<OrvUserDefault> OrvUserDefault::sharedUserDefault() {
    static std::shared_ptr<OrvUserDefault> instance;
    static const bool registered = [] {
        platform::SharedInstances::registerReset("OrvUserDefault", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) {
        instance = std::make_shared<OrvUserDefault>();
        instance->initUserDefault();
    }
    return instance;
}

OrvUserDefault::OrvUserDefault() = default;

void OrvUserDefault::initUserDefault() {
    auto& defaults = platform::UserDefaults::standard();
    userId_.set(defaults.stringForKey(kUserIdKey));
    sessionKey_.set(platform::Keychain::standard().item(kSessionKeyItem, ""));
    sessionKeyDate_ = defaults.dateForKey(kSessionKeyDateKey);
}

void OrvUserDefault::setUserId(const std::string& userId) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(userId, kUserIdKey);
    if (defaults.synchronize()) userId_.set(userId);
}

void OrvUserDefault::setSessionKey(const std::string& sessionKey) {
    const double now = platform::RunLoop::main().now();
    auto& defaults = platform::UserDefaults::standard();
    const bool keySaved = platform::Keychain::standard().setItem(kSessionKeyItem, "", sessionKey);
    defaults.setDate(now, kSessionKeyDateKey);
    const bool dateSaved = defaults.synchronize();
    if (!keySaved || !dateSaved) return;
    sessionKeyDate_ = now;
    sessionKey_.set(sessionKey);
}

bool OrvUserDefault::shouldUpdateSessionKey() const {
    if (!sessionKeyDate_) return true;
    return platform::RunLoop::main().now() - *sessionKeyDate_ > kSessionKeyLifetime;
}
