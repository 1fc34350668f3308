#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The keyed archive of one object, kept as versioned JSON text:
// {"v":1,"class":"<class name>","fields":{"<key>":<value>,...}}. An object encodes its fields
// into it and decodes them back by key; text that is not such an archive reads as none.
class KeyedArchive {
  public:
    static constexpr int kVersion = 1;

    explicit KeyedArchive(std::string className);

    const std::string& className() const { return className_; }
    // Encoding JSON null removes the key: a missing key decodes as null.
    void encodeObject(const nlohmann::json& value, const std::string& key);
    nlohmann::json decodeObjectForKey(const std::string& key) const;
    bool containsValueForKey(const std::string& key) const;

    std::string text() const;
    static std::optional<KeyedArchive> fromText(std::string_view text);
    // The same archive as a JSON value, so that an archive can hold the archives of the objects
    // it owns under its keys.
    nlohmann::json value() const;
    static std::optional<KeyedArchive> fromValue(const nlohmann::json& value);

  private:
    std::string className_;
    nlohmann::json fields_ = nlohmann::json::object();
};

}  // namespace platform
