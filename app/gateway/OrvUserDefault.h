#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Observable.h"

// The gateway session as it outlives the process: the gateway user id and the key's date in the
// user-defaults store, the key itself in the keychain. A field changes only once its value is
// saved, so what the app uses is always what the next start finds. `userId` and `sessionKey`
// are observable: the gateway client follows them. Main thread only.
class OrvUserDefault {
  public:
    static constexpr const char* kUserIdKey = "OrvUserId";
    static constexpr const char* kSessionKeyDateKey = "OrvSessionKeyDate";
    // The keychain item (service name; the account is left empty).
    static constexpr const char* kSessionKeyItem = "OrvSessionKey";
    // A key older than this many seconds is renewed before the next gateway call.
    static constexpr double kSessionKeyLifetime = 14400;
    static constexpr std::size_t kMaxSessionKeyLength = 256;

    using Text = std::optional<std::string>;

    // Made and loaded on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<OrvUserDefault> sharedUserDefault();

    OrvUserDefault();
    OrvUserDefault(const OrvUserDefault&) = delete;
    OrvUserDefault& operator=(const OrvUserDefault&) = delete;

    // Reads the stored values; each may be absent.
    void initUserDefault();

    // Saves the id at once; the field follows only when the save succeeded.
    void setUserId(const std::string& userId);
    // Saves the key and the current time at once; both fields follow only when both are saved.
    // A text not of the gateway's form is refused: nothing changes.
    void setSessionKey(const std::string& sessionKey);
    // The gateway's form of a key, which goes unescaped into every address: 1 to
    // kMaxSessionKeyLength printable ASCII characters, none of them "/", "?", "#" or "\".
    static bool isSessionKeyForm(std::string_view text);
    // True when no key is known, no key date is known, or the key is more than
    // kSessionKeyLifetime seconds old. A date ahead of the clock counts as fresh until
    // kSessionKeyLifetime after that date.
    bool shouldUpdateSessionKey() const;
    // Logout: the key, its date and the user id leave the stores and the fields.
    void clearSession();

    const Text& userId() const { return userId_.get(); }
    const Text& sessionKey() const { return sessionKey_.get(); }
    // Seconds since 1970.
    const std::optional<double>& sessionKeyDate() const { return sessionKeyDate_; }
    // The field only; nothing is saved.
    void setSessionKeyDate(std::optional<double> date) { sessionKeyDate_ = date; }

    platform::Observable<Text>& observableUserId() { return userId_; }
    platform::Observable<Text>& observableSessionKey() { return sessionKey_; }

  private:
    platform::Observable<Text> userId_;
    platform::Observable<Text> sessionKey_;
    std::optional<double> sessionKeyDate_;
};
