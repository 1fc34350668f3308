#pragma once

#include <optional>
#include <string>

// The account module's keychain items: one text each, kept as a keyed archive in a
// generic-password item whose service and account are both the key.
class TovraBwkKeychain {
  public:
    static void save(const std::string& key, const std::string& value);
    // Nothing when there is no item or it cannot be read back as an archive of a text.
    static std::optional<std::string> load(const std::string& key);
    static void deleteWithKey(const std::string& key);
};
