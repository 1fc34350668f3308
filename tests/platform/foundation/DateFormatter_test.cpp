/*
 * Checks the formatter in both directions, moment to text and text to moment, mostly in fixed
 * zones so that the results do not depend on the machine. Moments are seconds since 1970 as
 * doubles, with the milliseconds in the fraction. The later tests change state outside the
 * formatter, the device zone and the TZ variable, and put it back at their end. The last one
 * checks the calendar arithmetic alone.
 */
#include "platform/foundation/DateFormatter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/foundation/SharedInstances.h"

using platform::CivilTime;
using platform::DateFormatter;
using platform::TimeZone;

namespace {

// 2017-03-05 03:08:09.123 UTC: still the 4th west of GMT.
constexpr double kMoment = 1488683289.123;
// Offsets are seconds east of GMT, so the western zone is negative and the two lie 13 hours apart.
const TimeZone kEast = TimeZone::fixed(8 * 3600);
const TimeZone kWest = TimeZone::fixed(-5 * 3600);

std::string formatted(const char* pattern, const TimeZone& zone, double moment) {
    DateFormatter f(pattern);
    f.setTimeZone(zone);
    return f.stringFromDate(moment);
}

}  // namespace

TEST(DateFormatterTest, PatternsInTwoZones) {
    struct Case {
        const char* pattern;
        const char* east;
        const char* west;
    };
    // The moment is 11:08 on the 5th in the east and 22:08 on the 4th in the west, so the day and
    // the hour both show the zone. A single M or d writes no leading zero, and hh turns 22 into
    // 10. Letters between quotes are copied, and two quotes inside them give one.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2017-03-05 11:08:09", "2017-03-04 22:08:09"},
        {"yyyy.M.dd HH:mm", "2017.3.05 11:08", "2017.3.04 22:08"},
        {"MM-dd HH:mm", "03-05 11:08", "03-04 22:08"},
        {"M月dd日", "3月05日", "3月04日"},
        {"yyyy年M月dd日 HH:mm", "2017年3月05日 11:08", "2017年3月04日 22:08"},
        {"yy/MM/dd", "17/03/05", "17/03/04"},
        {"MM月dd号", "03月05号", "03月04号"},
        {"yyyyMMddHHmmss", "20170305110809", "20170304220809"},
        {"HH:mm:ss.SSS", "11:08:09.123", "22:08:09.123"},
        {"yyyy-MM-dd hh:mm:ss", "2017-03-05 11:08:09", "2017-03-04 10:08:09"},
        {"d/M/y H:m:s", "5/3/2017 11:8:9", "4/3/2017 22:8:9"},
        {"'at' HH 'o''clock'", "at 11 o'clock", "at 22 o'clock"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatted(c.pattern, kEast, kMoment), c.east) << c.pattern;
        EXPECT_EQ(formatted(c.pattern, kWest, kMoment), c.west) << c.pattern;
    }
}

TEST(DateFormatterTest, TheEpochIsTheLastDayOf1969WestOfGMT) {
    EXPECT_EQ(formatted("yyyy-MM-dd", kWest, 0), "1969-12-31");
    // One millisecond before 1970 must round down to the earlier second. Cutting toward zero would
    // give 19:00:00 in place of 18:59:59.999.
    EXPECT_EQ(formatted("yyyy-MM-dd HH:mm:ss.SSS", kWest, -0.001), "1969-12-31 18:59:59.999");
    EXPECT_EQ(formatted("yyyy-MM-dd", kEast, 0), "1970-01-01");
    EXPECT_EQ(formatted("yyyy-MM-dd", TimeZone::gmt(), 0), "1970-01-01");
}

TEST(DateFormatterTest, ReadsTextsBackInItsZone) {
    struct Case {
        const char* pattern;
        const char* text;
        double east;  // the moment when read 8 h east of GMT
    };
    // Fields the pattern lacks come from 1970-01-01 00:00, so 08:00:00.5 in the east is moment
    // 0.5. The digits after the point are a fraction: "5" is 500 ms, not 5. The two-digit year 69
    // is 1969, 365 days before the epoch. With hh, 12:30 means half past midnight, 1800 s, while
    // 13:00 is still taken as 13 hours and gives 13 - 8 = 5.
    const Case cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2017-03-05 11:08:09", 1488683289},
        {"yyyyMMddHHmmss", "20170305110809", 1488683289},
        {"yyyy年M月dd日 HH:mm", "2017年3月05日 11:08", 1488683280},
        {"yyyy-MM-dd", "2017-03-01", 1488326400 - 8 * 3600},
        {"yyyy-M-d", "2000-2-29", 951782400 - 8 * 3600},
        {"HH:mm:ss.SSS", "08:00:00.5", 0.5},
        {"M月dd日", "1月01日", -8 * 3600},
        {"yy/MM/dd", "69/01/01", -31536000 - 8 * 3600},
        {"yyyy-MM-dd hh:mm:ss", "1970-01-01 12:30:00", 1800 - 8 * 3600},
        {"yyyy-MM-dd hh:mm:ss", "1970-01-01 13:00:00", 5 * 3600},
        {"'day' d", "day 2", 86400 - 8 * 3600},
    };
    for (const auto& c : cases) {
        DateFormatter f(c.pattern);
        f.setTimeZone(kEast);
        auto east = f.dateFromString(c.text);
        ASSERT_TRUE(east) << c.pattern << " " << c.text;
        EXPECT_DOUBLE_EQ(*east, c.east) << c.pattern;
        f.setTimeZone(kWest);
        // The same wall time comes 8 + 5 = 13 hours later in the west.
        EXPECT_DOUBLE_EQ(*f.dateFromString(c.text), c.east + 13 * 3600) << c.pattern;
    }
}

TEST(DateFormatterTest, TextsThatDoNotFitGiveNothing) {
    DateFormatter f("yyyy-MM-dd HH:mm:ss");
    f.setTimeZone(kEast);
    // February 30 fits the pattern digit by digit, so the date has to be checked as a whole. Text
    // left over after the last field, or a second space, is refused too.
    for (const char* bad : {"", "2017-02-30 00:00:00", "2017-13-01 00:00:00", "2017-03-05 24:00:00",
                            "2017-03-05 11:60:00", "2017-03-05 11:08:09x", "2017/03/05 11:08:09",
                            "abcd-03-05 11:08:09", "2017-03-05 11:08", "2017-03-05  11:08:09",
                            "2017-3-5 1:2:3extra"}) {
        EXPECT_FALSE(f.dateFromString(bad)) << bad;
    }
    // Without separators the fields take their full width: 2017, then 03, and a single digit is
    // left for dd.
    EXPECT_FALSE(DateFormatter("yyyyMMdd").dateFromString("2017035"));
    EXPECT_FALSE(DateFormatter("yyyy-MM-dd hh:mm:ss").dateFromString("2017-03-05 24:00:00"));
    // Not a number is no moment, and formatting it gives empty text.
    EXPECT_EQ(DateFormatter("yyyy").stringFromDate(std::nan("")), "");
}

TEST(DateFormatterTest, AFormatterWithoutZoneFollowsTheDeviceZone) {
    DateFormatter f("HH:mm");
    // The same formatter gives two answers, so the device zone is looked up when it formats and
    // not when it is built.
    TimeZone::setDevice(kEast);
    EXPECT_EQ(f.stringFromDate(0), "08:00");
    TimeZone::setDevice(kWest);
    EXPECT_EQ(f.stringFromDate(0), "19:00");
    platform::SharedInstances::resetAll();
    EXPECT_FALSE(TimeZone::device().isFixed());
}

TEST(TimeZoneTest, SystemZoneFollowsDaylightSavingRules) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer. After this line, saved only tells
    // whether the variable was set.
    std::string previous = saved ? saved : "";
    ::setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
    ::tzset();
    // The TZ text spells out its own rules, summer time from the second Sunday in March to the
    // first Sunday in November, so no installed zone data is needed.
    const TimeZone zone = TimeZone::system();
    EXPECT_EQ(zone.secondsFromGMT(1484481600), -5 * 3600);  // 2017-01-15 12:00 UTC
    EXPECT_EQ(zone.secondsFromGMT(1500120000), -4 * 3600);  // 2017-07-15 12:00 UTC
    const CivilTime summer = zone.civilTime(1500120000);
    // 12:00 UTC less four hours.
    EXPECT_EQ(summer.hour, 8);
    EXPECT_DOUBLE_EQ(zone.moment(summer), 1500120000);
    EXPECT_DOUBLE_EQ(zone.moment(zone.civilTime(1484481600)), 1484481600);
    // A variable that was unset is removed again, because an empty TZ would not mean the same.
    if (saved) {
        ::setenv("TZ", previous.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

TEST(CivilTimeTest, MatchesKnownDatesAndRoundTrips) {
    EXPECT_EQ(CivilTime::fromUtcMilliseconds(-1), (CivilTime{1969, 12, 31, 23, 59, 59, 999}));
    EXPECT_EQ((CivilTime{2017, 3, 1}).utcMilliseconds(), 1488326400000LL);
    EXPECT_EQ((CivilTime{2000, 2, 29}).utcMilliseconds(), 951782400000LL);
    EXPECT_TRUE((CivilTime{2000, 2, 29}).isValid());
    // 1900 divides by 100 but not by 400, so it is no leap year, while 2000 is.
    EXPECT_FALSE((CivilTime{1900, 2, 29}).isValid());
    // From about 1811 to 2128 in steps of a little over 90 days. The step is no whole number of
    // days, so the time of day changes along with the date.
    for (std::int64_t ms = -5'000'000'000'000LL; ms < 5'000'000'000'000LL; ms += 7'777'777'777LL) {
        EXPECT_EQ(CivilTime::fromUtcMilliseconds(ms).utcMilliseconds(), ms);
    }
}
