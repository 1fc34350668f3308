// The class drawer against the demo: the one container kept for the run, back and menu button
// sequences, the menu's entries and the pages they put in the centre, its grid, header and
// "下次直接进入", and the class record that may fail.
#include <gtest/gtest.h>

#include "app/community/board/KibTopicViewController.h"
#include "app/enrolment/attendance/KibSigninViewController.h"
#include "app/enrolment/attendance/KibTeacherSigninView.h"
#include "app/framework/base/RootTemplateViewController.h"
#include "app/people/addressbook/WyxAlumniDetailViewController.h"
#include "app/session/UserDefault.h"
#include "app/training/MenuManager.h"
#include "app/training/MenusEntries.h"
#include "app/training/MenusViewController.h"
#include "app/training/album/KibCertificationViewController.h"
#include "app/training/album/KibPhotoViewController.h"
#include "app/training/detail/KibClassDetailViewController.h"
#include "app/training/docs/KibDocViewController.h"
#include "app/training/model/KibClass.h"
#include "app/training/model/KibTrain.h"
#include "app/training/schedule/KibScheduleViewController.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/DrawerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;
using platform::DrawerSide;

namespace {

// The class record's service. Holding or refusing it separates what the drawer can do with the id
// and name alone from what it needs the record for.
constexpr const char* kClassInfo = "kib.class.classinfo_new";

class ClassDrawerTest : public training::test::TrainingPageFixture {
  protected:
    // The class passed in has only an id and a name; its role and dates have to come from the
    // record. By the time this returns the record has been answered and the menu rebuilt from it.
    void open(const std::string& id, const std::string& name = "新任干部培训班") {
        auto klass = std::make_shared<KibClass>();
        klass->setClass_id(id);
        klass->setClass_name(name);
        root->pushTopicViewWithClass(klass);
        advance();
    }
    // Fetched through the manager on each call instead of being kept in the fixture, so the tests
    // follow whatever container the manager holds at that moment.
    static platform::DrawerController& drawer() {
        return *MenuManager::sharedInstence()->menuController();
    }
    // The cast is to a reference, so a right side that is not the class menu throws instead of
    // giving a null pointer.
    static MenusViewController& menu() {
        return dynamic_cast<MenusViewController&>(*drawer().rightDrawerViewController());
    }
    // A borrowed pointer: the drawer holds the page, so it should not be used once another entry
    // has replaced the centre.
    static platform::ViewController* centre() { return drawer().centerViewController().get(); }
    static std::string title() { return drawer().navigationItem().title(); }
    // The menu is opened only when it is not already showing, since opening a class may leave it
    // open while tapping an entry closes it. The ASSERT here ends this helper only, not the test
    // that called it.
    void tapEntry(const std::string& title) {
        if (drawer().openSide() != DrawerSide::Right) {
            MenuManager::sharedInstence()->showRightMenu();
            advance();
        }
        ASSERT_TRUE(tap("#" + title));
        advance();
    }
    // Goes through the manager's handler, whose effect depends on the centre: from an entry it
    // returns to the forum, from the forum it leaves the drawer.
    void back() {
        MenuManager::sharedInstence()->didBackButtonClicked();
        advance();
    }
    // The class opened with its record held back by the demo: the drawer in front, its menu
    // open, the record asked for and not arrived.
    void openHeld(const std::string& id, const std::string& name) {
        // The hold has to come before the push, because the drawer asks for the record as soon as
        // the class is opened.
        gateway().gate().hold(kClassInfo, json::array());
        auto klass = std::make_shared<KibClass>();
        klass->setClass_id(id);
        klass->setClass_name(name);
        root->pushTopicViewWithClass(klass);
        // Waits for the exact state the callers need. The drawer and its menu must be usable
        // although the record is still at the gate.
        ASSERT_TRUE(runUntil([&] {
            return top() == &drawer() && drawer().openSide() == DrawerSide::Right &&
                   gateway().gate().waiting() == 1;
        }));
    }
    // An entry tapped while the record is held.
    void tapWhileHeld(const std::string& entry) {
        ASSERT_TRUE(tap("#" + entry));
        ASSERT_TRUE(
            runUntil([&] { return drawer().openSide() == DrawerSide::None && title() == entry; }));
        // Confirms that the entry's page was made without the record; otherwise the later update
        // would prove nothing.
        ASSERT_EQ(menu().train(), nullptr);
    }
    void releaseRecord() {
        gateway().gate().release(kClassInfo);
        // Releasing only lets the answer go. The record has arrived once the menu has its train,
        // and the extra advance() lets the page in the centre take it over.
        ASSERT_TRUE(runUntil([] { return menu().train() != nullptr; }));
        advance();
    }
    // The member's details opened from the address book in the centre.
    WyxAlumniDetailViewController* memberDetail(const std::string& name) {
        // EXPECT and not ASSERT, because a function that returns a value cannot use the fatal
        // form. The result is null when the details page did not come to the top, so callers check
        // it.
        EXPECT_TRUE(runUntil([&] { return shows(name); })) << screen();
        EXPECT_TRUE(driver.selectRow(name).ok) << screen();
        advance();
        return dynamic_cast<WyxAlumniDetailViewController*>(top());
    }
};

TEST_F(ClassDrawerTest, EachEntryPutsItsPageInTheCentreWithWhatItIsGiven) {
    open("c1001");
    // Nine fixed entries and the transfer entry, which c1001 has through its record.
    ASSERT_EQ(menu().entries().size(), 10u);
    // The class now carries the user's role, as the class record gave it.
    const json course = {{"class_id", "c1001"},
                         {"class_name", "新任干部培训班"},
                         {"userRoleCode", 4},
                         {"user_checked", 0}};
    // Arguments are compared whole, so an extra or missing key fails as well. The role appears in
    // two forms: the number 4 inside the course and the text "04" as userRole.
    const struct {
        const char* entry;
        const char* madeAs;
        json arguments;
    } byName[] = {
        {"签到", "KibSigninViewController", {{"course", course}, {"userRole", "04"}}},
        {"公告",
         "KibTopicViewController",
         {{"courseId", "c1001"}, {"userRole", "04"}, {"topicRequestType", "99"}}},
        {"评估", "KibAppraiseViewController", {{"course", course}}},
        {"同学录", "AddressBookViewController", {{"course", course}}},
        {"接送站", "KibPickSendViewController", {{"classId", "c1001"}, {"showPick", true}}},
    };
    for (const auto& row : byName) {
        tapEntry(row.entry);
        EXPECT_EQ(madeAs(centre()), row.madeAs) << row.entry;
        EXPECT_EQ(argumentsOf(centre()), row.arguments) << row.entry;
        EXPECT_EQ(title(), row.entry);
        // This holds for "公告" too, although that page has the same class as the forum: being in
        // front is a matter of which page it is, not of its type.
        EXPECT_FALSE(menu().isTopicShowed());
    }

    tapEntry("日程");
    auto* schedule = dynamic_cast<KibScheduleViewController*>(centre());
    ASSERT_NE(schedule, nullptr);
    EXPECT_EQ(schedule->course()->class_id(), "c1001");
    // Both entries make the same document page and differ only in the board code they pass.
    for (const auto& [entry, board] : {std::pair{"教材", "06"}, std::pair{"资料", "00"}}) {
        tapEntry(entry);
        auto* docs = dynamic_cast<KibDocViewController*>(centre());
        ASSERT_NE(docs, nullptr) << entry;
        EXPECT_EQ(docs->topicRequestType(), board);
        EXPECT_EQ(docs->course()->class_id(), "c1001");
    }
    tapEntry("相册");
    auto* album = dynamic_cast<KibPhotoViewController*>(centre());
    ASSERT_NE(album, nullptr);
    EXPECT_EQ(album->topicRequestType(), "02");
    tapEntry("证书");
    ASSERT_NE(dynamic_cast<KibCertificationViewController*>(centre()), nullptr);
    EXPECT_EQ(title(), "证书");
}

TEST_F(ClassDrawerTest, NineOrTenEntriesSitInAGridOfThreeWithTheirSeparators) {
    // Cells are 91 by 76, three to a row. Entry 5 is in column 5 % 3 = 2 and row 5 / 3 = 1, so it
    // starts at 182, 76; entry 9 begins the fourth row at 3 * 76 = 228.
    EXPECT_EQ(MenusEntries::frameOfEntry(0), platform::Rect(0, 0, 91, 76));
    EXPECT_EQ(MenusEntries::frameOfEntry(5), platform::Rect(182, 76, 91, 76));
    EXPECT_EQ(MenusEntries::frameOfEntry(9), platform::Rect(0, 228, 91, 76));
    // One line under each row, then three vertical ones as tall as the grid. Nine entries take 3
    // rows, 228 high; the tenth opens a fourth, which adds a horizontal line and stretches the
    // vertical ones to 304.
    const struct {
        int entries;
        std::vector<platform::Rect> lines;
    } rows[] = {
        {9,
         {{0, 76, 273, 0.5},
          {0, 152, 273, 0.5},
          {0, 228, 273, 0.5},
          {91, 0, 0.5, 228},
          {182, 0, 0.5, 228},
          {273, 0, 0.5, 228}}},
        {10,
         {{0, 76, 273, 0.5},
          {0, 152, 273, 0.5},
          {0, 228, 273, 0.5},
          {0, 304, 273, 0.5},
          {91, 0, 0.5, 304},
          {182, 0, 0.5, 304},
          {273, 0, 0.5, 304}}},
    };
    for (const auto& row : rows) EXPECT_EQ(MenusEntries::separatorsFor(row.entries), row.lines);

    // On screen: c1002 offers no transfer, c1001 does, with an unread notice.
    open("c1002", "安全生产专题培训班");
    ASSERT_EQ(menu().menuButtons().size(), 9u);
    // The ninth button, index 8, is the last cell of the third row: column 2, row 2.
    EXPECT_EQ(menu().menuButtons()[8]->frame(), platform::Rect(182, 152, 91, 76));
    // Leaves the drawer first, so that the next class is opened from the root page again.
    nav->popToRootViewControllerAnimated(false);
    advance();
    open("c1001");
    ASSERT_EQ(menu().menuButtons().size(), 10u);
    EXPECT_EQ(menu().menuButtons()[9]->frame(), platform::Rect(0, 228, 91, 76));
    EXPECT_EQ(menu().entries()[9].normalImage, MenusEntries::kStationNoticeImage);
    // One grid and one header, however often the menu is built.
    std::size_t grids = 0;
    // Counts by identity, so a second grid left from an earlier build would not match here but
    // would show in the number of subviews below.
    for (const auto& view : menu().view()->subviews()) grids += view == menu().menuView();
    EXPECT_EQ(grids, 1u);
    EXPECT_EQ(menu().view()->subviews().size(), 1u);
}

TEST_F(ClassDrawerTest, TheStationEntryMarksItsNoticeRead) {
    open("c1001");
    tapEntry("接送站");
    // Tapping the entry changes the record held by the menu itself, so the notice counts as read
    // without asking for the record again.
    EXPECT_EQ(menu().train()->hasMsg(), "0");
    // Passing the same record in again rebuilds the entries, and the station image is chosen in
    // that step from hasMsg.
    menu().setTrain(menu().train());
    EXPECT_EQ(menu().entries()[9].normalImage, MenusEntries::kStationPlainImage);
}

TEST_F(ClassDrawerTest, TheHeaderShowsTheClassRecordAndItsDates) {
    open("c1001");
    EXPECT_TRUE(shows("新任干部培训班"));
    EXPECT_TRUE(shows("集团级"));
    EXPECT_TRUE(shows("48"));
    EXPECT_TRUE(shows("27"));
    // With the forum in front the drawer's title is the class name; an entry replaces it with its
    // own.
    EXPECT_EQ(title(), "新任干部培训班");

    // Both times are midnight UTC, seven days apart. Read in a zone behind UTC, each would fall on
    // the day before.
    const double start = 1765756800;  // 2025-12-15 UTC
    const double end = 1766361600;    // 2025-12-22 UTC
    // The two missing cases are not symmetrical: without a start the separator stays in front of
    // the end, without an end it is dropped.
    const struct {
        std::optional<double> start, end;
        const char* text;
    } rows[] = {{start, end, "25/12/15 - 25/12/22"},
                {std::nullopt, end, " - 25/12/22"},
                {start, std::nullopt, "25/12/15"},
                {std::nullopt, std::nullopt, ""}};
    for (const auto& row : rows) {
        KibTrain train;
        train.setStartDate(row.start);
        train.setEndDate(row.end);
        EXPECT_EQ(MenusViewController::dateText(&train), row.text);
    }
}

TEST_F(ClassDrawerTest, BackLeavesAnEntryForTheForumAndTheDrawerOnlyFromTheForum) {
    open("c1001");
    ASSERT_EQ(drawer().openSide(), DrawerSide::Right);
    // Held as a shared pointer, so the forum stays alive and can be compared by identity. Coming
    // back must show this very page, not a new one made from the same arguments.
    const auto forum = drawer().centerViewController();
    EXPECT_EQ(madeAs(forum.get()), "KibTopicViewController");

    tapEntry("同学录");
    EXPECT_EQ(drawer().openSide(), DrawerSide::None);
    // One step back from an entry changes the centre only: the title and the forum return, and the
    // drawer stays on the stack.
    back();
    EXPECT_EQ(drawer().centerViewController(), forum);
    EXPECT_EQ(title(), "新任干部培训班");
    EXPECT_TRUE(menu().isTopicShowed());
    EXPECT_EQ(top(), &drawer());

    // The menu button: open, close; from the left side it switches to the right.
    MenuManager::sharedInstence()->didRightBarButtonClicked();
    advance();
    EXPECT_EQ(drawer().openSide(), DrawerSide::Right);
    MenuManager::sharedInstence()->didRightBarButtonClicked();
    advance();
    EXPECT_EQ(drawer().openSide(), DrawerSide::None);
    // A plain page on the left side, there only so that the menu button can be pressed while the
    // other side is open.
    drawer().setLeftDrawerViewController(platform::make<platform::ViewController>());
    drawer().openDrawerSide(DrawerSide::Left, false, nullptr);
    advance();
    MenuManager::sharedInstence()->didRightBarButtonClicked();
    advance();
    EXPECT_EQ(drawer().openSide(), DrawerSide::Right);
    // The container outlives this test, so the left side is taken out again before others use it.
    drawer().setLeftDrawerViewController(nullptr);

    // "进入培训班" with the forum in front only closes; from an entry it brings the same forum.
    tapEntry("相册");
    MenuManager::sharedInstence()->showRightMenu();
    advance();
    ASSERT_TRUE(tap(MenusViewController::kEnterTitle));
    advance();
    EXPECT_EQ(drawer().centerViewController(), forum);
    EXPECT_EQ(drawer().openSide(), DrawerSide::None);
    tapEntry("日程");
    // The direct call does the same as the menu's button and again has to find the kept forum.
    MenuManager::sharedInstence()->showTopicView();
    advance();
    EXPECT_EQ(drawer().centerViewController(), forum);

    // The forum is in front and the menu closed, so this step leaves the drawer for the page that
    // opened it.
    back();
    EXPECT_EQ(top(), root.get());
    EXPECT_EQ(drawer().openSide(), DrawerSide::None);
}

TEST_F(ClassDrawerTest, OneContainerServesEveryClassAndLeavesAnotherStackFirst) {
    open("c1001");
    // Only the address is kept, to tell whether a later class gets the same container.
    const auto* first = &drawer();
    back();
    open("c1002", "安全生产专题培训班");
    EXPECT_EQ(&drawer(), first);
    // The container is reused but its contents are not: manager, menu and title must all have
    // moved to the new class.
    EXPECT_EQ(MenuManager::sharedInstence()->classId(), "c1002");
    EXPECT_EQ(menu().course()->class_id(), "c1002");
    EXPECT_EQ(title(), "安全生产专题培训班");

    // Still standing in this stack, under another page: a second stack takes it, and this one
    // goes back to the page below it.
    nav->pushViewController(platform::make<platform::ViewController>(), false);
    advance();
    auto otherRoot = platform::make<RootTemplateViewController>();
    auto other = platform::make<platform::NavigationController>(otherRoot);
    auto tabs = platform::make<platform::TabBarController>();
    // Both stacks live in one tab bar, and the second is selected before the class is opened from
    // its root.
    tabs->setViewControllers({nav, other}, false);
    window->setRootViewController(tabs);
    tabs->setSelectedIndex(1);
    advance();
    auto klass = std::make_shared<KibClass>();
    klass->setClass_id("c1001");
    otherRoot->pushTopicViewWithClass(klass);
    advance();
    EXPECT_EQ(&drawer(), first);
    EXPECT_EQ(drawer().navigationController(), other.get());
    // The drawer and the page that stood above it are both gone from the first stack, leaving its
    // root. A view controller can belong to one navigation stack only, so this has to happen
    // before the second push.
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    EXPECT_EQ(MenuManager::sharedInstence()->classId(), "c1001");
}

TEST_F(ClassDrawerTest, TheHideMenuFlagIsStoredAtOnceAndReadByTheNextOpening) {
    open("c1001");
    ASSERT_FALSE(menu().hideMenuButton()->isSelected());
    ASSERT_TRUE(tap(MenusViewController::kHideMenuTitle));
    EXPECT_TRUE(menu().hideMenuButton()->isSelected());
    EXPECT_TRUE(UserDefault::sharedUser()->hideMenu());
    // A new menu built for the same user starts ticked.
    menu().setTrain(menu().train());
    EXPECT_TRUE(menu().hideMenuButton()->isSelected());
    back();
    back();
    open("c1002", "安全生产专题培训班");
    // The stored flag changes the opening: the drawer comes to the front with the forum showing
    // and its menu closed.
    EXPECT_EQ(drawer().openSide(), DrawerSide::None);
    EXPECT_EQ(top(), &drawer());

    // The menu no longer opens by itself, so it is opened here to reach the button.
    ASSERT_TRUE(driver.openDrawer(DrawerSide::Right).ok);
    advance();
    ASSERT_TRUE(tap(MenusViewController::kHideMenuTitle));
    // The second tap clears the flag in the shared user settings, which also leaves them as they
    // were at the start.
    EXPECT_FALSE(UserDefault::sharedUser()->hideMenu());
}

TEST_F(ClassDrawerTest, AFailedClassRecordLeavesTheNineEntriesSilently) {
    // Set before the class is opened, because the record is requested during the opening.
    gateway().answers().set(kClassInfo, demo::ServiceAnswer::failure(10004, "服务不存在"));
    open("c1001");
    // The transfer entry depends on the record, so without one the grid stays at nine.
    EXPECT_EQ(menu().entries().size(), 9u);
    EXPECT_EQ(menu().train(), nullptr);
    EXPECT_EQ(screen().find("[overlay"), std::string::npos) << screen();
    // Pages made meanwhile get no role.
    tapEntry("签到");
    // The key is absent altogether, not present with an empty value.
    EXPECT_FALSE(argumentsOf(centre()).contains("userRole"));
}

TEST_F(ClassDrawerTest, AMembersDetailsShowTheRowsOfTheUsersRoleInTheScannedClass) {
    // A scanned class carries its id only: the role comes with the class record.
    open("c1001");
    tapEntry("同学录");
    auto* detail = memberDetail("张三");
    ASSERT_NE(detail, nullptr) << screen();
    // The role travels from the class record into the course, and from there through the address
    // book to the member's page.
    EXPECT_EQ(detail->course()->userRoleCode(), 4);
    EXPECT_EQ(detail->leftArray().size(), 4u);
    EXPECT_TRUE(shows("手机")) << screen();
    EXPECT_FALSE(shows("有效性")) << screen();
}

TEST_F(ClassDrawerTest, AClassRecordLaterThanTheEntryStillGivesItsPageTheRole) {
    // A head teacher taps "签到" first: the code-entry view, then the class's code.
    openHeld("c1005", "班主任工作坊");
    tapWhileHeld("签到");
    auto* signIn = dynamic_cast<KibSigninViewController*>(centre());
    ASSERT_NE(signIn, nullptr);
    // Without a role the page falls back on the view in which a student types the code.
    EXPECT_TRUE(signIn->studentSigninView());
    EXPECT_FALSE(signIn->teacherSigninView());
    releaseRecord();
    // The page must not be replaced when the record comes: the same object stays in the centre and
    // swaps its student view for the teacher's.
    ASSERT_EQ(centre(), signIn);
    ASSERT_TRUE(signIn->teacherSigninView());
    EXPECT_FALSE(signIn->studentSigninView());
    EXPECT_EQ(signIn->teacherSigninView()->signinCode(), "1590");
    EXPECT_FALSE(shows(KibStudentSigninView::kPrompt)) << screen();
    ASSERT_TRUE(tap(KibTeacherSigninView::kButtonTitle));
    advance();
    EXPECT_TRUE(shows("1590")) << screen();
    // Two steps, one from the entry to the forum and one out of the drawer, so the next opening
    // starts from the root.
    back();
    back();

    // The same class is opened afresh. The menu must have dropped the earlier record, or the role
    // would be known before the answer.
    openHeld("c1005", "班主任工作坊");
    tapWhileHeld("公告");
    auto* broadcast = dynamic_cast<KibTopicViewController*>(centre());
    ASSERT_NE(broadcast, nullptr);
    // Empty text stands for a role not known yet; the page made with it is updated in place once
    // the record arrives.
    EXPECT_EQ(broadcast->userRole(), "");
    releaseRecord();
    EXPECT_EQ(broadcast->userRole(), "01");
    back();
    back();

    // The address book made before the record works on the drawer's own class, so the
    // member's details show the head teacher's rows.
    openHeld("c1005", "班主任工作坊");
    tapWhileHeld("同学录");
    // Only the class record is held, so the member list loads while the role is still missing.
    ASSERT_TRUE(runUntil([&] { return shows("张三"); })) << screen();
    releaseRecord();
    auto* detail = memberDetail("张三");
    ASSERT_NE(detail, nullptr) << screen();
    // One row more than the four shown for role 4: the head teacher also sees "有效性".
    EXPECT_EQ(detail->leftArray().size(), 5u);
    EXPECT_TRUE(shows("有效性")) << screen();
}

TEST_F(ClassDrawerTest, TheHeaderOpensTheClassDetailOnTheDrawersStack) {
    open("c1001");
    // Calls the header's tap handler directly, so no position inside the header matters.
    menu().handleSingleTap();
    advance();
    // The detail is pushed above the drawer instead of being put in its centre, so it is the top
    // page of the stack.
    auto* detail = dynamic_cast<KibClassDetailViewController*>(top());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->courseId(), "c1001");
    EXPECT_TRUE(shows("培训班详情"));
    EXPECT_TRUE(shows("人力资源部、党校"));
}

}  // namespace
