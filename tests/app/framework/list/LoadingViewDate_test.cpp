/*
 * Pins the device's time zone and clock, then checks the line that a LoadingView header shows for
 * its last update. Dates go in as moments made by at() from wall clock readings, and come back as
 * a day word with the time or as a full date. Further tests cover the text of a new header, the
 * footer that has no date label, and translated words.
 */
#include <gtest/gtest.h>

#include "app/framework/list/LoadingView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTest.h"

namespace {

constexpr int kEightHours = 8 * 3600;

// The moment a wall clock of the device's zone shows this reading.
double at(int year, int month, int day, int hour, int minute) {
    return platform::TimeZone::device().moment({year, month, day, hour, minute, 0, 0});
}

class LoadingViewDateTest : public platform::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // The zone has to be set before the clock, because at() converts its reading through the
        // device's zone.
        platform::TimeZone::setDevice(platform::TimeZone::fixed(kEightHours));
        clock->set(at(2026, 12, 15, 14, 30));
    }
};

TEST_F(LoadingViewDateTest, TheLastUpdateReadsAsADayWordWithinTwoDaysElseAsTheFullDate) {
    struct Case {
        double date;
        const char* line;
    };
    // With now at 15 December 14:30, the 12th at 09:05 is three days and 5:25 back and reads as a
    // date, while the 12th at 15:00 is two days and 23:30 back and still gets a day word.
    const Case cases[] = {
        {at(2026, 12, 15, 8, 0), "最后更新: 今天 08:00"},
        {at(2026, 12, 14, 9, 5), "最后更新: 昨天 09:05"},
        {at(2026, 12, 13, 9, 5), "最后更新: 前天 09:05"},
        {at(2026, 12, 12, 9, 5), "最后更新: 2026-12-12 09:05"},
        // Less than three whole days ago is still "前天".
        {at(2026, 12, 12, 15, 0), "最后更新: 前天 15:00"},
        {at(2026, 11, 15, 9, 5), "最后更新: 2026-11-15 09:05"},
        {at(2025, 12, 31, 23, 59), "最后更新: 2025-12-31 23:59"},
        // Ahead by less than a month reads as today, by more as the date.
        {at(2026, 12, 20, 10, 0), "最后更新: 今天 10:00"},
        {at(2027, 1, 2, 10, 0), "最后更新: 今天 10:00"},
        {at(2027, 1, 20, 10, 0), "最后更新: 2027-01-20 10:00"},
    };
    LoadingView header(platform::Rect(0, -100, 375, 100), true, true);
    for (const Case& c : cases) {
        header.updateRefreshDate(c.date);
        EXPECT_EQ(header.dateLabel()->text(), c.line);
    }
}

TEST_F(LoadingViewDateTest, ANewHeaderShowsNowAndAFooterHasNoDate) {
    LoadingView header(platform::Rect(0, -100, 375, 100), true, true);
    EXPECT_EQ(header.dateLabel()->text(), "最后更新: 今天 14:30");
    LoadingView footer(platform::Rect(0, 600, 375, 100), false, false);
    footer.updateRefreshDate(at(2026, 12, 13, 9, 5));
    EXPECT_EQ(footer.dateLabel(), nullptr);
}

TEST_F(LoadingViewDateTest, TheDayWordsComeFromTheLocalisation) {
    // Both words are replaced before the header is built, so its first text already finds them.
    platform::Bundle::main().setLocalizedString("前天", "Day before yesterday");
    platform::Bundle::main().setLocalizedString("最后更新", "Last update");
    LoadingView header(platform::Rect(0, -100, 375, 100), true, true);
    header.updateRefreshDate(at(2026, 12, 13, 9, 5));
    EXPECT_EQ(header.dateLabel()->text(), "Last update: Day before yesterday 09:05");
}

}  // namespace
