// The class homework: the status read from its text with its list text, colour and page, the
// period in device time, and the pages against the demo: the first load once on screen, paging
// and the pull-down that replaces the list, every failure on the network-error view, the
// reviewed page, and the description shown with its scripts off.
#include <gtest/gtest.h>

#include "app/gateway/model/KibJsonObject.h"
#include "app/training/homework/KibHomeworkMarkedController.h"
#include "app/training/homework/WyxHomeworkDetailViewController.h"
#include "app/training/homework/WyxHomeworkListCell.h"
#include "app/training/homework/WyxHomeworkViewController.h"
#include "app/training/model/Homework.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/TimeZone.h"
#include "platform/net/HTTPOperation.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebView.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;

namespace {

constexpr const char* kJobs = "kib.job.list";
// 2025-12-15 08:00 and 23:30 in Beijing.
constexpr long long kMorning = 1765756800000;
// In UTC this is 15:30 of the same day, so a zone nine hours ahead has already reached 00:30 on
// the 16th; the period test depends on that.
constexpr long long kNight = 1765812600000;

// The title doubles as the id and, inside a paragraph, as the description, so one text tells which
// homework is meant. The status goes in as given, whatever its JSON type, and there is no score or
// remark unless a test adds one.
json homework(const std::string& title, json status) {
    return {{"jobId", title},      {"jobTitle", title}, {"jobDesc", "<p>" + title + "</p>"},
            {"begDate", kMorning}, {"endDate", kNight}, {"status", std::move(status)}};
}

class WyxHomeworkTest : public training::test::TrainingPageFixture {
  protected:
    void SetUp() override {
        TrainingPageFixture::SetUp();
        // periodText follows the device zone and the period test changes it, so each test starts
        // again from UTC+8 once the base has set itself up.
        platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600));
    }
    std::shared_ptr<WyxHomeworkViewController> make() {
        // The class id given here is the first value of the request body that the paging test
        // expects. A page of another type would make the cast null.
        return std::dynamic_pointer_cast<WyxHomeworkViewController>(
            KibPageRegistry::shared().pageWithClassName("WyxHomeworkViewController",
                                                        {{"course", {{"class_id", "c1001"}}}}));
    }
    // The new page takes the place of the last one in the fixture, so errorViewShows and
    // footerState speak of the page opened last. A special answer must be set before this call, as
    // the first load starts once the page is on screen.
    std::shared_ptr<WyxHomeworkViewController> open() {
        page = make();
        push(page);
        advance();
        return page;
    }
    // The body is an array of class id, user and paging object, so the paging is at index 2. Calls
    // count from 0, and asking for one that was not made throws through at() and fails the test.
    json sentPage(std::size_t call) {
        return gateway().recorder().callsOf(kJobs).at(call).bodyJson.at(2);
    }
    bool errorViewShows() const {
        return page->networkErrorView() && !page->networkErrorView()->isHidden() &&
               page->networkErrorView()->superview();
    }
    platform::RefreshState footerState() const { return page->tableView()->mj_footer()->state(); }

    std::shared_ptr<WyxHomeworkViewController> page;
};

TEST_F(WyxHomeworkTest, TheStatusComesFromItsTextAndGivesTheRowsTextColourAndPage) {
    struct Case {
        json status;
        const char* text;
        double red, green, blue;
        const char* page;
    };
    // The text "3" leads to the reviewed page, while the number 3 gets the text, colour and page
    // of "0". "1" and "2" give the same result throughout.
    const Case cases[] = {
        {"0", "未提交", 1.0, 0.463, 0.149, "detail"},
        {"1", "已提交", 0.012, 0.663, 0.957, "detail"},
        {"2", "已提交", 0.012, 0.663, 0.957, "detail"},
        {"3", "已点评", 0.329, 0.710, 0.604, "marked"},
        // Only texts are read: a number, an unknown text or none leave "not submitted".
        {3, "未提交", 1.0, 0.463, 0.149, "detail"},
        {"4", "未提交", 1.0, 0.463, 0.149, "detail"},
        {nullptr, "未提交", 1.0, 0.463, 0.149, "detail"},
    };
    json items = json::array();
    // Dumping the status keeps its quotes, so the text "3" and the number 3 get different titles.
    // The analytics check below expects this same text as the event's label.
    for (const auto& c : cases) items.push_back(homework(c.status.dump(), c.status));
    gateway().answers().set(kJobs, demo::ServiceAnswer::withPayload({{"items", items}}));
    open();
    ASSERT_EQ(page->homeworks().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const long row = static_cast<long>(i);
        auto cell = std::dynamic_pointer_cast<WyxHomeworkListCell>(
            page->tableView()->cellForRowAtIndexPath({0, row}));
        // With seven rows some may lie outside the visible part and have no cell yet; scrolling
        // there and settling gets one made before the second lookup.
        if (!cell) {
            page->tableView()->scrollToRowAtIndexPath(
                {0, row}, platform::TableViewScrollPosition::None, false);
            advance();
            cell = std::dynamic_pointer_cast<WyxHomeworkListCell>(
                page->tableView()->cellForRowAtIndexPath({0, row}));
        }
        ASSERT_TRUE(cell) << c.status.dump();
        EXPECT_EQ(cell->statusLabel()->text(), std::string("状态：") + c.text) << c.status.dump();
        const auto colour = cell->statusStrip()->backgroundColor().value_or(platform::Color{});
        EXPECT_NEAR(colour.red, c.red, 1e-9) << c.status.dump();
        EXPECT_NEAR(colour.green, c.green, 1e-9) << c.status.dump();
        EXPECT_NEAR(colour.blue, c.blue, 1e-9) << c.status.dump();
        ASSERT_TRUE(driver.selectRow(page->tableView(), {0, row}).ok) << c.status.dump();
        advance();
        const bool marked = dynamic_cast<KibHomeworkMarkedController*>(top()) != nullptr;
        const bool detail = dynamic_cast<WyxHomeworkDetailViewController*>(top()) != nullptr;
        EXPECT_EQ(marked, std::string(c.page) == "marked") << c.status.dump();
        EXPECT_EQ(detail, std::string(c.page) == "detail") << c.status.dump();
        EXPECT_EQ(top()->navigationItem().title(), "培训班作业");
        // The events pile up over the loop: after the row with index 3 there must be four, so one
        // selection sends one event.
        const auto events = platform::AnalyticsClient::shared().eventsNamed("iOS_Homework");
        ASSERT_EQ(events.size(), i + 1);
        EXPECT_EQ(events.back().label, c.status.dump());
        ASSERT_TRUE(driver.back().ok);
        advance();
    }
}

TEST_F(WyxHomeworkTest, ThePeriodIsBothDaysInDeviceTimeAndTheScoreShowsOnlyWhenReviewed) {
    auto same = makeModel<Homework>(homework("x", "3"));
    EXPECT_EQ(WyxHomeworkListCell::periodText(*same), "2025-12-15至2025-12-15");
    platform::TimeZone::setDevice(platform::TimeZone::gmt());
    EXPECT_EQ(WyxHomeworkListCell::periodText(*same), "2025-12-15至2025-12-15");
    platform::TimeZone::setDevice(platform::TimeZone::fixed(9 * 3600));
    // 23:30 in Beijing is the next day in Tokyo; the milliseconds are dropped, not rounded.
    EXPECT_EQ(WyxHomeworkListCell::periodText(*same), "2025-12-15至2025-12-16");
    // This is 23:59:59.999 in Beijing, one millisecond short of midnight: rounding to the nearest
    // second would give the 16th. A null end leaves the joining word with nothing after it.
    auto ms = makeModel<Homework>({{"begDate", 1765814399999}, {"endDate", nullptr}});
    platform::TimeZone::setDevice(platform::TimeZone::fixed(8 * 3600));
    EXPECT_EQ(WyxHomeworkListCell::periodText(*ms), "2025-12-15至");

    // One cell takes three homeworks in turn, as a reused table cell does, so setHomework must
    // overwrite whatever the last one left.
    auto cell = std::make_shared<WyxHomeworkListCell>();
    cell->setHomework(same);
    EXPECT_EQ(cell->scoreLabel()->text(), "");
    EXPECT_FALSE(cell->scoreCaption()->isHidden());
    auto scored = makeModel<Homework>({{"status", "3"}, {"score", 92}});
    cell->setHomework(scored);
    EXPECT_EQ(cell->scoreLabel()->text(), "92");
    // The score is there but the status is "submitted", so the 92 of the homework before must go,
    // and the caption with it.
    auto submitted = makeModel<Homework>({{"status", "1"}, {"score", 92}});
    cell->setHomework(submitted);
    EXPECT_EQ(cell->scoreLabel()->text(), "");
    EXPECT_TRUE(cell->scoreCaption()->isHidden());
}

TEST_F(WyxHomeworkTest, TheListLoadsOnceOnScreenPagesOnAndAPullDownReplacesIt) {
    page = make();
    advance();
    EXPECT_EQ(callsOf(kJobs), 0u);  // the class alone loads nothing
    push(page);
    advance();
    ASSERT_EQ(callsOf(kJobs), 1u);
    // The inner braces become an object because each entry is a pair headed by a text; the outer
    // list, headed by a plain text, becomes an array.
    EXPECT_EQ(
        gateway().recorder().callsOf(kJobs).at(0).bodyJson,
        json({"c1001", kUser, {{"page_size", 20}, {"current_page", 1}, {"total_size", nullptr}}}));
    // The demo has 23 homeworks for this class: the full page of 20 leaves the footer ready for
    // more, and the remaining 3 close it.
    ASSERT_EQ(page->homeworks().size(), 20u);
    EXPECT_NE(footerState(), platform::RefreshState::NoMoreData);

    ASSERT_TRUE(driver.scrollPastEnd(page->tableView()).ok);
    advance();
    ASSERT_EQ(callsOf(kJobs), 2u);
    EXPECT_EQ(sentPage(1).at("current_page"), 2);
    EXPECT_EQ(page->homeworks().size(), 23u);
    EXPECT_EQ(footerState(), platform::RefreshState::NoMoreData);

    page->tableView()->setContentOffset({0, 0});
    ASSERT_TRUE(driver.pullToRefresh(page->tableView()).ok);
    advance();
    ASSERT_EQ(callsOf(kJobs), 3u);
    EXPECT_EQ(sentPage(2).at("current_page"), 1);
    // 20 and not 43: the reply for page 1 replaces the 23 rows instead of joining them, and the
    // closed footer opens again.
    EXPECT_EQ(page->homeworks().size(), 20u);
    EXPECT_NE(footerState(), platform::RefreshState::NoMoreData);
    EXPECT_FALSE(page->tableView()->mj_header()->isRefreshing());
}

TEST_F(WyxHomeworkTest, AnyFailureShowsTheNetworkErrorViewAndItsReloadAsksAgain) {
    for (const auto& failure : {demo::ServiceAnswer::httpStatus(500),
                                demo::ServiceAnswer::failure(10004, "服务不存在")}) {
        gateway().answers().set(kJobs, failure);
        open();
        EXPECT_TRUE(errorViewShows());
        // Without the set answer the demo replies with its own list again, so the reload finds the
        // usual first page of 20.
        gateway().answers().remove(kJobs);
        ASSERT_TRUE(tap("重新加载"));
        advance();
        EXPECT_FALSE(errorViewShows());
        EXPECT_EQ(page->homeworks().size(), 20u);
        nav->popToRootViewControllerAnimated(false);
        advance();
    }
    // An empty or malformed reply shows the empty text.
    for (const json& reply : {json({{"items", json::array()}}), json("garbage"),
                              json({{"items", "x"}, {"page", "y"}})}) {
        gateway().answers().set(kJobs, demo::ServiceAnswer::withPayload(reply));
        open();
        ASSERT_TRUE(page->emptyView()) << reply.dump();
        EXPECT_FALSE(page->emptyView()->isHidden()) << reply.dump();
        nav->popToRootViewControllerAnimated(false);
        advance();
    }
}

TEST_F(WyxHomeworkTest, TheReviewedPageLeadsToTheDescriptionWhichRunsNoScripts) {
    auto reviewed = homework("领导力案例分析", "3");
    reviewed["remark"] = "分析透彻";
    // The script would write into the same paragraph, so if it ran, the first text would vanish
    // and the second appear; the last two checks catch it from both sides.
    reviewed["jobDesc"] =
        "<p id='d'>选取一个案例</p><script>document.getElementById('d').textContent='脚本已运行'"
        "</script>";
    gateway().answers().set(kJobs,
                            demo::ServiceAnswer::withPayload({{"items", json::array({reviewed})}}));
    open();
    ASSERT_TRUE(driver.selectRow(page->tableView(), {0, 0}).ok);
    advance();
    auto* marked = dynamic_cast<KibHomeworkMarkedController*>(top());
    ASSERT_TRUE(marked);
    EXPECT_EQ(marked->scoreLabel()->text(), "");  // no score given
    EXPECT_EQ(marked->remarkLabel()->text(), "分析透彻");
    ASSERT_TRUE(tap("查看作业详情"));
    advance();
    auto* detail = dynamic_cast<WyxHomeworkDetailViewController*>(top());
    ASSERT_TRUE(detail);
    EXPECT_FALSE(detail->webView()->scriptsEnabled());
    EXPECT_FALSE(detail->webView()->scrollView()->bounces());
    EXPECT_EQ(detail->periodLabel()->text(), "2025-12-15至2025-12-15");
    EXPECT_TRUE(shows("选取一个案例")) << screen();
    EXPECT_FALSE(shows("脚本已运行")) << screen();
}

TEST_F(WyxHomeworkTest, OnceOffTheScreenTheRequestUnderWayIsCancelled) {
    // While the call is held, no reply can come before the page is gone. The wait for one held
    // call makes sure the request has really gone out before the pop.
    gateway().gate().hold(kJobs, json::array());
    page = make();
    nav->pushViewController(page, false);
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    nav->popViewControllerAnimated(false);
    // The fixture still owns the page, so the cancelling comes from leaving the stack, not from
    // the page being destroyed.
    const auto request = page->homeworkRequest();
    ASSERT_TRUE(runUntil([&] { return request->isCancelled() && !page->parentViewController(); }));
    // Released only after the cancel: the late reply must neither fill the list nor count as an
    // empty one, which would put up the empty view.
    gateway().gate().release(kJobs);
    advance();
    EXPECT_TRUE(page->homeworks().empty());
    EXPECT_FALSE(page->emptyView());
}

}  // namespace
