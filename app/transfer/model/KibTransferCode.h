#pragma once

#include <nlohmann/json.hpp>
#include <string>

// The codes and times of station transfer as the pages read them. Codes are compared as exact
// texts; a time is milliseconds since 1970.
class KibTransferCode {
  public:
    // "03" 汽车, "01" 火车, "02" 飞机, "04" 其他, tested in that order; any other value, a
    // missing one included, gives `other` (the request forms use the empty text, the detail
    // pages "其他").
    static std::string transportationName(const nlohmann::json& code,
                                          const std::string& other = "");
    // The group label of a request status "0" to "4"; empty for "5" and any other value.
    static std::string statusLabel(const nlohmann::json& status);
    // Whole seconds since 1970, cut toward zero; 0 for a missing or unreadable time.
    static long long secondsFromMilliseconds(const nlohmann::json& milliseconds);
    // Milliseconds of a time in seconds, cut toward zero to a whole number.
    static long long millisecondsFromSeconds(double seconds);
};
