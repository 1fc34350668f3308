#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The edge where JSON text enters and leaves: parsing never throws and refuses documents nested
// deeper than a reply ever is (copying and printing a JSON value recurses once per level), and
// printing never throws on text that is not valid UTF-8.
class JsonText {
  public:
    static constexpr int kMaxDepth = 256;

    // The value of a complete JSON document; none for malformed, truncated or too deep text.
    static std::optional<nlohmann::json> parse(std::string_view text, int maxDepth = kMaxDepth);
    // The same, with every object's members kept in the order the text gives them (for a
    // caller that must walk a reply's keys as the server wrote them).
    static std::optional<nlohmann::ordered_json> parseOrdered(std::string_view text,
                                                              int maxDepth = kMaxDepth);
    // True when arrays and objects of the text nest deeper than maxDepth (strings are skipped).
    static bool nestsDeeperThan(std::string_view text, int maxDepth);

    static std::string compact(const nlohmann::json& value);
    static std::string pretty(const nlohmann::json& value);
    // A value as a log line shows it: a string as its text, anything else as compact JSON.
    static std::string describe(const nlohmann::json& value);
};

}  // namespace platform
