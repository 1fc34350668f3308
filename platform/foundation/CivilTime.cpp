/*
 * Converts between UTC milliseconds and calendar fields by splitting a moment into whole days and
 * the time within the day. The two date helpers are inverses and count years from March, which
 * puts the leap day last. The conversions do not check their fields; isValid() is there for that.
 */
#include "platform/foundation/CivilTime.h"

namespace platform {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

// Rounds down where C++ rounds toward zero. For -1 ms the day is -1, not 0, which leaves
// 86,399,999 ms of that day: 1969-12-31 23:59:59.999.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days since 1970-01-01 of a date, and back (H. Hinnant's civil-date algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count to the year before, so 1970-01-01 is handled as a day of 1969.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // With March as month 0, (153 * month + 2) / 5 gives the days before it: 0 for March, 31 for
    // April, 61 for May.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146,097 days, and 719,468 days lie between 0000-03-01 and 1970-01-01.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146,096, becomes
    // 145,999 and gives year 399; divided directly it would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

}  // namespace

CivilTime CivilTime::fromUtcMilliseconds(std::int64_t milliseconds) {
    CivilTime t;
    const std::int64_t days = floorDiv(milliseconds, kMsPerDay);
    auto ofDay = milliseconds - days * kMsPerDay;
    civilFromDays(days, t.year, t.month, t.day);
    t.millisecond = static_cast<int>(ofDay % 1000);
    ofDay /= 1000;
    t.second = static_cast<int>(ofDay % 60);
    t.minute = static_cast<int>(ofDay / 60 % 60);
    t.hour = static_cast<int>(ofDay / 3600);
    return t;
}

std::int64_t CivilTime::utcMilliseconds() const {
    const std::int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    // 60LL moves the sum to 64 bits. An hour of 24 simply carries into the next day.
    return days * kMsPerDay + ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
}

bool CivilTime::isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int CivilTime::daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the array access; the 0 also makes every day of such a month invalid.
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

bool CivilTime::isValid() const {
    return month >= 1 && month <= 12 && day >= 1 && day <= daysInMonth(year, month) && hour >= 0 &&
           hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59 &&
           millisecond >= 0 && millisecond <= 999;
}

}  // namespace platform
