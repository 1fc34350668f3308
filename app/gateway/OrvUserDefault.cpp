/*
 * Loads the session's user id, key and key date into memory on first use and answers from there
 * whether the key is due for renewal. The two save methods write to the stores first and touch the
 * observable fields only after a successful save, so followers aren't told of a value that failed
 * to persist. Logout clears the fields whatever the stores report.
 */
#include "app/gateway/OrvUserDefault.h"

#include "platform/foundation/Keychain.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"

std::shared_ptr<OrvUserDefault> OrvUserDefault::sharedUserDefault() {
    static std::shared_ptr<OrvUserDefault> instance;
    // A static initialiser runs once, so the reset hook is registered a single time even though
    // the instance may be dropped and made again.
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

bool OrvUserDefault::isSessionKeyForm(std::string_view text) {
    if (text.empty() || text.size() > kMaxSessionKeyLength) return false;
    for (char c : text) {
        // Bytes from 0x80 up fail on either kind of char: signed ones are negative and fail the
        // first test, unsigned ones fail the second.
        const bool printable = c > ' ' && c < 0x7f;
        if (!printable || c == '/' || c == '?' || c == '#' || c == '\\') return false;
    }
    return true;
}

void OrvUserDefault::setSessionKey(const std::string& sessionKey) {
    if (!isSessionKeyForm(sessionKey)) return;
    const double now = platform::RunLoop::main().now();
    auto& defaults = platform::UserDefaults::standard();
    const bool keySaved = platform::Keychain::standard().setItem(kSessionKeyItem, "", sessionKey);
    defaults.setDate(now, kSessionKeyDateKey);
    const bool dateSaved = defaults.synchronize();
    if (!keySaved || !dateSaved) return;
    // The date goes first, so a follower reacting to the new key already finds its matching date.
    sessionKeyDate_ = now;
    sessionKey_.set(sessionKey);
}

bool OrvUserDefault::shouldUpdateSessionKey() const {
    // Without a key every call would go out with an empty key segment and be refused.
    const auto& key = sessionKey_.get();
    if (!key || key->empty() || !sessionKeyDate_) return true;
    // The comparison is strict: a key saved at 1000 is still fresh at 15400 and due just after.
    return platform::RunLoop::main().now() - *sessionKeyDate_ > kSessionKeyLifetime;
}

void OrvUserDefault::clearSession() {
    auto& defaults = platform::UserDefaults::standard();
    platform::Keychain::standard().removeItem(kSessionKeyItem, "");
    defaults.removeObjectForKey(kUserIdKey);
    defaults.removeObjectForKey(kSessionKeyDateKey);
    defaults.synchronize();
    // Whatever the stores managed, the signed-out session must not sign another call.
    sessionKeyDate_.reset();
    // The key goes before the user id, so a follower of the id finds no key left.
    sessionKey_.set(std::nullopt);
    userId_.set(std::nullopt);
}
