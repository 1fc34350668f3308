// The training tab against the demo: both cards from requests that run at once, a failing card
// beside a loading one, the end of the refresh, the notifications, a class under review, a new
// request taking a running one's place, and the web area's links.
#include "app/training/home/WyxRevClassHomeViewController.h"

#include <gtest/gtest.h>

#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/training/home/WyxRevClassHomeClassView.h"
#include "app/training/lists/WyxClassListMoreController.h"
#include "app/training/lists/WyxOnlineClassListController.h"
#include "app/training/main/WyxClassMainViewController.h"
#include "demo/community/CommunitySite.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/training/TrainingPageFixture.h"

using nlohmann::json;

namespace {

constexpr const char* kRevClassHomePageList = "kib.class.list";
constexpr const char* kRevClassHomePageOnline = "training.query";

// Lets the link test see which links reach handleJumpWith: nothing is opened, and each link's
// address is kept in order. An operation without a link is kept as "(none)", an address that is
// not text as an empty string.
class RoutingClassHome : public WyxRevClassHomeViewController {
  public:
    void handleJumpWith(const std::shared_ptr<ZoneOperation>& operation) override {
        const auto& link = operation ? operation->link() : nullptr;
        routed.push_back(link ? platform::Json::text(link->linkUrl()).value_or("") : "(none)");
    }
    std::vector<std::string> routed;
};

class WyxRevClassHomeTest : public training::test::TrainingPageFixture {
  protected:
    // Returns with the first replies in, as the tests read the cards straight after it. A test
    // that holds a call from the start pushes the page itself and uses runUntil.
    void show() {
        page = platform::make<RoutingClassHome>();
        push(page);
    }
    bool refreshing() const { return page->scrollView()->mj_header()->isRefreshing(); }
    // The count runs over the requests the community site has recorded, so it is a total and not
    // the loads since the last check. Each comparison adds 0 or 1.
    std::size_t operationsLoads() {
        auto* community = dynamic_cast<demo::CommunitySite*>(demo().site("community"));
        std::size_t loads = 0;
        for (const auto& r : community->webPages().requests())
            loads += r.path == WyxRevClassHomeViewController::kOperationsPath;
        return loads;
    }

    std::shared_ptr<RoutingClassHome> page;
};

TEST_F(WyxRevClassHomeTest, BothCardsShowTheClassesUnderWayAndTheRefreshEnds) {
    show();
    EXPECT_EQ(page->navigationItem().title(), "学苑");
    // Pages count from 0 in both requests, where the homework list starts at 1. The class list
    // asks for 20 at a time, the online query for just one.
    EXPECT_EQ(
        gateway().recorder().callsOf(kRevClassHomePageList).back().bodyJson,
        json({kUser, "0", "", {{"page_size", 20}, {"current_page", 0}, {"total_size", nullptr}}}));
    EXPECT_EQ(
        gateway().recorder().callsOf(kRevClassHomePageOnline).back().bodyJson,
        json({kUser, false, {{"page_size", 1}, {"current_page", 0}, {"total_size", nullptr}}}));
    EXPECT_TRUE(shows("\"新任干部培训班\"")) << screen();
    // The day count is the plain difference, 21 - 14 = 7; counting both ends would give 8.
    EXPECT_TRUE(shows("\"2026-12-14至2026-12-21 共 7 天\"")) << screen();
    // The first to the thirty-first: thirty days.
    EXPECT_TRUE(shows("\"数字化转型在线研修班\"\n\"2026-12-01至2026-12-31 共 30 天\"")) << screen();
    EXPECT_EQ(page->offlineClassView()->imageView()->image()->name(), "list_icon_enroll");
    EXPECT_FALSE(refreshing());
    EXPECT_EQ(operationsLoads(), 1u);
    // A pull runs both requests again, never the web area.
    page->scrollView()->mj_header()->beginRefreshing();
    advance();
    EXPECT_EQ(callsOf(kRevClassHomePageList), 2u);
    EXPECT_EQ(callsOf(kRevClassHomePageOnline), 2u);
    EXPECT_EQ(operationsLoads(), 1u);
    EXPECT_FALSE(refreshing());
}

TEST_F(WyxRevClassHomeTest, AFailingCardShowsItsErrorWhileTheOtherLoadsAndATapReloadsIt) {
    // The failure carries its own message so that the test can tell it stays off the card, which
    // shows a fixed text instead.
    gateway().answers().set(kRevClassHomePageList, demo::ServiceAnswer::failure(500, "服务器忙"));
    gateway().gate().hold(kRevClassHomePageOnline, json::array());
    // No settling while the demo holds a call: the loop runs until the other reply is in.
    page = platform::make<RoutingClassHome>();
    nav->pushViewController(page, false);
    // A failure raises this flag as well as a success, so it tells that the request is over, not
    // that there is a class to show.
    EXPECT_TRUE(runUntil([&] { return page->offlineReqEnd(); }));
    EXPECT_TRUE(shows("网络错误，点击重新加载")) << screen();
    EXPECT_FALSE(shows("服务器忙"));
    // The header waits for the slower request.
    EXPECT_TRUE(refreshing());
    gateway().gate().release(kRevClassHomePageOnline);
    advance();
    EXPECT_FALSE(refreshing());
    EXPECT_TRUE(shows("\"数字化转型在线研修班\""));

    // The failure is taken away so that the reload can succeed, and the call is held so that the
    // loading text stays on the card long enough to be seen.
    gateway().answers().remove(kRevClassHomePageList);
    gateway().gate().hold(kRevClassHomePageList, json::array());
    ASSERT_TRUE(tap("网络错误，点击重新加载"));
    EXPECT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    EXPECT_TRUE(shows("重新加载中...")) << screen();
    gateway().gate().release(kRevClassHomePageList);
    advance(1.5);
    EXPECT_FALSE(shows("重新加载中..."));
    EXPECT_TRUE(shows("\"新任干部培训班\"")) << screen();
}

// Ended session keys are renewed under the page: both cards still show their classes, the header
// stops, and no card says there is no class.
TEST_F(WyxRevClassHomeTest, AfterTheSessionsExpireBothCardsStillShowTheirClasses) {
    demo().command("sessions expire");
    show();
    EXPECT_TRUE(shows("\"新任干部培训班\"")) << screen();
    EXPECT_TRUE(shows("\"数字化转型在线研修班\"")) << screen();
    EXPECT_FALSE(shows("没有正在进行的")) << screen();
    EXPECT_FALSE(refreshing());
    EXPECT_TRUE(page->offlineReqEnd());
    EXPECT_TRUE(page->onlineReqEnd());
    // A new pull starts and ends too.
    page->scrollView()->mj_header()->beginRefreshing();
    advance();
    EXPECT_FALSE(refreshing());
    // Three calls: the one sent with the ended key, its repeat after the renewal, and the pull,
    // which needs no repeat because the new key still holds.
    EXPECT_EQ(callsOf(kRevClassHomePageList), 3u);
}

TEST_F(WyxRevClassHomeTest, ANewRequestCancelsTheRunningOneSoAnOlderReplyNeverLandsLast) {
    show();
    gateway().gate().hold(kRevClassHomePageList, json::array());
    page->requestOfflineTrainingClass();
    // Kept before the second call, which puts another request in offlineClassReq.
    const auto first = page->offlineClassReq();
    EXPECT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    page->requestOfflineTrainingClass();
    // Checked without running the loop: the cancel happens within the second call itself.
    EXPECT_TRUE(first->isCancelled());
    EXPECT_FALSE(page->offlineClassReq()->isCancelled());
    gateway().gate().release(kRevClassHomePageList);
    advance();
    EXPECT_TRUE(page->offlineReqEnd());
}

TEST_F(WyxRevClassHomeTest, LeavingTheStackForGoodCancelsTheRunningRequests) {
    show();
    gateway().gate().hold(kRevClassHomePageOnline, json::array());
    page->requestOnlineTrainingClass();
    EXPECT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    // The fixture still owns the page after the pop, so it is leaving the stack that cancels the
    // request, not the page's destruction. The loop has to run for it, hence the wait.
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(runUntil([&] { return page->onlineClassReq()->isCancelled(); }));
    gateway().gate().release(kRevClassHomePageOnline);
    advance();
    // The flag was up after the first load, so the new request lowered it, and a cancelled one
    // does not raise it again when its reply is let go.
    EXPECT_FALSE(page->onlineReqEnd());
}

TEST_F(WyxRevClassHomeTest, EachNotificationRunsItsOwnRequestOnly) {
    show();
    // The counts are totals that include the first load: 2 says that the notification ran its
    // request once, and the 1 beside it that the other card stayed still.
    platform::NotificationCenter::defaultCenter().post("OfflineClassSubmitSuccess");
    advance();
    EXPECT_EQ(callsOf(kRevClassHomePageList), 2u);
    EXPECT_EQ(callsOf(kRevClassHomePageOnline), 1u);
    platform::NotificationCenter::defaultCenter().post("kOnlineClassSubmitSuccess");
    advance();
    EXPECT_EQ(callsOf(kRevClassHomePageList), 2u);
    EXPECT_EQ(callsOf(kRevClassHomePageOnline), 2u);
}

TEST_F(WyxRevClassHomeTest, AClassUnderReviewOpensNothingAndAnEmptyCardNeither) {
    // A user_checked of "1" is what puts this class under review. The class list comes under
    // "items", the online one below under "content".
    gateway().answers().set(
        kRevClassHomePageList,
        demo::ServiceAnswer::withPayload({{"items", json::array({{{"class_id", "c9"},
                                                                  {"class_name", "审核班"},
                                                                  {"user_checked", "1"}}})}}));
    gateway().answers().set(kRevClassHomePageOnline,
                            demo::ServiceAnswer::withPayload({{"content", json::array()}}));
    show();
    EXPECT_EQ(page->offlineClassView()->imageView()->image()->name(), "list_icon_check");
    ASSERT_TRUE(tap("审核班"));
    advance();
    // The tap does reach the card, which answers with an error message and leaves the stack as it
    // was.
    EXPECT_EQ(top(), page.get());
    EXPECT_EQ(overlays().back(), "error 培训班正在审核中");
    EXPECT_TRUE(shows("没有正在进行的线上培训班"));
    EXPECT_EQ(page->onlineClassView()->imageView()->image()->name(), "zanwu");
    ASSERT_TRUE(tap("没有正在进行的线上培训班"));
    advance();
    EXPECT_EQ(top(), page.get());
    // The online class is presented, not pushed, so the stack alone would not show that it had
    // opened.
    EXPECT_FALSE(presented());
}

TEST_F(WyxRevClassHomeTest, TheCardsOpenTheClassHomeTheListsAndPresentTheOnlineClass) {
    show();
    ASSERT_TRUE(tap("新任干部培训班"));
    advance();
    ASSERT_TRUE(dynamic_cast<WyxClassMainViewController*>(top()));
    nav->popViewControllerAnimated(false);
    advance();
    page->offlineClassView()->moreBtnClicked();
    advance();
    EXPECT_TRUE(dynamic_cast<WyxClassListMoreController*>(top()));
    nav->popViewControllerAnimated(false);
    advance();
    page->onlineClassView()->moreBtnClicked();
    advance();
    EXPECT_TRUE(dynamic_cast<WyxOnlineClassListController*>(top()));
    nav->popViewControllerAnimated(false);
    advance();
    ASSERT_TRUE(tap("数字化转型在线研修班"));
    // A run of 0.05 seconds ends before the page is up; a longer one here could already find it
    // presented.
    platform::RunLoop::main().runFor(0.05);
    EXPECT_FALSE(presented());  // presented a moment after the tap
    advance();
    auto shown = presented();
    ASSERT_TRUE(shown);
    EXPECT_EQ(madeAs(shown.get()), "WyxClassDetailTabBarController");
    EXPECT_EQ(argumentsOf(shown.get())["onlineClass"]["class_id"], "o2001");
}

TEST_F(WyxRevClassHomeTest, OnlyWebAddressesLoadInPlace) {
    // The scheme has to be exactly http or https, in capitals or not, with the colon right after
    // it. A test of the first letters alone would let "httpx" and "https-like" through.
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.7/a", true},
        {"https://127.0.0.10/cas/login", true},
        {"HTTPS://x/y", true},
        {"httpx://x", false},
        {"https-like:x", false},
        {"kib://jump?id='community'", false},
        {"zevuzeredo://exam", false},
        {"tel:01088886667", false},
        {"", false},
    };
    for (const auto& [address, loads] : cases)
        EXPECT_EQ(WyxRevClassHomeViewController::loadsInPlace(address), loads) << address;
}

TEST_F(WyxRevClassHomeTest, ALinkThatIsNoWebAddressGoesWhereItsKindSays) {
    platform::Settings::shared().set("mobileSite.examAddress", "http://127.0.0.5/exam");
    show();
    // Taken as a base, since the count need not start from zero. The telephone link must leave it
    // as it is, and the application link further down must raise it.
    const auto applications = platform::Application::sharedApplication().openedURLs().size();
    page->jumpWithURLString("kib%3A%2F%2Fjump%3Fid%3D%27community%27");
    advance();
    EXPECT_EQ(madeAs(top()), "KibJoinedCicleViewController");
    EXPECT_EQ(argumentsOf(top()), json({{"contentType", 0}}));
    EXPECT_TRUE(top()->hidesBottomBarWhenPushed());
    nav->popViewControllerAnimated(false);
    advance();
    page->jumpWithURLString("kib://jump?id='circle'");
    advance();
    EXPECT_EQ(argumentsOf(top()), json({{"contentType", 1}}));
    nav->popViewControllerAnimated(false);
    advance();
    // Of the links tried here, this is the one that reaches handleJumpWith, its text unchanged
    // down to the empty places between the commas. The hand-over happens within the call, so it is
    // checked without settling.
    page->jumpWithURLString("kib://jump?id='inner'&link='7,c1001,,,x,'");
    EXPECT_EQ(page->routed, std::vector<std::string>{"kib://jump?id='inner'&link='7,c1001,,,x,'"});
    page->jumpWithURLString("tel:01088886667");
    advance();
    EXPECT_EQ(top(), page.get());
    EXPECT_EQ(page->routed.size(), 1u);
    EXPECT_EQ(platform::Application::sharedApplication().openedURLs().size(), applications);
    page->jumpWithURLString("zevuzeredo://exam?from=kib");
    advance();
    EXPECT_GT(platform::Application::sharedApplication().openedURLs().size(), applications);
    EXPECT_EQ(top(), page.get());
}

}  // namespace
