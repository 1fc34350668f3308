#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/TimeZone.h"

namespace platform {

// Formats moments (seconds since 1970) as text with a date pattern and reads such texts back.
//
// Pattern fields: yyyy (year, at least four digits), yy (last two digits), y (the year as it
// is), MM/M (month), dd/d (day), HH/H (hour 0-23), hh/h (hour 1-12, no day-period marker),
// mm/m (minute), ss/s (second), S... (fraction of the second, one digit per letter). Doubled
// letters are zero-padded. Text in single quotes is literal ('' is a quote); every other
// character (punctuation, blanks, 年月日) is literal as it stands, as are letters that are no
// field.
//
// Reading is strict: literals must match, fields must be in range and the whole text must be
// used. Fields that follow each other without a literal between them take exactly their
// pattern's width. Missing fields default to 1970-01-01 00:00:00. A two-digit year 00-68 reads
// as 20xx, 69-99 as 19xx. A 12-hour field reads 12 as hour 0 and, having no day-period marker,
// takes 0 and 13-23 as the hour they name.
//
// The zone is the device zone at each use unless one is set.
class DateFormatter {
  public:
    DateFormatter() = default;
    explicit DateFormatter(std::string format);

    void setDateFormat(std::string format);
    const std::string& dateFormat() const { return format_; }

    void setTimeZone(std::optional<TimeZone> zone) { zone_ = std::move(zone); }
    TimeZone timeZone() const { return zone_ ? *zone_ : TimeZone::device(); }

    std::string stringFromDate(double secondsSince1970) const;
    // Nothing when the text does not fit the pattern.
    std::optional<double> dateFromString(std::string_view text) const;

  private:
    struct Token {
        char field = 0;  // 0 for literal text
        int width = 0;
        std::string literal;
    };
    static std::vector<Token> tokenize(const std::string& format);

    std::string format_;
    std::vector<Token> tokens_;
    std::optional<TimeZone> zone_;
};

}  // namespace platform
