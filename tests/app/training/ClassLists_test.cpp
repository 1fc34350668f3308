// The class lists against the demo: the badge by year, the search in lower case, a class under
// review from the full list and from the results, and the online list's two requests in either
// order of their answers.
#include <gtest/gtest.h>

#include "app/training/lists/WyxClassListBadge.h"
#include "app/training/lists/WyxClassListCell.h"
#include "app/training/lists/WyxClassListMoreController.h"
#include "app/training/lists/WyxOnlineClassListCell.h"
#include "app/training/lists/WyxOnlineClassListController.h"
#include "app/training/main/WyxClassMainViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/WyxRevClass.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TableView.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;

namespace {

// The full list uses the first service. The online list sends the second one twice, for going and
// for past classes, and the two calls differ only in their boolean argument.
constexpr const char* kList = "kib.class.list";
constexpr const char* kOnline = "training.query";

TEST(WyxClassListBadgeTest, TheBadgeReadsItsPartsAndItsColourFromTheStartDate) {
    struct Row {
        const char* date;
        const char* year;
        const char* month;
        double red;
    };
    // Red stands for the whole colour here: 0.29 for the given year and later, 0.361 for the year
    // before it, 0.643 for anything older. Text that is no number, such as "abcd", also ends up
    // with the oldest.
    const Row rows[] = {
        {"2017-08-24", "2017", "08月", 0.643},  // three years before 2020
        {"2019-01-02", "2019", "01月", 0.361},  // last year
        {"2020-12-31", "2020", "12月", 0.29},   // this year
        {"2031-05-01", "2031", "05月", 0.29},   // later
        {"2020-1", "2020", "", 0.29},           // too short for the month
        {"20", "", "", 0.643},                  // too short for either: read as year 0
        {"", "", "", 0.643},
        {"abcd-ef-gh", "abcd", "ef月", 0.643},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(WyxClassListBadge::yearOf(row.date), row.year) << row.date;
        EXPECT_EQ(WyxClassListBadge::monthOf(row.date), row.month) << row.date;
        // The current year is passed in as 2020, so the expected colours do not change with the
        // calendar.
        const auto colour =
            WyxClassListBadge::colorOfYear(WyxClassListBadge::yearOf(row.date), 2020);
        EXPECT_NEAR(colour.red, row.red, 1e-9) << row.date;
    }
}

class ClassListsTest : public training::test::TrainingPageFixture {
  protected:
    // Returns with the list already loaded, so a test can read the rows at once.
    std::shared_ptr<WyxClassListMoreController> openAll() {
        auto page = platform::make<WyxClassListMoreController>();
        push(page);
        return page;
    }
    // Pushes without waiting for the answers. The caller decides whether to let both arrive or to
    // stop while one is still held.
    std::shared_ptr<WyxOnlineClassListController> openOnline() {
        auto page = platform::make<WyxOnlineClassListController>();
        nav->pushViewController(page, false);
        return page;
    }
    // Ids are read as text whatever their JSON type, and a missing one becomes an empty string, so
    // the list keeps its length and order.
    static std::vector<std::string> ids(const std::vector<std::shared_ptr<WyxRevClass>>& list) {
        std::vector<std::string> out;
        for (const auto& k : list) out.push_back(platform::Json::text(k->class_id()).value_or(""));
        return out;
    }
};

TEST_F(ClassListsTest, TheFullListShowsEveryClassAndTheSearchNarrowsItInLowerCase) {
    auto page = openAll();
    // The whole body is compared, including the total_size that is sent as an explicit null.
    EXPECT_EQ(
        gateway().recorder().callsOf(kList).back().bodyJson,
        json({kUser, "1", "", {{"page_size", 0}, {"current_page", 0}, {"total_size", nullptr}}}));
    EXPECT_EQ(page->navigationItem().title(), "我的面授培训班");
    ASSERT_EQ(page->courseArray().size(), 5u);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 5);
    EXPECT_TRUE(shows("\"主办单位:集团公司党校\"")) << screen();
    EXPECT_TRUE(shows("\"2026-12-14至2026-12-21 共7天\""));
    EXPECT_TRUE(shows("\"集团党校三号教学楼201\""));
    // Row 2 is the third class, whose start date gives the badge its year and month.
    auto cell = std::dynamic_pointer_cast<WyxClassListCell>(
        page->tableView()->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->yaerLabel()->text(), "2025");
    EXPECT_EQ(cell->monthLabel()->text(), "09月");
    // Each row as tall as its texts: more than the bare margins.
    EXPECT_GT(page->tableView()->rectForRowAtIndexPath({0, 0}).height(), 60);

    ASSERT_TRUE(tap("请输入关键字"));
    // The name is written with a capital P, so it is found only if both sides are compared in
    // lower case.
    ASSERT_TRUE(driver.type("python").ok);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(shows("\"Python数据分析研修班\"")) << screen();
    EXPECT_FALSE(shows("\"新任干部培训班\""));
    // Six deletions for the six letters typed; an empty search brings back all five classes.
    ASSERT_TRUE(driver.deleteBackward(6).ok);
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 5);

    ASSERT_TRUE(tap("Python数据分析研修班"));
    advance();
    auto* home = dynamic_cast<WyxClassMainViewController*>(top());
    ASSERT_TRUE(home);
    // The tapped row was the only one left by the search. Its index must be resolved in the
    // results, as the same index in the full list is another class.
    EXPECT_EQ(home->mainClass()->class_id(), "c1003");
    // The search stays on its page.
    EXPECT_FALSE(shows("<placeholder: 请输入关键字>"));
}

TEST_F(ClassListsTest, AClassUnderReviewOpensItsDetailsWithoutTheSubmitButtonFromBothLists) {
    auto page = openAll();
    // The plain list comes first, because the search text typed in the second round stays in the
    // field.
    for (const bool searching : {false, true}) {
        if (searching) {
            ASSERT_TRUE(tap("请输入关键字"));
            ASSERT_TRUE(driver.type("基层").ok);
            ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
        }
        ASSERT_TRUE(tap("基层班组长能力提升班"));
        advance();
        EXPECT_EQ(madeAs(top()), "SignupDetailViewController") << searching;
        // The class has already been applied for, so the page is told not to offer the sign-up
        // button.
        EXPECT_EQ(argumentsOf(top()), json({{"classId", "c1004"}, {"showSignupButton", false}}));
        nav->popViewControllerAnimated(false);
        advance();
    }
}

TEST_F(ClassListsTest, AFailedOrMalformedReplyGivesTheErrorViewOrAnEmptyList) {
    // A body that cannot be parsed counts as a failed request, unlike the next reply, which is
    // valid JSON with a text where the list should be and reads as an empty list.
    gateway().answers().set(kList, demo::ServiceAnswer::raw("{not json"));
    auto page = openAll();
    ASSERT_TRUE(page->networkErrorView());
    EXPECT_FALSE(page->networkErrorView()->isHidden());
    gateway().answers().set(kList, demo::ServiceAnswer::withPayload({{"items", "x"}}));
    page->loadDataAgain();
    advance();
    EXPECT_TRUE(page->courseArray().empty());
    // The view made by the first failure is kept and hidden, so the pointer is still valid here.
    EXPECT_TRUE(page->networkErrorView()->isHidden());
}

TEST_F(ClassListsTest, TheOnlineListSendsTheGoingRequestThenTheHistoryAndOpensByProgress) {
    auto page = openOnline();
    advance();
    const auto calls = gateway().recorder().callsOf(kOnline);
    ASSERT_EQ(calls.size(), 2u);
    const json sentPage = {{"page_size", 10000}, {"current_page", 0}, {"total_size", nullptr}};
    // The two requests may be recorded in either order, so both arrangements are accepted, but
    // each must occur exactly once.
    json sent = json::array({calls[0].bodyJson, calls[1].bodyJson});
    EXPECT_TRUE(sent == json({{kUser, false, sentPage}, {kUser, true, sentPage}}) ||
                sent == json({{kUser, true, sentPage}, {kUser, false, sentPage}}))
        << sent.dump();
    // Going classes come before past ones whichever answer arrives first.
    EXPECT_EQ(ids(page->onlineClasses()),
              (std::vector<std::string>{"o2001", "o2003", "o2002", "o2005"}));
    EXPECT_TRUE(page->onlineClasses()[0]->isGoing());
    EXPECT_FALSE(page->onlineClasses()[3]->isGoing());
    EXPECT_TRUE(shows("\"2026-12-01至2026-12-31 共 30 天\"")) << screen();

    struct Case {
        const char* name;
        const char* opens;
    };
    const Case cases[] = {{"职业健康安全在线培训", "WyxClassDetailHomeController"},
                          {"2025年度党风廉政建设在线学习", "WyxClassDetailTabBarController"},
                          {"数字化转型在线研修班", "WyxClassDetailTabBarController"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(tap(c.name)) << c.name;
        advance();
        auto shown = presented();
        ASSERT_TRUE(shown) << c.name;
        // Some pages are presented inside a navigation container and others directly; in the first
        // case the page of interest is the container's root.
        auto* container = dynamic_cast<WyxOnlineRevNavigationController*>(shown.get());
        auto* opened = container ? container->viewControllers().front().get() : shown.get();
        EXPECT_EQ(madeAs(opened), c.opens) << c.name;
        if (container) EXPECT_EQ(argumentsOf(opened)["showSignupBtn"], true);
        // The presented page is closed before the next name is tapped, since it covers the list.
        nav->dismissViewControllerAnimated(false, nullptr);
        advance();
    }
}

TEST_F(ClassListsTest, TheHistoryFailingAfterTheGoingClassesCoversThemWithTheErrorView) {
    // The pattern goes by position: null accepts any first argument and true picks the request for
    // past classes. The going request passes and is answered.
    gateway().gate().hold(kOnline, json::array({nullptr, true}));
    auto page = openOnline();
    ASSERT_TRUE(runUntil([&] { return page->goingReqSuc(); }));
    EXPECT_EQ(ids(page->onlineClasses()), (std::vector<std::string>{"o2001", "o2003"}));
    // Set while the history call is still waiting. The answer is chosen on release, so only that
    // call gets the failure.
    gateway().answers().set(kOnline, demo::ServiceAnswer::failure(500, "忙"));
    gateway().gate().release(kOnline);
    advance();
    EXPECT_FALSE(page->historyReqSuc());
    ASSERT_TRUE(page->networkErrorView());
    EXPECT_FALSE(page->networkErrorView()->isHidden());
    // The error view covers the loaded classes without discarding them.
    EXPECT_EQ(page->onlineClasses().size(), 2u);
    // The error view's reload runs both requests again.
    gateway().answers().remove(kOnline);
    page->loadDataAgain();
    advance();
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    EXPECT_EQ(page->onlineClasses().size(), 4u);
}

TEST_F(ClassListsTest, TheHistoryFailingFirstIsCoveredOverByTheLaterGoingClasses) {
    // The reverse of the case above: false holds the going request, and the history request meets
    // the failure straight away.
    gateway().gate().hold(kOnline, json::array({nullptr, false}));
    gateway().answers().set(kOnline, demo::ServiceAnswer::failure(500, "忙"));
    auto page = openOnline();
    ASSERT_TRUE(runUntil([&] { return page->networkErrorView() != nullptr; }));
    EXPECT_FALSE(page->networkErrorView()->isHidden());
    // The failure has to be removed before the release, or the held going request would receive it
    // as well.
    gateway().answers().remove(kOnline);
    gateway().gate().release(kOnline);
    advance();
    // Whichever answer comes last decides about the error view: a success hides it even though the
    // history is still missing.
    EXPECT_TRUE(page->networkErrorView()->isHidden());
    EXPECT_EQ(ids(page->onlineClasses()), (std::vector<std::string>{"o2001", "o2003"}));
}

TEST_F(ClassListsTest, NoOnlineClassesShowTheEmptyTextAndAnEnrolmentClosesThePresentedPage) {
    // A null content is a successful reply with no classes, so it leads to the empty text and not
    // to the error view.
    gateway().answers().set(kOnline, demo::ServiceAnswer::withPayload({{"content", nullptr}}));
    auto page = openOnline();
    advance();
    EXPECT_TRUE(shows("没有线上培训班")) << screen();
    gateway().answers().remove(kOnline);
    page->loadDataAgain();
    advance();
    ASSERT_TRUE(tap("网络安全意识提升在线课程"));
    advance();
    ASSERT_TRUE(presented());
    // Counted after the earlier loads, so the difference below belongs to the notification alone.
    const auto before = callsOf(kOnline);
    platform::NotificationCenter::defaultCenter().post("kOnlineClassSubmitSuccess");
    advance();
    EXPECT_FALSE(presented());
    EXPECT_EQ(top(), page.get());
    // One reload is two calls, the going classes and the history.
    EXPECT_EQ(callsOf(kOnline), before + 2);
}

TEST_F(ClassListsTest, AnEmptyOnlineReplyAfterAFullOneEmptiesTheTable) {
    auto page = openOnline();
    advance();
    // Makes sure there were rows to begin with; otherwise the zero below would not show that the
    // table was cleared.
    ASSERT_GT(page->tableView()->numberOfRowsInSection(0), 0);
    gateway().answers().set(kOnline, demo::ServiceAnswer::withPayload({{"content", nullptr}}));
    page->loadDataAgain();
    advance();
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(shows("没有线上培训班")) << screen();
    EXPECT_FALSE(shows("网络安全意识提升在线课程")) << screen();
}

TEST_F(ClassListsTest, AReloadOfTheOnlineListCancelsTheOneUnderWay) {
    gateway().gate().hold(kOnline, json::array());
    auto page = openOnline();
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 2; }));
    // Kept by the test, because the reload gives the page a new request and the old one could no
    // longer be reached through it.
    const auto first = page->goingReq();
    page->loadDataAgain();
    // Read without advancing first: the old request has to be cancelled within loadDataAgain()
    // itself, before any held answer can arrive.
    EXPECT_TRUE(first->isCancelled());
    gateway().gate().release(kOnline);
    advance();
    // The rows come from the second pair of requests, as the first was cancelled before the
    // release.
    EXPECT_GT(page->tableView()->numberOfRowsInSection(0), 0);
}

}  // namespace
