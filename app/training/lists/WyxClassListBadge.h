#pragma once

#include <string>

#include "platform/ui/Color.h"

// The year and month badge of a class row, read from its start date ("yyyy-MM-dd"): a date too
// short to hold a part leaves that part empty.
class WyxClassListBadge {
  public:
    static std::string yearOf(const std::string& startDate);
    // The month's two digits followed by "月".
    static std::string monthOf(const std::string& startDate);
    // The badge colour of a year (its text read as a number, 0 when unreadable) against the
    // current year: this year or later, last year, or older.
    static platform::Color colorOfYear(const std::string& yearText, int currentYear);
};
