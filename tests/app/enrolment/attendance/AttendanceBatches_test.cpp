// The batches against the demo: a period's not-signed list marked on behalf and for leave, one
// trainee's days corrected in walk order, and the class menu's code sign-in.
#include <gtest/gtest.h>

#include "app/enrolment/attendance/KibSigninViewController.h"
#include "app/enrolment/attendance/KibStudentSigninView.h"
#include "app/enrolment/attendance/KibTeacherSigninView.h"
#include "app/enrolment/attendance/WyxAdminNotSignUserCell.h"
#include "app/enrolment/attendance/WyxAdminPersonSignStatusController.h"
#include "app/enrolment/attendance/WyxClassSubstituteContainerController.h"
#include "app/enrolment/attendance/WyxClassSubstituteLeftController.h"
#include "app/enrolment/model/WyxAdminSignInfo.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/enrolment/model/WyxAdminUserInfo.h"
#include "app/enrolment/model/WyxStuSignUp.h"
#include "app/framework/base/RootTemplateViewController.h"
#include "app/framework/list/PullingRefreshTableView.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/training/MenuManager.h"
#include "app/training/MenusViewController.h"
#include "app/training/model/KibClass.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImageView_WebCache.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "tests/app/enrolment/attendance/AttendanceFixture.h"

using nlohmann::json;

namespace attendance::test {
namespace {

// Prepares sign-ins and statuses straight through the engine, so the pages under test start from a
// known state on the demo.
class AttendanceBatchesTest : public AttendanceFixture {
  protected:
    // Starts the class's sign-in of the clock's period; its code.
    std::string start() {
        // Filled by the success callback, which holds it by reference, so settle() has to run
        // before the return. A failed start leaves it empty.
        std::string code;
        KibHTTPEngine::sharedEngine()->revise_adminStartSignUpWithClassId(
            std::string(kClass),
            [&](const std::shared_ptr<WyxAdminSignUp>& signUp) {
                code = signUp->code().get<std::string>();
            },
            [](const auto&) {});
        settle();
        return code;
    }
    void setStatus(double day, unsigned period, const char* user, long long status) {
        // Marks one trainee as a batch of one. In these tests status 1 is signed on behalf, 2 is
        // leave and 3 is the trainee's own sign-in.
        auto info = makeModel<WyxAdminUserInfo>(json{{"userId", user}, {"signStatus", status}});
        KibHTTPEngine::sharedEngine()->revise_adminBatchSignWithClassId(
            std::string(kClass), static_cast<long long>(day) * 1000, period, {info},
            [](const auto&) {}, [](const auto&) {});
        // The change must have reached the demo before a page loads, or the page would show the
        // earlier status.
        settle();
    }
    std::shared_ptr<WyxClassSubstituteContainerController> openPeriod() {
        auto info = std::make_shared<WyxAdminSignInfo>();
        // The page takes the day as seconds times 1000, and its list requests carry the same
        // number.
        info->setDate(static_cast<long long>(kMorning) * 1000);
        auto page = platform::make<WyxClassSubstituteContainerController>();
        // The class, day and period are set before the push, because the container loads its lists
        // when it opens.
        page->setClassId(kClass);
        page->setSignInfo(info);
        page->setDateKey("12月16日");
        page->setDayTimeKey("上午");
        return push(page);
    }
    // Gives null when the row has no cell or one of another class, so callers assert before
    // tapping its buttons.
    template <class Cell>
    std::shared_ptr<Cell> cellAt(platform::TableView& table, platform::IndexPath path) {
        return std::dynamic_pointer_cast<Cell>(table.cellForRowAtIndexPath(path));
    }
};

TEST_F(AttendanceBatchesTest, ThreeOnBehalfAndOneLeaveSendFourElementsInListOrder) {
    start();
    auto page = openPeriod();
    EXPECT_TRUE(shows("| 12月16日上午 |")) << screen();
    auto left = page->leftVC();
    // Nobody has signed in yet, so the whole class of five stands in the not-signed list.
    ASSERT_EQ(left->adminUserInfos().size(), 5u) << screen();
    // The two lists are asked for at once and may reach the demo either way round.
    auto calls = gateway().recorder().callsOf("kib.signup.gettrainuserinfo");
    ASSERT_EQ(calls.size(), 2u);
    // The fourth element tells the lists apart: 0 asks for those not signed, 1 for those signed.
    // The swap puts the not-signed request in front, and the size is tested before the element is
    // read.
    if (calls.front().bodyJson.size() > 3 && calls.front().bodyJson[3] == 1)
        std::swap(calls.front(), calls.back());
    const auto& asked = calls.front().bodyJson;
    ASSERT_EQ(asked.size(), 5u) << asked;
    EXPECT_EQ(calls.back().bodyJson[3], 1);
    // Of the last element only the page size is compared, so other fields in it do not matter.
    EXPECT_EQ(json({asked[0], asked[1], asked[2], asked[3], asked[4]["page_size"]}),
              json({kClass, static_cast<long long>(kMorning) * 1000, 0, 0, 10000}));
    auto table = driver.findTable();
    ASSERT_TRUE(table);
    // One mark for each row, with null for the row this loop leaves alone.
    const char* marks[] = {"代签", "准假", "代签", "代签", nullptr};
    for (long row = 0; row < 5; ++row) {
        if (!marks[row]) continue;
        auto cell = cellAt<WyxAdminNotSignUserCell>(*table, {0, row});
        ASSERT_TRUE(cell) << row;
        // Compared as text, since comparing two char pointers would compare addresses.
        ASSERT_TRUE(check(driver.tapView(marks[row] == std::string("代签") ? cell->substituteBtn()
                                                                           : cell->holidayBtn())));
    }
    // A mark tapped again goes: the fifth trainee marked for leave and unmarked.
    auto last = cellAt<WyxAdminNotSignUserCell>(*table, {0, 4});
    ASSERT_TRUE(check(driver.tapView(last->holidayBtn())));
    // The second tap takes the mark off again, so the alert below counts one leave, that of the
    // second row.
    ASSERT_TRUE(check(driver.tapView(last->holidayBtn())));
    ASSERT_TRUE(tap("确定"));
    EXPECT_TRUE(shows("代签3次，准假1次")) << screen();
    ASSERT_TRUE(check(driver.answerAlert("确定")));
    const auto sent = lastPayload("kib.signup.trainuserbatchsign");
    // Records follow the rows: three with status 1, one with status 2 in second place. The fifth
    // row carries no mark in the end and is left out altogether.
    EXPECT_EQ(sent, json({kClass,
                          static_cast<long long>(kMorning) * 1000,
                          0,
                          {{{"userId", "10001"}, {"signStatus", 1}},
                           {{"userId", "10002"}, {"signStatus", 2}},
                           {{"userId", "10004"}, {"signStatus", 1}},
                           {{"userId", "10005"}, {"signStatus", 1}}}}))
        << sent;
    // The list loads again: one trainee is left.
    EXPECT_EQ(left->adminUserInfos().size(), 1u);
    // The signed list loaded with the container and is not loaded again by the batch.
    EXPECT_TRUE(page->rightVC()->adminUserInfos().empty());
}

TEST_F(AttendanceBatchesTest, EachTraineesHeadPictureLoadsByItsWholeAddress) {
    start();
    // A filter that gives every address the same key would make all pictures share one cache
    // entry. It is set before the page opens to show that the page removes it.
    platform::WebImageManager::sharedManager().setCacheKeyFilter(
        [](const std::string&) { return std::string("one key for all"); });
    openPeriod();
    auto table = driver.findTable();
    ASSERT_TRUE(table);
    auto cell = cellAt<WyxAdminNotSignUserCell>(*table, {0, 1});
    ASSERT_TRUE(cell);
    EXPECT_EQ(platform::ImageView_WebCache::imageURL(*cell->iconImageView()), "avatar/10002.png");
    EXPECT_FALSE(platform::WebImageManager::sharedManager().cacheKeyFilter());
    // A radius of half the width makes the picture round.
    EXPECT_EQ(cell->iconImageView()->layer().cornerRadius(),
              cell->iconImageView()->frame().width() / 2);
}

TEST_F(AttendanceBatchesTest, OnAShortScreenTheCodeBoxRisesWhileTheKeyboardIsUp) {
    auto& screen = platform::Screen::mainScreen();
    // The screen is shared by all tests, so its size is kept here and put back at the end.
    const auto original = screen.bounds();
    // One height on either side of the 511 limit below, so both the rising and the resting case
    // are covered.
    for (const double height : {480.0, 568.0}) {
        screen.setBounds({0, 0, 320, height});
        auto page = open<KibSigninViewController>(
            "KibSigninViewController", {{"course", classArgument()}, {"userRole", "06"}});
        ASSERT_TRUE(page && page->studentSigninView());
        auto& view = *page->studentSigninView();
        // The field may hold the focus on opening, so it gives it up before the resting frame is
        // compared.
        view.textField()->resignFirstResponder();
        advance();
        const platform::Rect rest{20, 30, 280, 201};
        EXPECT_EQ(view.contentView()->frame(), rest) << height;
        ASSERT_TRUE(view.textField()->becomeFirstResponder());
        advance();
        // At 480 the box moves from y 30 to 0 and shrinks from 201 to 171, so its lower edge goes
        // from 231 to 171. At 568 the frame stays as it was.
        const double rise = height < 511 ? 30 : 0;
        EXPECT_EQ(view.contentView()->frame(), (platform::Rect{20, 30 - rise, 280, 201 - rise}))
            << height;
        view.textField()->resignFirstResponder();
        advance();
        // Dismissing the keyboard must restore both position and height, or the box would shrink
        // further with every focus.
        EXPECT_EQ(view.contentView()->frame(), rest) << height;
        nav->popViewControllerAnimated(false);
        advance();
    }
    screen.setBounds(original);
}

TEST_F(AttendanceBatchesTest, NoMarkSendsNothing) {
    start();
    openPeriod();
    ASSERT_TRUE(tap("确定"));
    EXPECT_TRUE(overlaid("请选择代签或准假")) << screen();
    // The page stops at its own message, so a batch without records never reaches the service.
    EXPECT_EQ(callsOf("kib.signup.trainuserbatchsign"), 0u);
}

TEST_F(AttendanceBatchesTest, ATraineesMarkSendsEveryNonZeroPeriodInWalkOrder) {
    // The first day: signed in the morning, on leave in the afternoon; the next morning open.
    start();
    setStatus(kMorning, 0, "10002", 3);
    // start() opens the period the clock stands in, so the clock moves to the afternoon before the
    // second sign-in of the day.
    clock()->set(kMidnight + 14 * kHour);
    start();
    setStatus(kMidnight + 14 * kHour, 1, "10002", 2);
    // Back to the morning before the day changes, so that the next start opens the second day's
    // morning and leaves its afternoon unopened.
    clock()->set(kMorning);
    nextDay();
    start();
    auto page = platform::make<WyxAdminPersonSignStatusController>();
    page->setClassId(kClass);
    page->setUserInfo(makeModel<WyxAdminUserInfo>(json{{"userId", "10002"}, {"userName", "李娜"}}));
    push(page);
    EXPECT_TRUE(shows("| 李娜 |")) << screen();
    EXPECT_EQ(lastPayload("kib.signup.getstusign")[0], "10002");
    ASSERT_EQ(page->signUps().size(), 2u) << screen();
    // Copied before the batch is sent, because the page loads its days again afterwards.
    const json firstDay = page->signUps()[0]->signDate();
    const json secondDay = page->signUps()[1]->signDate();
    EXPECT_EQ(page->signUps()[0]->stringDate(), "12月16号");
    EXPECT_EQ(page->signUps()[1]->stringDate(), "12月17号");
    EXPECT_TRUE(shows("已签到")) << screen();
    EXPECT_TRUE(shows("已准假")) << screen();
    // Only the second day's morning is still open, so there is a single button of this name to
    // tap.
    ASSERT_TRUE(tap("代签"));
    ASSERT_TRUE(tap("确定"));
    // The leave already on record counts along with the new mark, while the trainee's own sign-in
    // is in neither number.
    EXPECT_TRUE(shows("代签1次，准假1次")) << screen();
    ASSERT_TRUE(check(driver.answerAlert("确定")));

    // The batch carries existing statuses as well as the new one, day by day and within a day by
    // period: 3 and 2 for the first day, then 1 for the second.
    EXPECT_EQ(lastPayload("kib.signup.trainstusignbatch"),
              json({kClass,
                    "10002",
                    {{{"signStatus", 3}, {"signDate", firstDay}, {"time", 0}},
                     {{"signStatus", 2}, {"signDate", firstDay}, {"time", 1}},
                     {{"signStatus", 1}, {"signDate", secondDay}, {"time", 0}}}}));
    // Loaded again, every period is signed: no confirm button.
    EXPECT_FALSE(shows("[确定]")) << screen();
}

// A pull on one trainee's days asks for them again and shows what came; the confirm button
// sits at the page's bottom, the list ending above it.
TEST_F(AttendanceBatchesTest, APullOnATraineesDaysLoadsThemAgain) {
    start();
    auto page = platform::make<WyxAdminPersonSignStatusController>();
    page->setClassId(kClass);
    page->setUserInfo(makeModel<WyxAdminUserInfo>(json{{"userId", "10002"}, {"userName", "李娜"}}));
    push(page);
    ASSERT_EQ(callsOf("kib.signup.getstusign"), 1u);
    ASSERT_EQ(page->signUps().size(), 1u) << screen();
    EXPECT_FALSE(shows("已签到")) << screen();
    const auto table = page->tableView()->frame();
    const auto confirm = page->certainBtn();
    // The button exists only while a period is open. Being created is not enough, so its place in
    // the view tree is checked too.
    ASSERT_TRUE(confirm && confirm->superview()) << screen();
    // The list ends exactly where the button begins, so the last row is never hidden behind it.
    EXPECT_EQ(confirm->frame().minY(), table.maxY());
    EXPECT_EQ(confirm->frame().maxY(), page->view()->bounds().maxY());

    // Changed through the engine, behind the page's back, so only a new request can bring the
    // status onto the screen.
    setStatus(kMorning, 0, "10002", 3);
    ASSERT_TRUE(check(driver.pullToRefresh(page->tableView())));
    EXPECT_EQ(callsOf("kib.signup.getstusign"), 2u);
    EXPECT_TRUE(shows("已签到")) << screen();
}

TEST_F(AttendanceBatchesTest, TheClassMenuSignInTakesTheRunningCodeAndBringsTheTopicsBack) {
    const auto code = start();
    // Role 06 is given the entry field, whereas role 01 in the last test is given the ticket with
    // the code.
    auto page = open<KibSigninViewController>("KibSigninViewController",
                                              {{"course", classArgument()}, {"userRole", "06"}});
    ASSERT_TRUE(page && page->studentSigninView());
    ASSERT_TRUE(page->studentSigninView()->textField()->becomeFirstResponder());
    ASSERT_TRUE(typeKeys(code));
    ASSERT_TRUE(tap("签到"));
    // The request names the user and the code but no class, so the code alone has to identify the
    // sign-in.
    EXPECT_EQ(lastPayload("kib.signup.signup"), json({"10001", code}));
    EXPECT_TRUE(shows("签到成功")) << screen();
    EXPECT_FALSE(shows("请输入签到码")) << screen();
}

TEST_F(AttendanceBatchesTest, InTheClassDrawerASignInBringsTheTopicsBackThreeSecondsLater) {
    const auto code = start();
    // The drawer is built from a class object, not from an opening argument, so its id must be
    // that of the class whose sign-in was started.
    auto klass = std::make_shared<KibClass>();
    klass->setClass_id(kClass);
    klass->setClass_name("Python数据分析研修班");
    root->pushTopicViewWithClass(klass);
    advance();
    auto manager = MenuManager::sharedInstence();
    manager->showRightMenu();
    advance();
    ASSERT_TRUE(tap("#签到"));
    auto& drawer = *manager->menuController();
    // A plain pointer into the drawer, which owns the page; it is last used before the topics take
    // the centre again.
    auto* page = dynamic_cast<KibSigninViewController*>(drawer.centerViewController().get());
    ASSERT_TRUE(page && page->studentSigninView()) << screen();
    // A cast to a reference throws on another type, so a wrong menu ends the test at this line.
    auto& menu = dynamic_cast<MenusViewController&>(*drawer.rightDrawerViewController());
    EXPECT_FALSE(menu.isTopicShowed());
    ASSERT_TRUE(page->studentSigninView()->textField()->becomeFirstResponder());
    ASSERT_TRUE(typeKeys(code));
    ASSERT_TRUE(check(driver.tapView(page->studentSigninView()->signinButton())));
    EXPECT_EQ(lastPayload("kib.signup.signup"), json({"10001", code}));
    // The return is delayed: right after the answer the sign-in page still stands, and 2.5 s later
    // the topics are back.
    EXPECT_FALSE(menu.isTopicShowed());
    advance(2.5);
    EXPECT_TRUE(menu.isTopicShowed());
}

TEST_F(AttendanceBatchesTest, TheTicketShowsTheCodeAndItsAnimationRunsOnceAtATime) {
    const auto code = start();
    auto page = open<KibSigninViewController>("KibSigninViewController",
                                              {{"course", classArgument()}, {"userRole", "01"}});
    ASSERT_TRUE(page && page->teacherSigninView());
    // The ticket has the code of the sign-in already running, before its button is tapped.
    EXPECT_EQ(page->teacherSigninView()->signinCode(), code);
    auto& ticket = *page->teacherSigninView();
    ASSERT_TRUE(driver.tap(KibTeacherSigninView::kButtonTitle).ok);
    EXPECT_FALSE(ticket.animationFinished());
    // Tapped again in mid-animation. The second tap must neither start another run nor keep the
    // first from finishing.
    ASSERT_TRUE(driver.tap(KibTeacherSigninView::kButtonTitle).ok);
    advance();
    EXPECT_TRUE(ticket.animationFinished());
    // At the end the code is fully opaque, so the doubled tap has not left it half faded.
    EXPECT_EQ(ticket.codeLabel()->alpha(), 1);
}

}  // namespace
}  // namespace attendance::test
