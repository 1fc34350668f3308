#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Sandbox;

// The keychain stand-in: secret bytes (passwords, tokens, keys) under a service and an account
// name, kept in one file of the sandbox that is created with mode 0600 inside a 0700 folder
// and replaced atomically on every change, so items survive a restart. Secrets are never
// printed: there is no stream output, and nothing here logs. A file that cannot be read as a
// keychain reads as empty and is replaced by the next change. Safe from any thread.
class Keychain {
  public:
    // The shared keychain over Sandbox::current(); SharedInstances::resetAll() drops it.
    static Keychain& standard();

    explicit Keychain(std::shared_ptr<Sandbox> sandbox);
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    // Adds or replaces the item; true when the file holds it. On a failed write the keychain
    // keeps what it held before.
    bool setItem(std::string_view service, std::string_view account, std::string_view secret);
    std::optional<std::string> item(std::string_view service, std::string_view account) const;
    // True when the item is gone from the file (also when there was none).
    bool removeItem(std::string_view service, std::string_view account);
    // Removes every item whose service and account match the given ones (nothing matches any);
    // returns how many went, or nothing when the file could not be written.
    std::optional<std::size_t> removeMatching(std::optional<std::string_view> service,
                                              std::optional<std::string_view> account);

    // Names only (service, account), sorted; for tests and clean-up.
    std::vector<std::pair<std::string, std::string>> itemNames() const;

  private:
    using Name = std::pair<std::string, std::string>;
    using Items = std::map<Name, std::string>;

    void loadLocked();
    bool saveLocked(const Items& items);

    std::shared_ptr<Sandbox> sandbox_;
    mutable std::mutex mutex_;
    Items items_;
};

}  // namespace platform
