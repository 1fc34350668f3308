#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The build's settings: every address, app id and key the app uses, read from one JSON file at
// start-up. Nested objects are flattened to dotted keys ("gateway.appKey"); numbers and booleans
// are kept as their JSON text.
class Settings {
  public:
    static Settings& shared();

    // Replaces the current values with the file's; false (values unchanged) on any read or parse
    // error. A file whose top-level "include" names another settings file (relative to it) has
    // that file's values, its own on top: a variant of the settings names only what differs.
    bool loadFile(const std::string& path);
    bool loadJsonText(std::string_view text);

    std::optional<std::string> find(std::string_view key) const;
    std::string string(std::string_view key, std::string_view fallback = "") const;
    long long integer(std::string_view key, long long fallback = 0) const;
    bool boolean(std::string_view key, bool fallback = false) const;
    void set(std::string_view key, std::string value);
    void clear() { values_.clear(); }
    const std::map<std::string, std::string, std::less<>>& all() const { return values_; }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace platform
