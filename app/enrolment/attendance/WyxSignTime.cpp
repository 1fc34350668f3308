/*
 * Formats the current day and period as text, reading the clock afresh on each call.
 */
#include "app/enrolment/attendance/WyxSignTime.h"

#include "app/enrolment/model/WyxSignDay.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/DateFormatter.h"

std::string WyxSignTime::today() {
    // The formatter takes seconds; the whole-number division drops the milliseconds, so 1999
    // becomes 1.
    return platform::DateFormatter(kTodayFormat)
        .stringFromDate(static_cast<double>(WyxSignDay::nowMilliseconds() / 1000));
}

std::string WyxSignTime::currentTimeText() {
    return today() + currentPeriodText();
}

std::string WyxSignTime::currentPeriodText() {
    // A period without a text gives an empty string, leaving just the date in currentTimeText.
    return Utility::convertDayTimeToString(Utility::sharedInstence()->getCurrentDayTime())
        .value_or("");
}
