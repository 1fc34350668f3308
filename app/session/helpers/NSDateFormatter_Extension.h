#pragma once

#include <string>
#include <string_view>

#include "platform/foundation/DateFormatter.h"

// Day counts and moment texts through a date formatter, whose own format reads the texts.
// "Now" is the main run loop's clock unless given.
class NSDateFormatter_Extension {
  public:
    // Days left until the end date, today counted: both moments are shifted by the device zone's
    // offset from GMT at that moment, and the difference in days is cut toward zero and
    // increased by one. A text the formatter cannot read counts as 2001-01-01 00:00:00 UTC, so it
    // gives a large negative count.
    static std::string calculateDifferDayWithEndDate(const platform::DateFormatter& formatter,
                                                     std::string_view endDate);
    static std::string calculateDifferDayWithEndDate(const platform::DateFormatter& formatter,
                                                     std::string_view endDate, double now);

    // Whole days from start to end, cut toward zero (negative when the end comes first).
    static std::string calculateDifferDayWithStartDate(const platform::DateFormatter& formatter,
                                                       std::string_view startDate,
                                                       std::string_view endDate);

    // The formatter's text of the moment given in seconds since 1970.
    static std::string stringFromTimeInterval(const platform::DateFormatter& formatter,
                                              double seconds);
};
