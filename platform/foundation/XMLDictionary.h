#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The XML-to-dictionary reader in its default settings, as the app reads the XML lists it
// carries: the root element becomes an object whose "__name" is the root's name; a child with
// only text becomes that text, trimmed of blanks and line breaks; a child with children becomes
// an object (its own trimmed text, if any, under "__text"); children of one name that repeat
// become a list in document order; elements left empty (or blank) are dropped. Attributes and
// comments play no part. A missing, unreadable or malformed document gives nothing.
class XMLDictionary {
  public:
    static constexpr const char* kNameKey = "__name";
    static constexpr const char* kTextKey = "__text";

    static std::optional<nlohmann::json> dictionaryWithXMLData(std::string data);
    static std::optional<nlohmann::json> dictionaryWithXMLFile(const std::filesystem::path& path);

    // A child read as a list: a repeated child as it is, a single one as a list of one, a
    // missing one (or a dictionary that is no object) as an empty list.
    static nlohmann::json arrayValueForKey(const nlohmann::json& dictionary, std::string_view key);
};

}  // namespace platform
