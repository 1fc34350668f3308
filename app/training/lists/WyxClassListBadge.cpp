/*
 * Cuts the year and the month out of a start date by position, without parsing it as a date, and
 * picks the badge colour by comparing the year with the current one.
 */
#include "app/training/lists/WyxClassListBadge.h"

#include "platform/foundation/TextReading.h"
#include "platform/foundation/Utf16.h"

namespace {

constexpr std::size_t kYearUnits = 4;
constexpr std::size_t kMonthAt = 5;
constexpr std::size_t kMonthUnits = 2;

}  // namespace

std::string WyxClassListBadge::yearOf(const std::string& startDate) {
    if (platform::Utf16::length(startDate) < kYearUnits) return "";
    return platform::Utf16::prefix(startDate, kYearUnits);
}

// "2024-03-05" gives "03月" from the two units at 5. Seven units are needed, so "2024-3", with six,
// gives an empty text rather than half a month.
std::string WyxClassListBadge::monthOf(const std::string& startDate) {
    if (platform::Utf16::length(startDate) < kMonthAt + kMonthUnits) return "";
    return platform::Utf16::substring(startDate, kMonthAt, kMonthUnits) + "月";
}

// With 2024 as the current year, "2025" and "2024" share the first colour, "2023" takes the second
// and "2022" the last. An empty year reads as 0 and so counts as older.
platform::Color WyxClassListBadge::colorOfYear(const std::string& yearText, int currentYear) {
    const auto year = platform::TextReading::integerValue(yearText);
    if (year >= currentYear) return platform::Color::colorWithRed(0.29, 0.596, 0.929);
    if (year == currentYear - 1) return platform::Color::colorWithRed(0.361, 0.773, 0.945);
    return platform::Color::colorWithRed(0.643, 0.855, 0.922);
}
