/*
 * Turns date texts into day counts, returned as decimal text, and moments into display text. Both
 * kinds of count read their texts through readOrReference and divide in wholeDays, so an
 * unreadable text still gives a number. The count toward an end date shifts both moments by the
 * device zone and adds one; the count between two dates does neither.
 */
#include "app/session/helpers/NSDateFormatter_Extension.h"

#include <cmath>
#include <cstdint>

#include "platform/foundation/RunLoop.h"

namespace {

// The platform's reference moment, 2001-01-01 00:00:00 UTC: what an unreadable date text
// stands for.
constexpr double kReferenceMoment = 978307200;
constexpr double kSecondsPerDay = 60.0 * 60.0 * 24.0;

double readOrReference(const platform::DateFormatter& formatter, std::string_view text) {
    return formatter.dateFromString(text).value_or(kReferenceMoment);
}

// Days in the interval, cut toward zero; an interval no count can hold gives 0.
std::int64_t wholeDays(double seconds) {
    const double days = std::trunc(seconds / kSecondsPerDay);
    // The bounds lie just inside the 64-bit range, since converting a double beyond it is
    // undefined; NaN fails the comparison and gives 0 too.
    return days > -9.2e18 && days < 9.2e18 ? static_cast<std::int64_t>(days) : 0;
}

double shiftedByDeviceZone(double moment) {
    return moment + platform::TimeZone::device().secondsFromGMT(moment);
}

}  // namespace

std::string NSDateFormatter_Extension::calculateDifferDayWithEndDate(
    const platform::DateFormatter& formatter, std::string_view endDate) {
    return calculateDifferDayWithEndDate(formatter, endDate, platform::RunLoop::main().now());
}

std::string NSDateFormatter_Extension::calculateDifferDayWithEndDate(
    const platform::DateFormatter& formatter, std::string_view endDate, double now) {
    const double end = shiftedByDeviceZone(readOrReference(formatter, endDate));
    // With equal zone offsets, an end 36 hours ahead is 1.5 days, cut to 1, and gives "2"; an end
    // 12 hours past is cut to 0 and gives "1".
    return std::to_string(wholeDays(end - shiftedByDeviceZone(now)) + 1);
}

std::string NSDateFormatter_Extension::calculateDifferDayWithStartDate(
    const platform::DateFormatter& formatter, std::string_view startDate,
    std::string_view endDate) {
    return std::to_string(
        wholeDays(readOrReference(formatter, endDate) - readOrReference(formatter, startDate)));
}

std::string NSDateFormatter_Extension::stringFromTimeInterval(
    const platform::DateFormatter& formatter, double seconds) {
    return formatter.stringFromDate(seconds);
}
