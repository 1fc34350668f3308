#pragma once

#include <cstdint>
#include <string>

// The offset between the account service's clock and the device's, kept in the user defaults
// under "SDKTIMESTAMP" (milliseconds, service minus device), and the corrected time requests
// carry. Device time is the main run loop's clock.
class TovraTimeStamp {
  public:
    static constexpr const char* kOffsetKey = "SDKTIMESTAMP";
    // The latest time a service or a record may name: the year 3000, in milliseconds. Times and
    // offsets beyond it are bad input, so that no sum of them can overflow.
    static constexpr std::int64_t kLatestMilliseconds = 32503680000000;

    // A time from the service or a record: 0 to kLatestMilliseconds.
    static bool isPlausibleTime(std::int64_t milliseconds);

    // Device milliseconds plus the offset, as whole-number text.
    static std::string getTimeStamp();
    static std::string getDeviceTimeStamp();
    // Stores the service's time in milliseconds as an offset from now; a time that is not
    // plausible leaves the offset as it was.
    static void setTimeStamp(std::int64_t serviceMilliseconds);
    // "yyyyMMddHHmmss" in the device's time zone.
    static std::string getTimeString();
    // The corrected time as a number. A stored offset beyond kLatestMilliseconds either way
    // counts as none.
    static std::int64_t nowMilliseconds();
};
