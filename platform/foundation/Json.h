#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// JSON at the edges where data enters or leaves: parsing never throws, writing never throws,
// and reading a member tolerates the wrong type the way the app's data needs.
class Json {
  public:
    // Nothing for empty, truncated or malformed text, invalid UTF-8 in strings, or nesting
    // deeper than JsonText::kMaxDepth. (JsonText does the work; these are the stores' names.)
    static std::optional<nlohmann::json> parse(std::string_view bytes);
    // Compact text (no spaces or line breaks); invalid UTF-8 in strings is written as U+FFFD.
    static std::string dump(const nlohmann::json& value);
    static std::string pretty(const nlohmann::json& value);

    // The member of an object, or null when the value is no object or has no such member.
    static const nlohmann::json* member(const nlohmann::json& object, std::string_view key);

    // A text as it is, a number as its decimal text ("7", "0.5"); nothing otherwise.
    static std::optional<std::string> text(const nlohmann::json& value);
    // The same text, read in place when the value is a text; a number's text is made in the
    // spare, anything else reads empty. For hot paths that only look at the text.
    static std::string_view textIn(const nlohmann::json& value, std::string& spare);
    // A whole number, a real number cut toward zero, a flag as 0/1, or a text read leniently
    // (leading digits, "12abc" is 12); nothing for null, arrays and objects.
    static std::optional<std::int64_t> integer(const nlohmann::json& value);
    static std::optional<double> number(const nlohmann::json& value);
    // A flag, a number other than 0, or a text reading true ("1", "true", "YES").
    static std::optional<bool> boolean(const nlohmann::json& value);

    // The same readings of an object's member.
    static std::optional<std::string> text(const nlohmann::json& object, std::string_view key);
    static std::optional<std::int64_t> integer(const nlohmann::json& object, std::string_view key);
    static std::optional<double> number(const nlohmann::json& object, std::string_view key);
    static std::optional<bool> boolean(const nlohmann::json& object, std::string_view key);
};

}  // namespace platform
