/*
 * Runs the shared date formatters and the day-counting functions against fixed moments and time
 * zones. The formatters come from one shared DateHelper and follow the device zone, while the day
 * counts take a formatter, date texts and sometimes an explicit "now". The device zone and the
 * main run loop's clock are shared by the whole process, so the fixture resets the shared
 * instances before and after each test.
 */
#include "app/session/helpers/DateHelper.h"

#include <gtest/gtest.h>

#include "app/session/helpers/NSDateFormatter_Extension.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

using platform::DateFormatter;
using platform::TimeZone;

namespace {

constexpr double kHour = 3600;
// 2017-03-05 03:08:09 UTC.
constexpr double kNow = 1488683289;

class DateHelperTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::SharedInstances::resetAll(); }
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

}  // namespace

TEST_F(DateHelperTest, EachFormatterIsMadeOnceWithItsFormat) {
    auto helper = DateHelper::sharedInstence();
    EXPECT_EQ(helper, DateHelper::sharedInstence());
    // Pointers to the getters let one loop check every formatter for its format and for being the
    // same object on a second call.
    const std::pair<DateHelper::Formatter (DateHelper::*)(), const char*> formats[] = {
        {&DateHelper::yyyy_M_dd__HH_mm, "yyyy.M.dd HH:mm"},
        {&DateHelper::MM_dd_HH_mm, "MM-dd HH:mm"},
        {&DateHelper::yyyy_MM_dd, "yyyy-MM-dd"},
        {&DateHelper::M_yue_dd_ri, "M月dd日"},
        {&DateHelper::yyyy_nian_M_yue_dd_ri__HH_mm, "yyyy年M月dd日 HH:mm"},
    };
    for (const auto& [get, format] : formats) {
        auto first = ((*helper).*get)();
        EXPECT_EQ(first->dateFormat(), format);
        EXPECT_EQ(first, ((*helper).*get)()) << format;
    }
    auto replacement = std::make_shared<DateFormatter>("HH");
    helper->setMM_dd_HH_mm(replacement);
    EXPECT_EQ(helper->MM_dd_HH_mm(), replacement);
    platform::SharedInstances::resetAll();
    // The local pointer still holds the old helper, so a new one cannot reuse its address and pass
    // for the same object.
    EXPECT_NE(DateHelper::sharedInstence(), helper);
}

TEST_F(DateHelperTest, TheSharedFormattersShowTheDeviceZone) {
    auto helper = DateHelper::sharedInstence();
    // 03:08 UTC plus eight hours is 11:08 on the same day.
    TimeZone::setDevice(TimeZone::fixed(8 * 3600));
    EXPECT_EQ(NSDateFormatter_Extension::stringFromTimeInterval(
                  *helper->yyyy_nian_M_yue_dd_ri__HH_mm(), kNow),
              "2017年3月05日 11:08");
    // Five hours back from 03:08 UTC is 22:08 on the day before, hence the 4th.
    TimeZone::setDevice(TimeZone::fixed(-5 * 3600));
    EXPECT_EQ(NSDateFormatter_Extension::stringFromTimeInterval(*helper->M_yue_dd_ri(), kNow),
              "3月04日");
    EXPECT_EQ(NSDateFormatter_Extension::stringFromTimeInterval(*helper->yyyy_MM_dd(), 0),
              "1969-12-31");
    // The yyyy_MM_dd formatter was already made while the zone was -5 hours. It must still follow
    // this change, so a formatter may not freeze the zone it was created in.
    TimeZone::setDevice(TimeZone::fixed(0));
    EXPECT_EQ(NSDateFormatter_Extension::stringFromTimeInterval(*helper->yyyy_MM_dd(), 0),
              "1970-01-01");
}

TEST_F(DateHelperTest, DaysLeftUntilAnEndDateCountToday) {
    struct Case {
        double offset;
        const char* days;
    };
    // The results are whole 24-hour spans cut toward zero, plus one for today. 36 hours gives 1 +
    // 1 = 2, -12 hours gives 0 + 1 = 1, and -50 hours gives -2 + 1 = -1. Rounding down instead
    // would turn the -12 hour row into 0.
    const Case cases[] = {
        {2 * kHour, "1"},   {36 * kHour, "2"},   {-12 * kHour, "1"},          {-30 * kHour, "0"},
        {-36 * kHour, "0"}, {-50 * kHour, "-1"}, {(3 * 24 + 5) * kHour, "4"},
    };
    for (int zone : {8 * 3600, -5 * 3600}) {
        TimeZone::setDevice(TimeZone::fixed(zone));
        DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
        for (const auto& c : cases) {
            // The same formatter writes and reads the end date in the same zone, so the zone
            // cancels out and both passes expect the same counts.
            const std::string end = formatter.stringFromDate(kNow + c.offset);
            EXPECT_EQ(
                NSDateFormatter_Extension::calculateDifferDayWithEndDate(formatter, end, kNow),
                c.days)
                << zone << " " << c.offset;
        }
    }
}

TEST_F(DateHelperTest, NowComesFromTheMainRunLoopsClock) {
    TimeZone::setDevice(TimeZone::fixed(8 * 3600));
    auto clock = std::make_shared<platform::VirtualClock>(kNow);
    platform::RunLoop::main().setClock(clock);
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    const std::string end = formatter.stringFromDate(kNow + 36 * kHour);
    // Without a third argument, "now" is read from the clock set above.
    EXPECT_EQ(NSDateFormatter_Extension::calculateDifferDayWithEndDate(formatter, end), "2");
    // The end date now lies 12 hours in the past, which still cuts to zero days and counts as 1.
    clock->advance(48 * kHour);
    EXPECT_EQ(NSDateFormatter_Extension::calculateDifferDayWithEndDate(formatter, end), "1");
}

TEST_F(DateHelperTest, UnreadableEndDateCountsFromTheReferenceMoment) {
    TimeZone::setDevice(TimeZone::fixed(0));
    DateFormatter formatter("yyyy-MM-dd HH:mm:ss");
    // 2001-01-01 lies 5907 days and some hours before the moment.
    EXPECT_EQ(NSDateFormatter_Extension::calculateDifferDayWithEndDate(formatter, "soon", kNow),
              "-5906");
}

TEST_F(DateHelperTest, WholeDaysBetweenTwoDates) {
    // A fixed offset has no daylight saving shift, so each day in March is a full 24 hours and no
    // count comes out one short.
    TimeZone::setDevice(TimeZone::fixed(-5 * 3600));
    DateFormatter day("yyyy-MM-dd");
    EXPECT_EQ(
        NSDateFormatter_Extension::calculateDifferDayWithStartDate(day, "2017-03-01", "2017-03-31"),
        "30");
    EXPECT_EQ(
        NSDateFormatter_Extension::calculateDifferDayWithStartDate(day, "2017-03-05", "2017-03-05"),
        "0");
    EXPECT_EQ(
        NSDateFormatter_Extension::calculateDifferDayWithStartDate(day, "2017-03-05", "2017-03-03"),
        "-2");
    // 2016 is a leap year, so 29 February lies in between.
    EXPECT_EQ(
        NSDateFormatter_Extension::calculateDifferDayWithStartDate(day, "2016-02-28", "2016-03-01"),
        "2");
    // One minute short of 24 hours counts as 0 although the date changes: elapsed time is counted,
    // not calendar dates. Unlike the count up to an end date, today is not added.
    DateFormatter minute("yyyy-MM-dd HH:mm");
    EXPECT_EQ(NSDateFormatter_Extension::calculateDifferDayWithStartDate(minute, "2017-03-01 23:00",
                                                                         "2017-03-02 22:59"),
              "0");
}
