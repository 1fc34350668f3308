#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/CoalescedSave.h"
#include "platform/foundation/PropertyValue.h"

namespace platform {

class Sandbox;

// The user-defaults store: typed values under text keys, kept in one file of the sandbox
// (Library/Preferences) and read back by the next instance over the same sandbox. Changes live
// in memory until synchronize() hands them to a write on a background queue, so that the
// caller never waits for the disk; changes that come while a write waits join it. Each write
// replaces the file atomically (a crash leaves the old file or the new one, never a torn one).
// flush() finishes pending writes: the shared store is flushed when the application goes to the
// background or terminates and when the process exits, and an instance dropped writes what is
// unsaved on the way out, as the platform saves at the end of a run. A file that cannot be read
// or parsed reads as an empty store. Safe from any thread.
class UserDefaults {
  public:
    // The shared store over Sandbox::current(), made on first use; SharedInstances::resetAll()
    // drops it (saving what is unsaved), so the next use reads the file again like a restart.
    static UserDefaults& standard();
    // Flushes the shared store if one was made (it makes none); true when nothing is left
    // unwritten.
    static bool flushStandard();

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

    // Hands unsaved changes to a write; true when it was taken (or nothing was unsaved). False
    // when the preferences folder cannot be made, or when the last write failed and this one,
    // done at once, fails too; the changes then stay in memory and unsaved.
    bool synchronize();
    // Finishes the writes synchronize() asked for; true when the file holds what they took.
    bool flush();

    std::map<std::string, PropertyValue, std::less<>> dictionaryRepresentation() const;

    // Test hook: while set, nothing is written and synchronize() reports failure.
    void setFailsSynchronizeForTesting(bool fails);

  private:
    using Values = std::map<std::string, PropertyValue, std::less<>>;

    void loadLocked();
    // The background write: the newest values, taken when it begins.
    bool save();
    bool write(const Values& values) const;

    std::shared_ptr<Sandbox> sandbox_;
    mutable std::mutex mutex_;
    Values values_;
    // Changed since the last write took the values.
    bool dirty_ = false;
    bool failsSynchronize_ = false;
    // Last, so that it goes first: no write runs once the values are gone.
    CoalescedSave writes_;
};

}  // namespace platform
