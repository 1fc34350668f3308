/*
 * Checks three choosing controls: the picker wheel, the date picker and the segmented control.
 * Each is changed in two ways, by code through its setters and by a driver that acts as a person
 * would, and the tests hold the two apart: a change by code sends nothing to the picker's delegate
 * or the value-changed targets, while a pick by the driver does. Step tables run in order on one
 * control, so a step starts from the state the one before it left.
 */
#include <gtest/gtest.h>

#include "UiTest.h"
#include "platform/foundation/TimeZone.h"
#include "platform/ui/DatePicker.h"
#include "platform/ui/Driver.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

// Two components of titled rows whose counts a case can change; every selection is logged.
class Wheel : public Object, public PickerViewDataSource, public PickerViewDelegate {
  public:
    std::vector<std::vector<std::string>> rows{{"汽车", "火车", "飞机"}, {"上午", "下午"}};
    // Entries read "component:row", the reverse of the row-then-component order of the callback's
    // arguments.
    std::vector<std::string> log;

    long numberOfComponentsInPickerView(PickerView&) override { return (long)rows.size(); }
    long pickerView_numberOfRowsInComponent(PickerView&, long c) override {
        return (long)rows[c].size();
    }
    std::optional<std::string> pickerView_titleForRow(PickerView&, long r, long c) override {
        return rows[c][r];
    }
    void pickerView_didSelectRow(PickerView&, long r, long c) override {
        log.push_back(std::to_string(c) + ":" + std::to_string(r));
    }
};

// A source that answers no title or size.
class BareSource : public Object, public PickerViewDataSource, public PickerViewDelegate {
  public:
    long numberOfComponentsInPickerView(PickerView&) override { return 2; }
    long pickerView_numberOfRowsInComponent(PickerView&, long) override { return 4; }
};

class ChoosersTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        page = make<ViewController>();
        window = std::make_shared<Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }
    template <class V>
    std::shared_ptr<V> show(std::shared_ptr<V> view) {
        page->view()->addSubview(view);
        return view;
    }

    Driver driver;
    std::shared_ptr<ViewController> page;
    std::shared_ptr<Window> window;
};

// A reload keeps the selected row where it still exists, pulls it back to the last row where it
// does not, and gives -1 for a component without rows.
TEST_F(ChoosersTest, WheelKeepsItsSelectionAcrossReloads) {
    auto wheel = std::make_shared<Wheel>();
    auto picker = std::make_shared<PickerView>();
    EXPECT_EQ(picker->frame(), Rect(0, 0, 320, 216));
    EXPECT_EQ(picker->selectedRowInComponent(0), -1);  // no source, no rows
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    EXPECT_EQ(picker->numberOfComponents(), 2);
    EXPECT_EQ(picker->selectedRowInComponent(0), 0);

    struct Step {
        const char* what;
        std::function<void()> act;
        long first, second;
    };
    // Selecting a row or component that does not exist is ignored and leaves 2 and 0 in place.
    // With two rows left, row 2 is then pulled back to 1. A component that was emptied starts
    // again at 0 and does not return to an earlier row.
    const Step steps[] = {
        {"select by code", [&] { picker->selectRow(2, 0, true); }, 2, 0},
        {"row out of range", [&] { picker->selectRow(3, 0, false); }, 2, 0},
        {"negative row", [&] { picker->selectRow(-1, 1, false); }, 2, 0},
        {"missing component", [&] { picker->selectRow(0, 2, false); }, 2, 0},
        {"fewer rows pull back",
         [&] {
             wheel->rows[0] = {"汽车", "火车"};
             picker->reloadAllComponents();
         },
         1, 0},
        {"no rows",
         [&] {
             wheel->rows[1].clear();
             picker->reloadComponent(1);
         },
         1, -1},
        {"rows again start at 0",
         [&] {
             wheel->rows[1] = {"上午"};
             picker->reloadAllComponents();
         },
         1, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(picker->selectedRowInComponent(0), step.first);
        EXPECT_EQ(picker->selectedRowInComponent(1), step.second);
    }
    EXPECT_EQ(picker->selectedRowInComponent(5), -1);
    EXPECT_TRUE(wheel->log.empty());  // code tells the delegate nothing
}

TEST_F(ChoosersTest, DriverTurnsTheWheelAndTheScreenShowsIt) {
    auto wheel = std::make_shared<Wheel>();
    auto picker = show(std::make_shared<PickerView>(Rect(0, 300, 375, 216)));
    picker->setDataSource(wheel);
    picker->setDelegate(wheel);
    EXPECT_EQ(driver.screen(), "picker 汽车 | 上午\n");

    // A title is enough to find the wheel: "下午" is row 1 of component 1, logged as "1:1". The call
    // with a picker takes the row first and then the component, so (1, 0) is logged as "0:1".
    ASSERT_TRUE(driver.pickRow("下午"));
    ASSERT_TRUE(driver.pickRow(picker, 1, 0));
    EXPECT_EQ(wheel->log, (std::vector<std::string>{"1:1", "0:1"}));
    EXPECT_EQ(driver.screen(), "picker 火车 | 下午\n");
    // Component 0 has rows 0 to 2, and no row is titled "轮船", so both picks are refused.
    EXPECT_FALSE(driver.pickRow(picker, 3, 0));
    EXPECT_FALSE(driver.pickRow("轮船"));

    // A sheet over it keeps the finger off.
    auto cover = show(std::make_shared<View>(Rect(0, 0, 375, 667)));
    EXPECT_FALSE(driver.pickRow(picker, 0, 0));
    cover->removeFromSuperview();

    // Another source keeps the rows the wheels stand on.
    auto bare = std::make_shared<BareSource>();
    picker->setDataSource(bare);
    picker->setDelegate(bare);
    // Without a size from the delegate, the 375 width is shared by the two components, 187.5 each,
    // at the default row height.
    EXPECT_EQ(picker->rowSizeForComponent(1), Size(187.5, PickerView::kDefaultRowHeight));
    // Rows without a title appear on the screen as "row" and their number.
    EXPECT_EQ(driver.screen(), "picker row 1 | row 1\n");
    ASSERT_TRUE(driver.pickRow(picker, 3, 1));
    EXPECT_EQ(driver.screen(), "picker row 1 | row 3\n");
}

TEST_F(ChoosersTest, DatePickerShowsItsDateByModeInItsZone) {
    // The device's zone is set to eight hours ahead, so a picker without a zone of its own shows
    // 08:30 UTC as 16:30.
    TimeZone::setDevice(TimeZone::fixed(8 * 3600));
    auto picker = std::make_shared<DatePicker>();
    EXPECT_EQ(picker->date(), kStart);  // the run loop's now
    const double moment = 1797323400;   // 2026-12-15 08:30:00 UTC
    picker->setDate(moment);
    struct Case {
        DatePickerMode mode;
        std::optional<TimeZone> zone;
        const char* shown;
    };
    // An empty zone goes back to the device's zone. In the last case, ten hours behind UTC, the
    // clock reads 22:30 on the previous day; Time mode shows no date.
    const Case cases[] = {
        {DatePickerMode::Date, std::nullopt, "2026-12-15"},
        {DatePickerMode::Time, std::nullopt, "16:30"},
        {DatePickerMode::DateAndTime, std::nullopt, "2026-12-15 16:30"},
        {DatePickerMode::DateAndTime, TimeZone::gmt(), "2026-12-15 08:30"},
        {DatePickerMode::Time, TimeZone::fixed(-10 * 3600), "22:30"},
    };
    for (const auto& c : cases) {
        picker->setDatePickerMode(c.mode);
        picker->setTimeZone(c.zone);
        EXPECT_EQ(picker->shownText(), c.shown);
    }
    picker->setDatePickerMode(DatePickerMode::CountDownTimer);
    // 5459 seconds are 1 hour, 30 minutes and 59 seconds; the text drops the seconds and does not
    // round up.
    picker->setCountDownDuration(5400 + 59);
    EXPECT_EQ(picker->shownText(), "1:30");
}

// A picked date is cut to the wheels' minutes and held between the minimum and maximum, and the
// targets hear the corrected date once.
TEST_F(ChoosersTest, DatePickerKeepsToItsRangeAndItsWheels) {
    // With the device on GMT, the picker's days begin where the UTC constants below do.
    TimeZone::setDevice(TimeZone::gmt());
    const double day = 1797292800;  // 2026-12-15 00:00:00 UTC
    auto picker = show(std::make_shared<DatePicker>(Rect(0, 400, 375, 216)));
    std::vector<double> changes;
    // The address of the vector serves as the target, and the handler reads the date back from the
    // control, so it records what the picker settled on and not what was asked for.
    picker->addTarget(
        &changes, [&](Control& c) { changes.push_back(static_cast<DatePicker&>(c).date()); },
        control_events::ValueChanged);
    picker->setMinimumDate(day);
    EXPECT_EQ(picker->date(), day);  // the start was before the minimum
    picker->setMaximumDate(day + 86400);

    struct Case {
        const char* what;
        DatePickerMode mode;
        long interval;
        double picked;
        double expected;
    };
    // Minutes are cut down, not rounded to the nearest: at an interval of 15, 1:29 becomes 1:15
    // although 1:30 is nearer. Date mode leaves the time of day alone, down to the fraction of a
    // second. The allowed range is one day long, so two days on is held at day + 86400, and a
    // second too early at day.
    const Case cases[] = {
        {"seconds drop", DatePickerMode::DateAndTime, 1, day + 3600 + 125.5, day + 3600 + 120},
        {"a whole row of 15", DatePickerMode::Time, 15, day + 3600 + 29 * 60, day + 3600 + 900},
        {"an odd interval is 1", DatePickerMode::Time, 7, day + 7 * 60 + 30, day + 7 * 60},
        {"a day keeps its time", DatePickerMode::Date, 1, day + 42.25, day + 42.25},
        {"past the maximum", DatePickerMode::DateAndTime, 1, day + 2 * 86400, day + 86400},
        {"before the minimum", DatePickerMode::Date, 1, day - 1, day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        picker->setDatePickerMode(c.mode);
        picker->setMinuteInterval(c.interval);
        changes.clear();
        // The pick succeeds even when the date has to be moved into the range.
        ASSERT_TRUE(driver.pickDate(c.picked));
        EXPECT_EQ(picker->date(), c.expected);
        EXPECT_EQ(changes, std::vector<double>{c.expected});
    }
    changes.clear();
    picker->setDate(day + 600);  // code sends nothing
    EXPECT_TRUE(changes.empty());
    picker->setDatePickerMode(DatePickerMode::DateAndTime);
    EXPECT_EQ(driver.screen(), "date 2026-12-15 00:10\n");
    picker->setEnabled(false);
    EXPECT_FALSE(driver.pickDate(day));
    EXPECT_TRUE(changes.empty());
}

// The selection belongs to a segment, not to a number: inserting or removing segments before it
// shifts the index so that it stays on the same one.
TEST_F(ChoosersTest, SegmentSelectionFollowsEdits) {
    auto control = std::make_shared<SegmentedControl>(std::vector<std::string>{"全部", "未读"});
    // Two segments of 42 make the control 84 wide when no frame is given.
    EXPECT_EQ(control->frame().size, Size(2 * (26 + 16), 29));
    std::vector<long> seen;
    control->selectedSegmentIndexObservable().observe(
        [&](const long& now, const std::optional<long>&) { seen.push_back(now); });
    struct Step {
        const char* what;
        std::function<void()> act;
        long selected;
    };
    // The titles go from 全部, 未读 to 已读, 全部, 未读, 草稿, as index 9 is taken as the end. The two
    // removals then leave 全部, 草稿.
    const Step steps[] = {
        {"select", [&] { control->setSelectedSegmentIndex(1); }, 1},
        {"out of range ignored", [&] { control->setSelectedSegmentIndex(2); }, 1},
        {"insert before", [&] { control->insertSegmentWithTitle("已读", 0, false); }, 2},
        {"insert after", [&] { control->insertSegmentWithTitle("草稿", 9, false); }, 2},
        {"remove before", [&] { control->removeSegmentAtIndex(0, false); }, 1},
        {"remove the selected", [&] { control->removeSegmentAtIndex(1, false); }, -1},
        {"none", [&] { control->setSelectedSegmentIndex(SegmentedControl::kNoSegment); }, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(control->selectedSegmentIndex(), step.selected);
    }
    // An ignored index and an insertion after the selection report nothing. Setting no segment
    // when none is selected still reports, hence the second -1.
    EXPECT_EQ(seen, (std::vector<long>{1, 2, 1, -1, -1}));
    EXPECT_EQ(control->titleForSegmentAtIndex(1), "草稿");
    EXPECT_EQ(control->titleForSegmentAtIndex(2), std::nullopt);
}

TEST_F(ChoosersTest, DriverPicksSegmentsAsAPersonDoes) {
    // Registered first so that the lookup by name below finds it; the screen text then shows the
    // segment by this name.
    Image::registerNamedImage("grid", {20, 20});
    auto control =
        show(std::make_shared<SegmentedControl>(std::vector<std::string>{"课程", "班级"}));
    control->setFrame({20, 100, 200, 29});
    control->insertSegmentWithImage(Image::imageNamed("grid"), 2, false);
    control->setTintColor(Color::redColor());
    std::vector<long> changes;
    control->addTarget(
        &changes,
        [&](Control& c) {
            changes.push_back(static_cast<SegmentedControl&>(c).selectedSegmentIndex());
        },
        control_events::ValueChanged);
    control->setSelectedSegmentIndex(0);
    // The star marks the selected segment. It was set by code, so the targets have heard nothing.
    EXPECT_EQ(driver.screen(), "segments 课程* | 班级 | [image:grid]\n");
    EXPECT_TRUE(changes.empty());

    ASSERT_TRUE(driver.pickSegment("班级"));
    ASSERT_TRUE(driver.pickSegment(control, 2));
    EXPECT_EQ(changes, (std::vector<long>{1, 2}));
    EXPECT_EQ(control->tintColor(), Color::redColor());
    // Only this segment is switched off, and picking it by title is refused. Index 3 is refused
    // because the control ends at 2.
    control->setEnabled_forSegmentAtIndex(false, 0);
    EXPECT_FALSE(driver.pickSegment("课程"));
    EXPECT_FALSE(driver.pickSegment(control, 3));

    control->setMomentary(true);
    ASSERT_TRUE(driver.pickSegment("班级"));
    EXPECT_EQ(changes.back(), 1);  // selected while the targets hear of it
    EXPECT_EQ(control->selectedSegmentIndex(), SegmentedControl::kNoSegment);
    control->setEnabled(false);
    // The momentary pick left nothing selected, so no star appears.
    EXPECT_EQ(driver.screen(), "segments 课程 | 班级 | [image:grid] (disabled)\n");
    EXPECT_FALSE(driver.pickSegment("班级"));
}

}  // namespace
}  // namespace platform
