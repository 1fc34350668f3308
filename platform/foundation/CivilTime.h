#pragma once

#include <cstdint>

namespace platform {

// A wall-clock reading in the proleptic Gregorian calendar: what a clock on the wall of some
// time zone shows.
struct CivilTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    // The reading of a UTC clock at the moment, given in whole milliseconds since 1970 (negative
    // before it).
    static CivilTime fromUtcMilliseconds(std::int64_t milliseconds);
    // The moment at which a UTC clock shows this reading, in milliseconds since 1970.
    std::int64_t utcMilliseconds() const;

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    // Each field within its calendar range.
    bool isValid() const;

    bool operator==(const CivilTime&) const = default;
};

}  // namespace platform
