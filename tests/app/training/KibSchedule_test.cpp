// The class schedule: the day grouping as a table of replies, the detail rows by kind of
// activity, and the list page against the demo: its days, its network-error view with the
// reload, the other failures it keeps quiet about, the empty view, and leaving while it loads.
#include <gtest/gtest.h>

#include "app/gateway/model/KibJsonObject.h"
#include "app/training/model/KibActivity.h"
#include "app/training/model/KibClass.h"
#include "app/training/schedule/KibScheduleCell.h"
#include "app/training/schedule/KibScheduleDayGroup.h"
#include "app/training/schedule/KibScheduleDetailCell.h"
#include "app/training/schedule/KibScheduleDetailController.h"
#include "app/training/schedule/KibScheduleViewController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TimeZone.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TableView.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;

namespace {

// Part of the tests work on grouping, detail rows and cell texts with models built from JSON, with
// no gateway involved. The others push the list page and let the demo answer this service, whose
// name keys the recorded calls, the scripted answers and the gate. A reply becomes activities,
// cookData() sorts those into days, and the page shows one group per day. Answers and holds must
// be set before the load they are meant for.
constexpr const char* kActivities = "kib.activity.list";
// Midday in Beijing on a day of December 2025, and a day later.
constexpr long long kDec15 = 1765771200000;
// Milliseconds in 24 hours, the unit of the activity dates. Whole multiples added to kDec15 keep
// the time at midday, far from a change of day.
constexpr long long kDay = 86400000;

// The date is taken as JSON so that a case can pass a number, numeric text or null. The end time
// is the same for all, so it cannot influence the order.
json activity(const std::string& id, json date, const std::string& start,
              const std::string& type = "01") {
    return {{"activity_id", id},   {"date", std::move(date)}, {"start_time", start},
            {"end_time", "23:00"}, {"activity_type", type},   {"subject", "活动" + id}};
}

// Keeps the reply's order, which the cases with equal start times depend on.
std::vector<std::shared_ptr<KibActivity>> activitiesOf(const json& reply) {
    std::vector<std::shared_ptr<KibActivity>> out;
    for (const auto& element : reply) out.push_back(makeModel<KibActivity>(element));
    return out;
}

// "day: id id | day: id" of the groups.
std::string layout(const std::vector<KibScheduleDayGroup>& days) {
    std::string out;
    for (const auto& day : days) {
        // The separator goes before each group but the first. A group with an empty day still
        // writes its colon, so it stays visible as ": none".
        out += (out.empty() ? "" : " | ") + day.date + ":";
        for (const auto& a : day.activities)
            out += " " + platform::Json::text(a->activity_id()).value_or("?");
    }
    return out;
}

// Needs no gateway or navigation stack, so it builds on the plain test class and sets up and
// clears the shared state itself.
class KibScheduleGroupingTest : public ::testing::Test {
  protected:
    // The expected day labels are Beijing's, so the device zone is fixed at 8 * 3600 seconds east
    // of UTC; the machine's own zone could move an activity to another day.
    void SetUp() override { platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600)); }
    void TearDown() override { platform::SharedInstances::resetAll(); }
};

// An activity's group is its month and day label, without a year, and the groups are ordered by
// that label. Inside a group the start times are compared as strings, and equal ones keep their
// order.
TEST_F(KibScheduleGroupingTest, DaysAndStartTimesAreOrderedAsTextWhateverTheReplysOrder) {
    struct Case {
        const char* what;
        json reply;
        const char* layout;
    };
    // "01月02日" sorts before "12月31日" because '0' is less than '1', although it is the later date.
    // In the same way "9:00" follows "14:00" because '9' is greater than '1', while the padded
    // "08:30" goes first. The empty label of an undated activity is less than any other.
    const Case cases[] = {
        {"three days in mixed order",
         {activity("c", kDec15 + 2 * kDay, "08:00"), activity("a", kDec15, "08:00"),
          activity("b", kDec15 + kDay, "08:00")},
         "12月15日: a | 12月16日: b | 12月17日: c"},
        {"31 December before 2 January of the next year shows January first",
         {activity("dec", 1767182400000, "09:00"), activity("jan", 1767355200000, "09:00")},
         "01月02日: jan | 12月31日: dec"},
        {"equal start times keep the reply's order; an earlier start goes first",
         {activity("x", kDec15, "14:00"), activity("y", kDec15, "14:00"),
          activity("early", kDec15, "08:30"), activity("z", kDec15, "14:00")},
         "12月15日: early x y z"},
        {"start times compare as text, so 9:00 sorts after 14:00",
         {activity("nine", kDec15, "9:00"), activity("two", kDec15, "14:00")},
         "12月15日: two nine"},
        {"a date as numeric text reads like a number",
         {activity("text", std::to_string(kDec15 + kDay), "08:00"), activity("n", kDec15, "08:00")},
         "12月15日: n | 12月16日: text"},
        {"an activity without a date goes under an empty day, which sorts first",
         {activity("dated", kDec15, "08:00"), activity("none", nullptr, "08:00")},
         ": none | 12月15日: dated"},
        {"no activities, no days", json::array(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(layout(KibScheduleDayGroup::cookData(activitiesOf(c.reply))), c.layout) << c.what;
    }
}

// Type "00" gives five rows, "01" the first three of them, and another or missing type none.
TEST_F(KibScheduleGroupingTest, TheDetailRowsDependOnTheKindOfActivity) {
    struct Case {
        json activity;
        std::vector<std::string> titles;
        std::vector<std::string> contents;
    };
    // Missing fields do not remove rows. With just a start time the time row reads "9:00~", with
    // neither time "~", and the other texts are empty except the lecturer's introduction, which
    // falls back to "暂无". The "01" case carries a teacher to show that it is left out.
    const Case cases[] = {
        {{{"activity_type", "00"},
          {"subject", "讲座"},
          {"start_time", "9:00"},
          {"end_time", "11:00"},
          {"location", "报告厅"},
          {"teacher", "周教授"},
          {"teacher_info", "教授"}},
         {"名       称：", "时       间：", "地       点：", "讲       师：", "讲师介绍："},
         {"讲座", "9:00~11:00", "报告厅", "周教授", "教授"}},
        {{{"activity_type", "00"}, {"start_time", "9:00"}},
         {"名       称：", "时       间：", "地       点：", "讲       师：", "讲师介绍："},
         {"", "9:00~", "", "", "暂无"}},
        {{{"activity_type", "01"}, {"subject", "参观"}, {"teacher", "不显示"}},
         {"名       称：", "时       间：", "地       点："},
         {"参观", "~", ""}},
        {{{"activity_type", "02"}, {"subject", "其他"}}, {}, {}},
        {{{"subject", "无类型"}}, {}, {}},
    };
    for (const auto& c : cases) {
        auto detail = platform::make<KibScheduleDetailController>();
        // Setting the activity is enough to build the titles and contents; the controller is never
        // pushed.
        detail->setActivity(makeModel<KibActivity>(c.activity));
        EXPECT_EQ(detail->titles(), c.titles) << c.activity.dump();
        EXPECT_EQ(detail->contents(), c.contents) << c.activity.dump();
        // The table must have a row for each title, and none at all for a kind without titles.
        EXPECT_EQ(detail->scheduleTable()->numberOfRowsInSection(0),
                  static_cast<long>(c.titles.size()));
    }
}

TEST_F(KibScheduleGroupingTest, ALecturesLastRowIsAtLeastAHundredPointsAndLongTextsGrow) {
    auto detail = platform::make<KibScheduleDetailController>();
    detail->setActivity(makeModel<KibActivity>(
        {{"activity_type", "00"}, {"subject", std::string(60, 'a')}, {"teacher_info", "短"}}));
    auto& table = *detail->scheduleTable();
    // Row 1 is the time, just "~" here, so it stays at the basic height of 44. Row 0 holds the
    // 60-letter subject and must grow beyond it.
    EXPECT_EQ(*detail->tableView_heightForRowAtIndexPath(table, {0, 1}), 44);
    EXPECT_GT(*detail->tableView_heightForRowAtIndexPath(table, {0, 0}), 44);
    // The introduction is one character long, so the 100 comes from the row's minimum and not from
    // its text.
    EXPECT_EQ(*detail->tableView_heightForRowAtIndexPath(table, {0, 4}), 100);
    // The last row has its own cell class, while the lecturer's row just above it does not.
    EXPECT_TRUE(
        std::dynamic_pointer_cast<KibScheduleDetailInfoCell>(table.cellForRowAtIndexPath({0, 4})));
    EXPECT_FALSE(
        std::dynamic_pointer_cast<KibScheduleDetailInfoCell>(table.cellForRowAtIndexPath({0, 3})));
    // The list row names a lecture's lecturer, or "-"; other kinds name nobody.
    EXPECT_EQ(KibScheduleCell::teacherText(
                  *makeModel<KibActivity>({{"activity_type", "00"}, {"teacher", "孙工"}})),
              "主讲人:孙工");
    EXPECT_EQ(KibScheduleCell::teacherText(*makeModel<KibActivity>({{"activity_type", "00"}})),
              "主讲人:-");
    EXPECT_EQ(KibScheduleCell::teacherText(
                  *makeModel<KibActivity>({{"activity_type", "01"}, {"teacher", "孙工"}})),
              "");
}

class KibScheduleTest : public training::test::TrainingPageFixture {
  protected:
    // The zone is fixed before a test makes its page, so that the days expected below do not
    // depend on the machine.
    void SetUp() override {
        TrainingPageFixture::SetUp();
        platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600));
    }
    // Makes the page without showing it, so a test can push it by hand and act while the first
    // load is still waiting.
    std::shared_ptr<KibScheduleViewController> make() {
        auto made = KibPageRegistry::shared().pageWithClassName(
            "KibScheduleViewController", {{"course", {{"class_id", "c1001"}}}});
        return std::dynamic_pointer_cast<KibScheduleViewController>(made);
    }
    std::shared_ptr<KibScheduleViewController> open() {
        page = make();
        push(page);
        return page;
    }
    // The view may not exist yet, may be hidden, or may have no parent; it counts as showing when
    // none of these holds.
    bool errorViewShows() const {
        return page->networkErrorView() && !page->networkErrorView()->isHidden() &&
               page->networkErrorView()->superview();
    }

    std::shared_ptr<KibScheduleViewController> page;
};

TEST_F(KibScheduleTest, TheDemoScheduleShowsItsDaysInOrderAndARowOpensItsDetail) {
    open();
    // The arguments are the class id and a null, compared as a whole list so that an extra
    // argument would be noticed.
    EXPECT_EQ(gateway().recorder().callsOf(kActivities).at(0).bodyJson, json({"c1001", nullptr}));
    EXPECT_EQ(top()->navigationItem().title(), "日程");
    // January comes first because the labels are ordered as text. On 16 December a5004 stands
    // before a5003, so the order inside a day does not follow the ids.
    EXPECT_EQ(layout(page->activityArray()),
              "01月02日: a5007 | 12月15日: a5001 a5002 | 12月16日: a5004 a5003 | "
              "12月31日: a5005 a5006");
    EXPECT_TRUE(
        shows("\"01月02日\"\n\"新年第一课：结业论文写作指导\"\n\"主讲人:李老师\"\n"
              "\"09:00-11:00\"\n\"一号楼报告厅\"\n"))
        << screen();
    // An activity without a lecturer names nobody in its row.
    EXPECT_TRUE(shows("\"开班仪式\"\n\"08:30-09:30\"\n")) << screen();

    // The first row is a5007, the lecture on 2 January.
    ASSERT_TRUE(driver.selectRow(page->scheduleTable(), {0, 0}).ok);
    advance();
    auto* detail = dynamic_cast<KibScheduleDetailController*>(top());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->navigationItem().title(), "日程详情");
    // The last content is the lecturer's introduction, and this lecture has none to show.
    EXPECT_EQ(detail->contents().back(), "暂无");
    // Opening the detail clears the selection, so the row is not still marked when the user comes
    // back.
    EXPECT_FALSE(page->scheduleTable()->indexPathForSelectedRow());
    // Coming back loads nothing again.
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_EQ(callsOf(kActivities), 1u);
}

TEST_F(KibScheduleTest, ALostNetworkShowsTheErrorViewAndItsReloadLoadsAgain) {
    // In place before the page opens, so the first load is the one that fails.
    gateway().answers().set(kActivities, demo::ServiceAnswer::httpStatus(500));
    open();
    EXPECT_TRUE(errorViewShows());
    gateway().answers().remove(kActivities);
    ASSERT_TRUE(tap("重新加载"));
    advance();
    // One failed call and one reload; the reload button must not send more than that.
    EXPECT_EQ(callsOf(kActivities), 2u);
    EXPECT_FALSE(errorViewShows());
    // Four days, not activities: the demo's seven activities fall on four dates.
    EXPECT_EQ(page->activityArray().size(), 4u);
}

TEST_F(KibScheduleTest, OtherFailuresShowNothingAndKeepTheList) {
    open();
    ASSERT_EQ(page->activityArray().size(), 4u);
    // Set after opening, so there is a list that the failing reload could wrongly clear.
    gateway().answers().set(kActivities, demo::ServiceAnswer::failure(10004, "服务不存在"));
    page->loadDataAgain();
    advance();
    EXPECT_EQ(page->activityArray().size(), 4u);
    EXPECT_FALSE(errorViewShows());
    EXPECT_FALSE(shows("服务不存在")) << screen();
    // The overlay pointer may be null, which counts as nothing showing.
    const auto* overlay = platform::StatusOverlay::current();
    EXPECT_FALSE(overlay && overlay->isShowing());
}

TEST_F(KibScheduleTest, AnEmptyOrMalformedReplyShowsTheEmptyText) {
    // An empty list, a string and an object: the last two are not lists and are treated like the
    // first.
    for (const json& reply : {json::array(), json("garbage"), json({{"not", "a list"}})}) {
        gateway().answers().set(kActivities, demo::ServiceAnswer::withPayload(reply));
        open();
        // Stops the test when the view is missing, since the next lines use it.
        ASSERT_TRUE(page->emptyView()) << reply.dump();
        EXPECT_FALSE(page->emptyView()->isHidden()) << reply.dump();
        EXPECT_EQ(page->emptyLabel()->text(), "暂时没有日程哦~") << reply.dump();
        // Clears the stack so that the next reply is met by a new page on the bare root.
        nav->popToRootViewControllerAnimated(false);
        advance();
    }
}

TEST_F(KibScheduleTest, LeavingWhileItLoadsCancelsTheRequestAndComingBackAsksNoMore) {
    gateway().gate().hold(kActivities, json::array());
    page = make();
    nav->pushViewController(page, false);
    // Waits until the request is held at the gate, so that leaving really interrupts a load.
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    nav->popViewControllerAnimated(false);
    // The page keeps its request after being popped, and this pointer is compared again once the
    // page is back.
    const auto request = page->getActivityListRequest();
    // The page must be fully off the stack before it is pushed again, or the second push would not
    // be a real return.
    ASSERT_TRUE(runUntil([&] { return request->isCancelled() && !page->parentViewController(); }));
    // Back on screen it asks for nothing: the cancelled request is still the last one.
    nav->pushViewController(page, false);
    ASSERT_TRUE(runUntil([&] { return nav->topViewController() == page.get(); }));
    // The same object means that no new load was started, even though the first one never
    // delivered anything.
    EXPECT_EQ(page->getActivityListRequest(), request);
    // The answer the demo then gives reaches nobody.
    gateway().gate().release(kActivities);
    advance();
    EXPECT_TRUE(page->activityArray().empty());
    // An empty reply that had been handled would have shown this view, so its absence tells a
    // cancelled load from an empty schedule.
    EXPECT_FALSE(page->emptyView());
    EXPECT_FALSE(errorViewShows());
}

}  // namespace
