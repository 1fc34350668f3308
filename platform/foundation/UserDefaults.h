#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/PropertyValue.h"

namespace platform {

class Sandbox;

// The user-defaults store: typed values under text keys, kept in one file of the sandbox
// (Library/Preferences) and read back by the next instance over the same sandbox. Changes live
// in memory until synchronize() writes them (atomically); an instance dropped with unsaved
// changes writes them on the way out, as the platform saves them at the end of a run. A file
// that cannot be read or parsed reads as an empty store. Safe from any thread.
class UserDefaults {
  public:
    // The shared store over Sandbox::current(), made on first use; SharedInstances::resetAll()
    // drops it (saving what is unsaved), so the next use reads the file again like a restart.
    static UserDefaults& standard();

    explicit UserDefaults(std::shared_ptr<Sandbox> sandbox);
    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

    std::optional<PropertyValue> objectForKey(std::string_view key) const;
    // A text, or a number's text; nothing for other kinds and missing keys.
    std::optional<std::string> stringForKey(std::string_view key) const;
    // Lenient readings (see PropertyValue); 0 / false when missing.
    std::int64_t integerForKey(std::string_view key) const;
    double doubleForKey(std::string_view key) const;
    bool boolForKey(std::string_view key) const;
    std::optional<double> dateForKey(std::string_view key) const;
    std::optional<PropertyValue::List> arrayForKey(std::string_view key) const;
    std::optional<PropertyValue::Dictionary> dictionaryForKey(std::string_view key) const;

    void setObject(PropertyValue value, std::string_view key);
    // Nothing removes the key.
    void setObject(std::optional<PropertyValue> value, std::string_view key);
    void setString(std::string value, std::string_view key);
    void setInteger(std::int64_t value, std::string_view key);
    void setDouble(double value, std::string_view key);
    void setBool(bool value, std::string_view key);
    void setDate(double secondsSince1970, std::string_view key);
    void removeObjectForKey(std::string_view key);

    // Writes unsaved changes; true when the file holds them (or nothing was unsaved). On false the
    // changes stay in memory and unsaved.
    bool synchronize();

    std::map<std::string, PropertyValue, std::less<>> dictionaryRepresentation() const;

    // Test hook: while set, synchronize() writes nothing and reports failure.
    void setFailsSynchronizeForTesting(bool fails);

  private:
    void loadLocked();
    bool writeLocked();

    std::shared_ptr<Sandbox> sandbox_;
    mutable std::mutex mutex_;
    std::map<std::string, PropertyValue, std::less<>> values_;
    bool dirty_ = false;
    bool failsSynchronize_ = false;
};

}  // namespace platform
