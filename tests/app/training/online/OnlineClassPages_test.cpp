// The online class as a trainee meets it on the in-process demo: the tab bar with its details
// and certificate tabs, the tasks' pages and the exam hand-off, praise, marking and enrolling
// again.
#include <gtest/gtest.h>

#include "app/framework/router/ZoneRoutedPages.h"
#include "app/training/model/WyxRevClassDetail.h"
#include "app/training/online/WyxClassDetailCertificateController.h"
#include "app/training/online/WyxClassDetailHomeController.h"
#include "app/training/online/WyxClassDetailMarkView.h"
#include "app/training/online/WyxClassDetailTabBarController.h"
#include "app/training/online/WyxClassDetailTopView.h"
#include "app/training/online/WyxOLHomeworkViewController.h"
#include "app/training/online/WyxOnlineRevNavigationController.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StarRatingView.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

using json = nlohmann::json;

// The same names are used to count calls, plant answers and hold requests. A name that differs
// from the one the pages call still compiles and simply counts 0, which would let the checks for
// no call pass without proving anything.
constexpr const char* kDetail = "training.queryinfobystudent";
constexpr const char* kCertificate = "training.certificatefind";
constexpr const char* kPraise = "training.praise.addtopraise";
constexpr const char* kWithdraw = "training.praise.canclepraise";
constexpr const char* kScore = "training.score";

// Adds the steps these tests share to the training fixture: building a class argument, opening the
// tab bar, reading the last request and choosing a task by name. The pages run against the demo
// gateway, so a test plants an answer or a hold before the action that sends the request.
class OnlineClassPagesTest : public training::test::TrainingPageFixture {
  protected:
    // A null period leaves period_id out of the object altogether instead of sending it as null or
    // as an empty text.
    static json onlineClass(const std::string& id, const char* period = "p1") {
        json klass = {{"class_id", id}, {"class_name", "在线班" + id}};
        if (period) klass["period_id"] = period;
        return klass;
    }
    std::shared_ptr<WyxClassDetailTabBarController> openTabs(const std::string& id,
                                                             const char* period = "p1") {
        // The page is built by its routed class name with JSON arguments. If the router returned
        // another type, the cast would give null.
        auto page = ZoneRoutedPages::page(WyxClassDetailTabBarController::kClassName,
                                          {{"onlineClass", onlineClass(id, period)}});
        auto tabs = std::dynamic_pointer_cast<WyxClassDetailTabBarController>(page);
        root->presentViewController(page, false, nullptr);
        // Lets the presentation and the first requests finish, so callers can look at loaded
        // content straight away.
        advance();
        return tabs;
    }
    // Gives JSON null when the service was not called, so a comparison with an expected body fails
    // cleanly instead of reading the end of an empty list.
    json lastBody(const std::string& service) {
        const auto calls = gateway().recorder().callsOf(service);
        return calls.empty() ? json() : calls.back().bodyJson;
    }
    // A task's row, wherever the list has scrolled to.
    ::testing::AssertionResult selectTask(const WyxClassDetailTabBarController& tabs,
                                          const std::string& name) {
        const auto& detail = tabs.vc0()->classDetail();
        // Both the detail and its optional task list may be absent when nothing has loaded, so
        // they are tested before being dereferenced.
        if (!detail || !detail->tasks()) return ::testing::AssertionFailure() << "no tasks";
        const auto& tasks = *detail->tasks();
        for (std::size_t row = 0; row < tasks.size(); ++row) {
            if (platform::Json::text(tasks[row]->name()) != name) continue;
            // The index in the sorted task list is used directly as the row in section 0, which
            // relies on the table showing one row per task in that order. With duplicate names the
            // first match is taken.
            const platform::IndexPath path{0, static_cast<long>(row)};
            // As a person scrolls it into view first.
            tabs.vc0()->tableView()->scrollToRowAtIndexPath(
                path, platform::TableViewScrollPosition::Top, false);
            const auto result = driver.selectRow(tabs.vc0()->tableView(), path);
            if (result.ok) return ::testing::AssertionSuccess();
            return ::testing::AssertionFailure() << result.message;
        }
        return ::testing::AssertionFailure() << "no task " << name;
    }
    // A missing button and a button without a title both read as an empty text.
    std::string praiseTitle(const WyxClassDetailHomeController& page) {
        return page.barPraiseBtn() ? page.barPraiseBtn()
                                         ->titleForState(platform::control_state::Normal)
                                         .value_or("")
                                   : "";
    }
};

TEST_F(OnlineClassPagesTest, TheDetailsShowTheHeaderAndTasksAndReloadOnEveryAppearance) {
    auto tabs = openTabs("o2001", nullptr);
    ASSERT_TRUE(tabs);
    EXPECT_EQ(presented(), tabs);
    EXPECT_TRUE(shows("数字化转型在线研修班")) << screen();
    EXPECT_TRUE(shows("已完成：35%"));
    EXPECT_TRUE(shows("数字化转型概论"));
    EXPECT_TRUE(shows("45分钟"));
    // The table keeps far more rows than the checks above name, so the count also covers tasks
    // below the visible part.
    EXPECT_EQ(tabs->vc0()->tableView()->numberOfRowsInSection(0), 12);
    // A class without a period still loads, with the empty period id and the update flag.
    EXPECT_EQ(lastBody(kDetail), (json{"o2001", "", kUser, true}));
    // Later counts are compared with this number, so the test does not depend on how many detail
    // requests the opening itself made.
    const auto details = callsOf(kDetail);

    // The certificate tab asks on each appearance, the details tab too on coming back.
    ASSERT_TRUE(driver.selectTab(1).ok);
    advance();
    EXPECT_EQ(callsOf(kCertificate), 1u);
    EXPECT_TRUE(shows("完成全部任务并通过测验后发放证书")) << screen();
    ASSERT_TRUE(driver.selectTab(0).ok);
    advance();
    // Exactly one more request on returning shows that the reload happens once per appearance, not
    // once per tab touched.
    EXPECT_EQ(callsOf(kDetail), details + 1);
    ASSERT_TRUE(driver.selectTab(1).ok);
    advance();
    EXPECT_EQ(callsOf(kCertificate), 2u);

    // The discussion tab is the registry's page, given the class.
    ASSERT_TRUE(tabs->vc2());
    EXPECT_EQ(madeAs(tabs->vc2().get()), WyxClassDetailTabBarController::kDiscussion);
    EXPECT_EQ(argumentsOf(tabs->vc2().get())["onlineClass"]["class_id"], "o2001");
}

TEST_F(OnlineClassPagesTest, HeaderRowsHideTheirRightPartBeforeAnotherHeaderOrAtTheEnd) {
    // The answer has to be planted before the tabs open, because the page asks for its details as
    // it appears.
    gateway().answers().set(kDetail,
                            demo::ServiceAnswer::withPayload(
                                {{"id", "o9"},
                                 {"name", "班"},
                                 {"progress", 0},
                                 {"praiseNum", 0},
                                 {"tasks",
                                  {{{"id", "a"}, {"name", "甲"}, {"type", 1}, {"ordNum", 1}},
                                   {{"id", "b"}, {"name", "乙"}, {"type", 1}, {"ordNum", 2}},
                                   {{"id", "c"}, {"name", "课"}, {"type", 2}, {"ordNum", 3}},
                                   {{"id", "d"}, {"name", "丙"}, {"type", 1}, {"ordNum", 4}},
                                   {{"id", "e"}, {"name", "怪"}, {"type", 5}, {"ordNum", 5}}}}}));
    auto tabs = openTabs("o9");
    auto& page = *tabs->vc0();
    // The result depends on the row that follows. Row 0 is followed by another type 1 header, row
    // 2 by the header in row 3, and row 4 by nothing, so all three are empty. Rows 1 and 3 are
    // followed by types 2 and 5, which are not headers.
    EXPECT_TRUE(page.isEmptyState(0));
    EXPECT_FALSE(page.isEmptyState(1));
    EXPECT_TRUE(page.isEmptyState(2));
    EXPECT_FALSE(page.isEmptyState(3));
    EXPECT_TRUE(page.isEmptyState(4));
    // An empty state hides part of a row and does not remove it; all five tasks keep their rows.
    EXPECT_EQ(page.tableView()->numberOfRowsInSection(0), 5);
}

TEST_F(OnlineClassPagesTest, TasksLeadToTheirPagesAndExamsToTheExamApp) {
    platform::Settings::shared().set("cipher.textKey", "kelvo-exam");
    auto tabs = openTabs("o2001");
    // The tasks push onto the navigation controller of the first tab. This raw pointer stays valid
    // because the tab bar, held by tabs, owns the controller for the whole test.
    auto* details = dynamic_cast<platform::NavigationController*>(tabs->viewControllers()[0].get());
    ASSERT_TRUE(details);

    ASSERT_TRUE(selectTask(*tabs, "阶段作业")) << screen();
    advance(0.3);
    // The homework page is recognised by its real class, while the course and questionnaire pages
    // below are recognised by the name they were requested under and the arguments they were
    // given.
    auto* homework = dynamic_cast<WyxOLHomeworkViewController*>(details->topViewController());
    ASSERT_TRUE(homework);
    EXPECT_TRUE(homework->hidesBottomBarWhenPushed());
    EXPECT_TRUE(shows("结合本部门实际")) << screen();
    // The pushed page has to be left before the next task is chosen, since the driver works on the
    // list that is on screen.
    ASSERT_TRUE(driver.back().ok);
    advance();

    // A course task: the course page, given the task and the class in their wire forms.
    ASSERT_TRUE(selectTask(*tabs, "数字化转型概论"));
    advance();
    EXPECT_EQ(madeAs(details->topViewController()), "WyxRevCourseViewController");
    const auto course = argumentsOf(details->topViewController());
    EXPECT_EQ(course["task"]["id"], "t2001-2");
    EXPECT_EQ(course["task"]["resId"], "r3001");
    EXPECT_EQ(course["classDetail"]["id"], "o2001");
    EXPECT_TRUE(details->topViewController()->hidesBottomBarWhenPushed());
    ASSERT_TRUE(tap("btn_back_normal"));
    advance();

    ASSERT_TRUE(selectTask(*tabs, "学习需求问卷"));
    advance();
    EXPECT_EQ(madeAs(details->topViewController()), "WyxQuestionnaireViewController");
    // The task is found by its name, but the argument checked here is resName, a different text,
    // which shows that the task's resource fields travel with it.
    EXPECT_EQ(argumentsOf(details->topViewController())["task"]["resName"], "学习需求调查");
    ASSERT_TRUE(driver.back().ok);
    advance();

    // Without the exam app the mobile site's page opens; with it, the ciphered hand-off.
    auto& app = platform::Application::sharedApplication();
    ASSERT_TRUE(selectTask(*tabs, "阶段测验"));
    advance();
    // Only the last opened address is compared, so each exam task must be followed by its own
    // check before another one is chosen.
    EXPECT_EQ(app.openedURLs().back(),
              platform::Settings::shared().string("mobileSite.examAddress"));
    app.setInstalledSchemes({"exam"});
    // This row has a homework title and still leads to the exam app, which fits routeFor: a
    // homework, restype 5, goes to Homework at progress 99.5 and to Exam at 100.
    ASSERT_TRUE(selectTask(*tabs, "已批改作业"));
    advance();
    EXPECT_TRUE(app.openedURLs().back().starts_with("exam://?foo=")) << app.openedURLs().back();
    // Both exam hand-offs leave the app without pushing a page, so the stack holds just the
    // details page.
    EXPECT_EQ(details->viewControllers().size(), 1u);
    // The address carries the hand-off data, so its beginning must not turn up in the log.
    EXPECT_FALSE(logHolds("exam://?foo="));
}

TEST_F(OnlineClassPagesTest, PraiseCountsOnceAndWithdrawGoesBack) {
    auto tabs = openTabs("o2001");
    auto& page = *tabs->vc0();
    // A title from a load has one leading space and nothing after the number. After a tap the
    // title also ends in two spaces, as in " 5  " below, so the spacing is part of what is
    // compared.
    EXPECT_EQ(praiseTitle(page), " 4");
    EXPECT_FALSE(page.isPraised());
    EXPECT_EQ(lastBody("training.praise.querypraise"), (json{"o2001", kUser, "1"}));

    // A second tap while the praise is on its way sends nothing more.
    gateway().gate().hold(kPraise, json::array({"o2001"}));
    ASSERT_TRUE(driver.tapView(page.barPraiseBtn()).ok);
    // The main loop runs only briefly, enough to handle the tap while the answer is still held, so
    // that the second tap meets an open request.
    platform::RunLoop::main().runFor(0.3);
    ASSERT_TRUE(driver.tapView(page.barPraiseBtn()).ok);
    platform::RunLoop::main().runFor(0.3);
    gateway().gate().release(kPraise);
    advance();
    EXPECT_EQ(callsOf(kPraise), 1u);
    // The second tap must not count as a withdrawal either, although the button already stands for
    // a praise under way.
    EXPECT_EQ(callsOf(kWithdraw), 0u);
    EXPECT_EQ(praiseTitle(page), " 5  ");
    EXPECT_TRUE(page.isPraised());
    EXPECT_TRUE(page.barPraiseBtn()->isSelected());

    ASSERT_TRUE(driver.tapView(page.barPraiseBtn()).ok);
    advance();
    EXPECT_EQ(callsOf(kWithdraw), 1u);
    EXPECT_EQ(praiseTitle(page), " 4  ");
    EXPECT_FALSE(page.isPraised());

    // The demo keeps the state: a reload asks again and finds the class not praised.
    page.reloadData();
    advance();
    EXPECT_EQ(praiseTitle(page), " 4");
}

TEST_F(OnlineClassPagesTest, WithdrawAtZeroStaysAtZero) {
    // A count of 0 together with the answer that the class is praised is inconsistent on purpose:
    // lowering the count by one would give -1 if it were not limited.
    gateway().answers().set(
        kDetail, demo::ServiceAnswer::withPayload(
                     {{"id", "o9"}, {"name", "班"}, {"praiseNum", 0}, {"tasks", json::array()}}));
    gateway().answers().set("training.praise.querypraise", demo::ServiceAnswer::withPayload(true));
    auto tabs = openTabs("o9");
    auto& page = *tabs->vc0();
    ASSERT_TRUE(page.isPraised());
    ASSERT_TRUE(driver.tapView(page.barPraiseBtn()).ok);
    advance();
    // The withdrawal is still sent; the limit concerns the number shown and not the request.
    EXPECT_EQ(callsOf(kWithdraw), 1u);
    EXPECT_EQ(praiseTitle(page), " 0  ");
}

TEST_F(OnlineClassPagesTest, MarkingZeroAsksForAMarkAndThreeAndAHalfIsSent) {
    auto tabs = openTabs("o2001");
    auto& page = *tabs->vc0();
    ASSERT_TRUE(tap("打分"));
    advance();
    // The test keeps its own reference to the popup, so it can still ask for its superview after
    // the page has taken it away.
    auto popup = page.markView();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(shows("您是否愿意将此课程推荐给其他人使用")) << screen();
    EXPECT_TRUE(shows("☆☆☆☆☆ 0"));
    ASSERT_TRUE(tap("确定"));
    EXPECT_TRUE(shows("请打分")) << screen();
    // Three seconds leave time for a request that should not come; the popup must also still be
    // open so the user can choose a mark.
    advance(3);
    EXPECT_EQ(callsOf(kScore), 0u);
    EXPECT_TRUE(page.markView());

    ASSERT_TRUE(driver.rate(3.5).ok) << screen();
    EXPECT_DOUBLE_EQ(popup->mark(), 3.5);
    EXPECT_TRUE(shows("★★★½☆ 3.5"));
    ASSERT_TRUE(tap("确定"));
    // Waits for the call itself instead of a fixed time, after which advance() lets the page
    // handle the answer.
    EXPECT_TRUE(runUntil([&] { return callsOf(kScore) == 1; }));
    advance();
    EXPECT_FALSE(popup->superview());
    // Dropped before page.markView() is checked, so the test's own reference cannot be what keeps
    // the popup alive.
    popup.reset();
    EXPECT_EQ(lastBody(kScore), (json{"o2001", kUser, 3.5}));
    // The mark must travel as a JSON number, not as the text shown beside the stars.
    EXPECT_TRUE(lastBody(kScore)[2].is_number());
    EXPECT_FALSE(page.markView());
    EXPECT_DOUBLE_EQ(page.classDetail()->score(), 3.5);
    // No answer was planted for this service, so the success above came from the demo's own
    // handling.
    EXPECT_EQ(gateway().answers().find(kScore), std::nullopt);
}

TEST_F(OnlineClassPagesTest, TheHeadersSecondPageTitlesThePageAndARotationKeepsIt) {
    auto tabs = openTabs("o2001");
    auto& page = *tabs->vc0();
    const auto pager = page.topView()->scrollView();
    ASSERT_TRUE(driver.scrollToPage(pager, 1).ok);
    advance();
    EXPECT_EQ(page.navigationItem().title(), "培训班简介");
    EXPECT_TRUE(shows("面向中层干部的数字化转型专题研修，共三个阶段。")) << screen();
    // The rotation's layout moves the pager back; the page shown before it comes back.
    platform::NotificationCenter::defaultCenter().post(
        platform::UIApplicationDidChangeStatusBarOrientationNotification, nullptr);
    // The order matters: the page is told of the rotation while the second page is showing, and
    // only then is the offset moved. Reading the offset any later would remember page 0.
    pager->setContentOffset({0, 0});
    advance();
    // One full width is the offset of page 1, so the pager is back where it stood before the
    // rotation.
    EXPECT_DOUBLE_EQ(pager->contentOffset().x, pager->frame().width());
    ASSERT_TRUE(driver.scrollToPage(pager, 0).ok);
    advance();
    EXPECT_EQ(page.navigationItem().title(), "");
}

TEST_F(OnlineClassPagesTest, DraggingAcrossTheStarsReportsEveryHalfStep) {
    auto tabs = openTabs("o2001");
    ASSERT_TRUE(tap("打分"));
    advance();
    auto popup = tabs->vc0()->markView();
    ASSERT_TRUE(popup);
    // The handler writes to this local vector by reference, so the touches have to end before the
    // test returns.
    std::vector<double> reported;
    popup->starView()->addTarget(
        this,
        [&](platform::Control& stars) {
            reported.push_back(static_cast<platform::StarRatingView&>(stars).value());
        },
        platform::control_events::ValueChanged);
    // Touches are given in the driver's coordinates, so the star view's own bounds are converted
    // before any points are taken from them.
    const auto place = popup->starView()->convertRect_toView(popup->starView()->bounds(), nullptr);
    ASSERT_TRUE(driver.touchDownAt({place.minX() + 1, place.midY()}).ok);
    // Fifty moves of 2% of the width put several touches into each half star. The 0.5 subtracted
    // keeps step 5 just short of 10%, where the value would already be 1 instead of 0.5.
    for (int step = 1; step <= 50; ++step)
        driver.touchMove({place.minX() + place.width() * step / 50.0 - 0.5, place.midY()});
    driver.touchUp();
    // Each value is reported once although several moves fall into the same half star, so a change
    // event means a changed value and not merely a moved finger.
    EXPECT_EQ(reported, (std::vector<double>{0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 4.5, 5}));
    EXPECT_DOUBLE_EQ(popup->mark(), 5);
    // The close button takes the popup away and tells the page nothing.
    ASSERT_TRUE(driver.tapView(popup->closeBtn()).ok);
    advance();
    EXPECT_FALSE(popup->superview());
    EXPECT_EQ(callsOf(kScore), 0u);
}

TEST_F(OnlineClassPagesTest, TheCertificateTabShowsEachState) {
    // text is null exactly when picture is true. The null is never passed to shows(), because the
    // text is read only in the branch without a picture.
    struct Case {
        const char* klass;
        bool picture;
        const char* text;
    };
    const Case cases[] = {{"o2002", true, nullptr},
                          {"o2001", false, "完成全部任务并通过测验后发放证书"},
                          {"o2003", false, "当前批次未开启证书"}};
    for (const auto& c : cases) {
        auto tabs = openTabs(c.klass);
        ASSERT_TRUE(driver.selectTab(1).ok);
        advance();
        auto& cer = *tabs->vc1();
        EXPECT_EQ(cer.cerImageView()->isHidden(), !c.picture) << c.klass;
        if (c.picture) {
            // The address is the configured proxy followed by the picture path, and the loaded
            // image is checked separately, since setting an address does not prove that the
            // picture arrived.
            EXPECT_EQ(platform::ImageView_WebCache::imageURL(*cer.cerImageView()),
                      platform::Settings::shared().string("resourceProxy.address") +
                          "/player/img/original/photo.png");
            EXPECT_TRUE(platform::ImageView_WebCache::loadedImage(*cer.cerImageView()));
        } else {
            EXPECT_TRUE(shows(c.text)) << c.klass << screen();
        }
        // The tabs are dismissed before the next class, so that root is free to present again and
        // the previous class's texts are off the screen.
        root->dismissViewControllerAnimated(false, nullptr);
        advance();
    }
}

TEST_F(OnlineClassPagesTest, ACertificateFailureShowsTheNetworkErrorUntilAReload) {
    // Planted before the tab is chosen, because the certificate is requested when its tab appears.
    gateway().answers().set(kCertificate, demo::ServiceAnswer::httpStatus(500));
    auto tabs = openTabs("o2001");
    ASSERT_TRUE(driver.selectTab(1).ok);
    advance();
    auto& cer = *tabs->vc1();
    ASSERT_TRUE(cer.networkErrorView());
    EXPECT_FALSE(cer.networkErrorView()->isHidden());
    // Removing the planted answer lets the demo reply again. The page does not recover by itself,
    // so the reload has to be asked for.
    gateway().answers().remove(kCertificate);
    cer.reloadData();
    advance();
    // The error view is kept and hidden rather than destroyed, so a later failure can show it
    // again.
    EXPECT_TRUE(cer.networkErrorView()->isHidden());
    EXPECT_TRUE(shows("完成全部任务并通过测验后发放证书"));
}

TEST_F(OnlineClassPagesTest, EnrollingAgainOpensTheEnrolmentPageOrAsksToRetry) {
    for (const char* klass : {"o2002", "o2999"}) {
        auto page =
            ZoneRoutedPages::page(WyxClassDetailHomeController::kClassName,
                                  {{"showSignupBtn", true}, {"onlineClass", onlineClass(klass)}});
        // The page is opened outside the tab bar, so it gets a navigation controller of its own
        // onto which the enrolment page can be pushed.
        auto navigation = platform::make<WyxOnlineRevNavigationController>(page);
        root->presentViewController(navigation, false, nullptr);
        advance();
        ASSERT_TRUE(tap("再次报名"));
        advance();
        // klass is a plain character pointer, and wrapping it in std::string makes this a
        // comparison of the texts instead of the addresses.
        if (std::string(klass) == "o2002") {
            EXPECT_EQ(madeAs(navigation->topViewController()), "WyxOnlineEnrolInfoController");
            EXPECT_EQ(argumentsOf(navigation->topViewController())["classDetail"]["id"], "o2002");
        } else {
            // For the other class nothing is pushed: the same page stays on top and asks for
            // another try.
            EXPECT_EQ(navigation->topViewController(), page.get());
            EXPECT_TRUE(shows("请重试")) << screen();
        }
        root->dismissViewControllerAnimated(false, nullptr);
        advance(3);
    }
}

}  // namespace
