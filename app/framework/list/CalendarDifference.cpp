/*
 * Counts the whole months between two moments first, then the days left over, comparing wall-clock
 * readings in the zone instead of dividing elapsed seconds. forward() needs its moments in order,
 * so between() swaps them when they are not and negates all three parts.
 */
#include "app/framework/list/CalendarDifference.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/CivilTime.h"

namespace {

using platform::CivilTime;

constexpr std::int64_t kDayMilliseconds = 86400000;

// Months are counted from zero so that one division carries the year. The day is clamped: 31
// January plus one month is 28 or 29 February.
CivilTime addMonths(CivilTime reading, int months) {
    const int index = reading.year * 12 + (reading.month - 1) + months;
    reading.year = index / 12;
    reading.month = index % 12 + 1;
    reading.day = std::min(reading.day, CivilTime::daysInMonth(reading.year, reading.month));
    return reading;
}

// The same wall-clock time `days` days later.
CivilTime addDays(const CivilTime& reading, int days) {
    return CivilTime::fromUtcMilliseconds(reading.utcMilliseconds() + days * kDayMilliseconds);
}

CalendarDifference forward(double from, double to, const platform::TimeZone& zone) {
    const CivilTime start = zone.civilTime(from);
    const CivilTime end = zone.civilTime(to);
    // An upper bound, lowered while it overshoots: 31 January 10:00 to 1 March 09:00 starts at 2,
    // drops to 1 and leaves 0 days.
    int months = (end.year - start.year) * 12 + (end.month - start.month);
    while (months > 0 && zone.moment(addMonths(start, months)) > to) --months;
    const CivilTime anchor = addMonths(start, months);
    // Only an estimate, since a day with a clock change does not last 86400 seconds; the loops
    // below correct it in either direction.
    int days = static_cast<int>(std::floor((to - zone.moment(anchor)) / 86400.0));
    days = std::max(days, 0);
    while (days > 0 && zone.moment(addDays(anchor, days)) > to) --days;
    while (zone.moment(addDays(anchor, days + 1)) <= to) ++days;
    return {months / 12, months % 12, days};
}

}  // namespace

CalendarDifference CalendarDifference::between(double from, double to,
                                               const platform::TimeZone& zone) {
    if (from <= to) return forward(from, to, zone);
    const CalendarDifference back = forward(to, from, zone);
    return {-back.years, -back.months, -back.days};
}
