#pragma once

#include <cstdint>
#include <string>

// The offset between the account service's clock and the device's, kept in the user defaults
// under "SDKTIMESTAMP" (milliseconds, service minus device), and the corrected time requests
// carry. Device time is the main run loop's clock.
class TovraTimeStamp {
  public:
    static constexpr const char* kOffsetKey = "SDKTIMESTAMP";

    // Device milliseconds plus the offset, as whole-number text.
    static std::string getTimeStamp();
    static std::string getDeviceTimeStamp();
    // Stores the service's time in milliseconds as an offset from now.
    static void setTimeStamp(std::int64_t serviceMilliseconds);
    // "yyyyMMddHHmmss" in the device's time zone.
    static std::string getTimeString();
    // The corrected time as a number.
    static std::int64_t nowMilliseconds();
};
