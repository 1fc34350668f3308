#pragma once

#include <nlohmann/json.hpp>
#include <string>

// How the transfer pages read a request's values: a field of another JSON type than its own
// counts as empty, so a number where a text belongs shows nothing and a text where a time
// belongs is the epoch.
class KibTransferText {
  public:
    static constexpr double kValueWidth = 190;
    static constexpr double kMinimumRowHeight = 44;
    static constexpr double kValueFontSize = 15;

    // The text of a text field; "" for any other value.
    static std::string text(const nlohmann::json& value);
    // Whole seconds since 1970 of a millisecond time; 0 for a value that is no number.
    static long long seconds(const nlohmann::json& milliseconds);
    // A millisecond time in the device zone by the pattern, the epoch for a missing one.
    static std::string format(const nlohmann::json& milliseconds, const std::string& pattern);
    // The height a detail row needs for its value: 15-point text wrapped by character within
    // 190 points, at least 44.
    static double rowHeight(const std::string& value);
};
