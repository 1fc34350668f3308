#pragma once

#include "platform/foundation/TimeZone.h"

// Whole calendar years, months and days from one moment to a later one, as a calendar counts
// them in a zone (negative when the second moment is earlier).
struct CalendarDifference {
    int years = 0;
    int months = 0;
    int days = 0;

    static CalendarDifference between(double from, double to, const platform::TimeZone& zone);
};
