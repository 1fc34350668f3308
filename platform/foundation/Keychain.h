#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/CoalescedSave.h"

namespace platform {

class Sandbox;

// The keychain stand-in: secret bytes (passwords, tokens, keys) under a service and an account
// name, kept in one file of the sandbox that is created with mode 0600 inside a 0700 folder, so
// items survive a restart. A change holds at once in memory and goes to the file by a write on
// a background queue (changes that come while one waits join it), which replaces the file
// atomically; flush() finishes it, as the application does when it goes to the background or
// terminates, the process at its exit, and an instance on its way out. Secrets are never
// printed: there is no stream output, and nothing here logs. A file that cannot be read as a
// keychain reads as empty and is replaced by the next change. Safe from any thread.
class Keychain {
  public:
    // The shared keychain over Sandbox::current(); SharedInstances::resetAll() drops it.
    static Keychain& standard();
    // Flushes the shared keychain if one was made (it makes none); true when nothing is left
    // unwritten.
    static bool flushStandard();

    explicit Keychain(std::shared_ptr<Sandbox> sandbox);
    Keychain(const Keychain&) = delete;
    Keychain& operator=(const Keychain&) = delete;

    // A change below is false, and the keychain keeps what it held before it, when the
    // keychain's folder cannot be made, or when the last write failed and this change's write,
    // done at once, fails too.

    // Adds or replaces the item; true when the change is kept.
    bool setItem(std::string_view service, std::string_view account, std::string_view secret);
    std::optional<std::string> item(std::string_view service, std::string_view account) const;
    // True when the item is gone (also when there was none).
    bool removeItem(std::string_view service, std::string_view account);
    // Removes every item whose service and account match the given ones (nothing matches any);
    // returns how many went, or nothing when the change could not be kept.
    std::optional<std::size_t> removeMatching(std::optional<std::string_view> service,
                                              std::optional<std::string_view> account);
    // Finishes the writes of the changes so far; true when the file holds them.
    bool flush();

    // Names only (service, account), sorted; for tests and clean-up.
    std::vector<std::pair<std::string, std::string>> itemNames() const;

  private:
    using Name = std::pair<std::string, std::string>;
    using Items = std::map<Name, std::string>;
    // Changes the items it is given; how many it touched.
    using Edit = std::function<std::size_t(Items&)>;

    void loadLocked();
    std::optional<std::size_t> change(const Edit& edit);
    bool makeFolder() const;
    // The background write: the newest items, taken when it begins.
    bool save();
    bool write(const Items& items) const;

    std::shared_ptr<Sandbox> sandbox_;
    mutable std::mutex mutex_;
    Items items_;
    // Changed since the last write took the items.
    bool dirty_ = false;
    // Last, so that it goes first: no write runs once the items are gone.
    CoalescedSave writes_;
};

}  // namespace platform
