#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

// What the day records of attendance share: the display date of a day given in milliseconds,
// and the periods of a day always in the order morning, afternoon, evening.
class WyxSignDay {
  public:
    static constexpr const char* kDisplayFormat = "MM月dd号";

    // "MM月dd号" in the device's zone of the whole seconds of a millisecond value (cut, not
    // rounded); nothing when the value has no number reading.
    static std::optional<std::string> displayDate(const nlohmann::json& milliseconds);

    // Of the three period values given morning first, the texts of those present and their
    // values, in the same order.
    using PeriodValues = std::vector<std::optional<nlohmann::json>>;
    static std::vector<std::string> keys(const PeriodValues& values);
    static std::vector<nlohmann::json> values(const PeriodValues& values);

    // The present moment of the main loop's clock in whole seconds, times 1000.
    static long long nowMilliseconds();
};
