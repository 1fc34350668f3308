/*
 * Shows the two bottom sheets, a wheel of titles and a date picker, over a page and checks their
 * layout, sliding and reports. Both share the JixBottomSheet frame: show() attaches the sheet to
 * the key window, Done reports to the delegate and slides down, Cancel only slides down, and the
 * sheet leaves its parent when the slide ends. Frames and alphas take their final values at once,
 * while removal waits for the loop to run, so the tests can look at a sheet in between.
 */
#include <gtest/gtest.h>

#include "ControlsPage.h"
#include "app/framework/controls/JixDatePicker.h"
#include "app/framework/controls/JixPicker.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/Application.h"
#include "platform/ui/Device.h"

using namespace platform;

namespace {

// The page that owns the sheets and hears their reports.
class FormPage : public Object, public JixPickerDelegate, public JixDatePickerDelegate {
  public:
    std::vector<long> rows;
    std::vector<double> dates;
    // Runs inside the callback, after the row is stored, so a test can look at the sheet at the
    // very moment of the report.
    std::function<void()> onReport;
    void picker(JixPicker&, long index) override {
        rows.push_back(index);
        if (onReport) onReport();
    }
    void datePickerDidPickedDate(double date) override { dates.push_back(date); }
};

// A listener that answers neither report.
class Deaf : public Object, public JixPickerDelegate, public JixDatePickerDelegate {};

class PickersTest : public ControlsPageTest {
  protected:
    // The fixture holds the strong reference; a sheet does not keep its delegate alive.
    std::shared_ptr<FormPage> form = std::make_shared<FormPage>();
    const std::vector<std::string> means{"汽车", "火车", "飞机"};
};

TEST_F(PickersTest, SheetsAreLaidOutAlike) {
    auto wheel = JixPicker::initWithTitles(means, form);
    auto date = JixDatePicker::initWithDatePickerMode(DatePickerMode::Date, form);
    struct Case {
        JixBottomSheet* sheet;
        double panelHeight;
        Rect chooser;
    };
    // Frames are read before any show(), so they describe the resting state: the panel's top at
    // 667, just below the screen, and a dimming layer with alpha 0.
    const Case cases[] = {
        {wheel.get(), 216, wheel->pickerView()->frame()},
        {date.get(), 260, date->datePicker()->frame()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.panelHeight);
        EXPECT_EQ(c.sheet->frame(), Rect(0, 0, 375, 667));
        EXPECT_EQ(c.sheet->backgroundColor(), Color::clearColor());
        EXPECT_EQ(c.sheet->dimmingLayer()->frame(), Rect(0, 0, 375, 667));
        EXPECT_EQ(c.sheet->dimmingLayer()->alpha(), 0);
        EXPECT_EQ(c.sheet->panel()->frame(), Rect(0, 667, 375, c.panelHeight));
        EXPECT_EQ(c.sheet->panel()->backgroundColor(), Color::whiteColor());
        EXPECT_EQ(c.sheet->cancelButton()->frame(), Rect(10, 5, 50, 34));
        EXPECT_EQ(c.sheet->doneButton()->frame(), Rect(305, 5, 50, 34));
        EXPECT_EQ(c.sheet->doneButton()->currentTitle(), "完成");
        EXPECT_EQ(c.sheet->cancelButton()->currentTitleColor(), Color::colorWithWhite(50 / 255.0));
        // The chooser takes what the 44-point bar leaves: 216 - 44 = 172 for the wheel, 260 - 44 =
        // 216 for the date picker.
        EXPECT_EQ(c.chooser, Rect(0, 44, 375, c.panelHeight - 44));
        const auto& parts = c.sheet->panel()->subviews();
        ASSERT_GE(parts.size(), 2u);
        EXPECT_EQ(parts[0]->frame(), Rect(0, 0, 375, 0.5));
        // The lower hairline starts at 43.5 and is 0.5 thick, so it ends at 44, where the chooser
        // begins.
        EXPECT_EQ(parts[1]->frame(), Rect(0, 43.5, 375, 0.5));
        EXPECT_EQ(parts[1]->backgroundColor(), Color::colorWithWhite(0.7));
    }
    EXPECT_TRUE(wheel->pickerView()->showsSelectionIndicator());
    EXPECT_EQ(wheel->pickerBGView(), wheel->panel());
    EXPECT_EQ(date->datePickerView(), date->panel());

    // The version has to be set before the sheet is made; a sheet built under 6.1 gets a tinted
    // panel in place of the white one.
    Device::currentDevice().setSystemVersion("6.1");
    auto old = JixPicker::initWithTitles(means, form);
    EXPECT_EQ(old->pickerBGView()->backgroundColor(), Color::fromRGB255(129, 135, 153));
}

TEST_F(PickersTest, DoneReportsTheRowWhileTheSheetSlidesDown) {
    auto sheet = JixPicker::initWithTitles(means, form);
    sheet->show();
    EXPECT_EQ(sheet->superview(), window);
    // The panel already sits at 451 although the loop has not run: show() sets the end frame and
    // the animator only records the 0.25 second slide.
    EXPECT_EQ(sheet->pickerBGView()->frame().minY(), 667 - 216);
    EXPECT_EQ(sheet->backgroundView()->alpha(), 0.5);
    EXPECT_EQ(Application::sharedApplication().animator().records().back().duration, 0.25);
    EXPECT_EQ(driver.screen(), "[取消]\n[完成]\npicker 汽车\n");

    // The report comes before the sheet has left the window.
    bool onWindowAtReport = false;
    form->onReport = [&] { onWindowAtReport = sheet->window() != nullptr; };
    ASSERT_TRUE(driver.tap("完成"));
    EXPECT_EQ(form->rows, std::vector<long>{0});  // the wheel was not turned
    EXPECT_TRUE(onWindowAtReport);
    EXPECT_EQ(sheet->pickerBGView()->frame().minY(), 667);
    // At 0.2 of 0.25 seconds the sheet is still attached; the further 0.05 completes the slide and
    // removes it.
    loop().runFor(0.2);
    EXPECT_NE(sheet->superview(), nullptr);
    loop().runFor(0.05);
    EXPECT_EQ(sheet->superview(), nullptr);
    EXPECT_EQ(sheet->backgroundView()->alpha(), 0);
    EXPECT_EQ(driver.screen(), "");
}

TEST_F(PickersTest, CancelReportsNothingAndTheWheelStaysWhereItWas) {
    auto sheet = JixPicker::initWithTitles(means, form);
    sheet->show();
    ASSERT_TRUE(driver.pickRow("飞机"));
    ASSERT_TRUE(driver.tap("取消"));
    loop().runFor(JixBottomSheet::kSlideDuration);
    EXPECT_TRUE(form->rows.empty());
    EXPECT_EQ(sheet->window(), nullptr);

    // The wheel keeps its position across hide and show, so Done now reports row 2 without another
    // turn.
    sheet->show();
    EXPECT_EQ(driver.screen(), "[取消]\n[完成]\npicker 飞机\n");
    ASSERT_TRUE(driver.tap("完成"));
    EXPECT_EQ(form->rows, std::vector<long>{2});
}

TEST_F(PickersTest, ShownAgainWhileSlidingDownItStays) {
    auto sheet = JixPicker::initWithTitles(means, form);
    sheet->show();
    // No loop time passes between hide() and the second show(), so the removal belonging to the
    // first slide is still pending. It must not take the sheet away once it falls due, and a full
    // second is well past the 0.25 it needs.
    sheet->hide();
    sheet->show();
    loop().runFor(1);
    EXPECT_EQ(sheet->superview(), window);
    EXPECT_EQ(sheet->backgroundView()->alpha(), 0.5);
}

TEST_F(PickersTest, AListenerThatDoesNotAnswerOrIsGoneIsSkipped) {
    // Deaf overrides neither callback, so the reports end in the default bodies of the two
    // interfaces, and the sheet must still close.
    auto deaf = std::make_shared<Deaf>();
    auto wheel = JixPicker::initWithTitles(means, deaf);
    auto date = JixDatePicker::initWithDatePickerMode(DatePickerMode::Time, deaf);
    for (JixBottomSheet* sheet :
         {static_cast<JixBottomSheet*>(wheel.get()), static_cast<JixBottomSheet*>(date.get())}) {
        sheet->show();
        ASSERT_TRUE(driver.tap("完成"));
        loop().runFor(JixBottomSheet::kSlideDuration);
        EXPECT_EQ(sheet->window(), nullptr);
    }
    auto gone = std::make_shared<FormPage>();
    auto orphan = JixPicker::initWithTitles(means, gone);
    // Releases the only owner, after which the sheet's delegate reads as null and Done has nobody
    // to tell.
    gone.reset();
    orphan->show();
    EXPECT_TRUE(driver.tap("完成"));
    EXPECT_EQ(orphan->delegate(), nullptr);
}

TEST_F(PickersTest, DateSheetReportsThePickedDateInTheModeSetBeforeShowing) {
    // Fixes the zone at UTC+8, because the expected texts are local times: 1797323400 is 08:30 UTC
    // and shows as 16:30.
    TimeZone::setDevice(TimeZone::fixed(8 * 3600));
    auto sheet = JixDatePicker::initWithDatePickerMode(DatePickerMode::Date, form);
    const double arrival = 1797323400;  // 2026-12-15 16:30 in the device zone
    struct Case {
        DatePickerMode mode;
        const char* shown;
    };
    const Case cases[] = {
        {DatePickerMode::Date, "date 2026-12-15"},
        {DatePickerMode::Time, "date 16:30"},
        {DatePickerMode::DateAndTime, "date 2026-12-15 16:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // One sheet and one form serve all three modes, so the earlier report is dropped for the
        // count of one below to hold.
        form->dates.clear();
        sheet->setDatePickerMode(c.mode);
        sheet->show();
        EXPECT_EQ(sheet->datePickerView()->frame().minY(), 667 - 260);
        EXPECT_EQ(sheet->backgroundView()->alpha(), 0.6);
        // The extra 12 seconds tell the modes apart: Date reports 16:30:12 unchanged, while Time
        // and DateAndTime drop back to 16:30:00.
        ASSERT_TRUE(driver.pickDate(arrival + 12));
        EXPECT_EQ(driver.screen(), std::string("[取消]\n[完成]\n") + c.shown + "\n");
        ASSERT_TRUE(driver.tap("完成"));
        loop().runFor(JixBottomSheet::kSlideDuration);
        ASSERT_EQ(form->dates.size(), 1u);
        // The time wheels hold whole minutes; the day wheel keeps the time it was given.
        EXPECT_EQ(form->dates[0], c.mode == DatePickerMode::Date ? arrival + 12 : arrival);
    }
    sheet->show();
    ASSERT_TRUE(driver.tap("取消"));
    // The one entry is left from the DateAndTime case; cancelling adds none.
    EXPECT_EQ(form->dates.size(), 1u);
}

}  // namespace
