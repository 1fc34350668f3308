/*
 * Keeps a date within optional bounds and renders it as text for the current mode. Dates set by
 * code and dates picked by the user both pass through the same clamp, but only a user's pick is
 * first rounded down to the minute step and then announced with ValueChanged.
 */
#include "platform/ui/DatePicker.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/DateFormatter.h"
#include "platform/foundation/RunLoop.h"

namespace platform {

DatePicker::DatePicker() : Control(Rect({0, 0}, kDefaultSize)), date_(RunLoop::main().now()) {}

DatePicker::DatePicker(const Rect& frame) : Control(frame), date_(RunLoop::main().now()) {}

void DatePicker::setDate(double date) {
    if (!std::isfinite(date)) return;
    date_ = clamped(date);
}

void DatePicker::setMinimumDate(std::optional<double> date) {
    minimum_ = date;
    date_ = clamped(date_);
}

void DatePicker::setMaximumDate(std::optional<double> date) {
    maximum_ = date;
    date_ = clamped(date_);
}

void DatePicker::setMinuteInterval(long minutes) {
    // Only divisors of 60 up to 30 are kept, so the steps start afresh at each full hour; 7 or 60
    // falls back to 1.
    minuteInterval_ = minutes >= 1 && minutes <= 30 && 60 % minutes == 0 ? minutes : 1;
}

double DatePicker::clamped(double date) const {
    // A maximum before the minimum leaves the minimum in force, as the wheels cannot go below.
    if (maximum_ && date > *maximum_) date = *maximum_;
    if (minimum_ && date < *minimum_) date = *minimum_;
    return date;
}

double DatePicker::onTheWheels(double moment) const {
    if (mode_ == DatePickerMode::Date || mode_ == DatePickerMode::CountDownTimer) return moment;
    const TimeZone z = zone();
    CivilTime wall = z.civilTime(moment);
    wall.second = 0;
    wall.millisecond = 0;
    // Rounds down in the picker's own zone: with a step of 15, 10:44:30 becomes 10:30:00.
    wall.minute -= wall.minute % static_cast<int>(minuteInterval_);
    return z.moment(wall);
}

bool DatePicker::pickDateByUser(double moment) {
    if (!isEnabled() || !std::isfinite(moment)) return false;
    auto self = sharedFrom(this);
    // Clamping comes last because rounding can drop below the minimum: with a minimum of 10:10 and
    // a step of 15, 10:12 rounds to 10:00 and ends at 10:10, off the step.
    date_ = clamped(onTheWheels(moment));
    sendActionsForControlEvents(control_events::ValueChanged);
    return true;
}

std::string DatePicker::shownText() const {
    if (mode_ == DatePickerMode::CountDownTimer) {
        // Part minutes are dropped and a negative duration counts as zero: 3900 gives 65 minutes,
        // shown as "1:05".
        const long minutes = static_cast<long>(std::max(0.0, countDown_) / 60);
        const long m = minutes % 60;
        return std::to_string(minutes / 60) + ":" + (m < 10 ? "0" : "") + std::to_string(m);
    }
    const char* format = mode_ == DatePickerMode::Date   ? "yyyy-MM-dd"
                         : mode_ == DatePickerMode::Time ? "HH:mm"
                                                         : "yyyy-MM-dd HH:mm";
    DateFormatter formatter(format);
    formatter.setTimeZone(zone());
    return formatter.stringFromDate(date_);
}

}  // namespace platform
