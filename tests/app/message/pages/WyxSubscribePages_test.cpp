// The subscription list and information pages on the demo: the server's counts, the scanner's
// outcomes, subscribing from the scanner and entering an account.
#include "app/enrolment/SignupScanViewController.h"
#include "app/framework/list/WyxTemplateTableView.h"
#include "app/message/model/WyxSubscription.h"
#include "app/message/pages/WyxSubscribeInfoViewController.h"
#include "app/message/pages/WyxSubscribeListViewController.h"
#include "app/message/views/WyxSubscribeInfoTableFooterView.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/Button.h"
#include "tests/app/message/pages/MessagePageFixture.h"

namespace message::test {
namespace {

using demo::ServiceAnswer;
using Outcome = WyxSubscribeListViewController::ScanOutcome;

// The outcome is worked out by a static method, so no page or fixture is needed. The text is split
// at each #. A first part of circle or community decides at once, whatever follows; otherwise
// exactly three parts lead to the information page with the middle one as id. The first part need
// not be subscribe, and an empty middle part still counts. Two or four parts make a bad code.
TEST(WyxSubscribeListScan, AScannedTextLeadsToItsOutcome) {
    const struct {
        const char* text;
        Outcome outcome;
        const char* id;
    } cases[] = {
        {"subscribe#s8003#党建学习园地", Outcome::InformationPage, "s8003"},
        {"anything#s9#x", Outcome::InformationPage, "s9"},
        {"subscribe##x", Outcome::InformationPage, ""},
        {"circle#c1#x", Outcome::CommunityCode, ""},
        {"community#c1", Outcome::CommunityCode, ""},
        {"circle", Outcome::CommunityCode, ""},
        {"subscribe#s8003", Outcome::BadCode, ""},
        {"subscribe#s8003#x#y", Outcome::BadCode, ""},
        {"", Outcome::BadCode, ""},
        {"kib-class?trainId=c1001", Outcome::BadCode, ""},
    };
    // The scanned text is added to each expectation, so a failure names the row of the table that
    // caused it.
    for (const auto& c : cases) {
        const auto result = WyxSubscribeListViewController::outcomeOfScan(c.text);
        EXPECT_EQ(result.outcome, c.outcome) << c.text;
        EXPECT_EQ(result.subscribeId, c.id) << c.text;
    }
}

// Adds the opening of the list and the feeding of the scanner to the shared message fixture.
class WyxSubscribePagesTest : public MessagePageFixture {
  protected:
    std::shared_ptr<WyxSubscribeListViewController> openList() {
        auto page = platform::make<WyxSubscribeListViewController>();
        push(page);
        return page;
    }
    std::string stack() const { return stackOf(*nav); }
    // A code can be injected only while a capture is running, so the scanner must be on top first.
    // The assertion leaves just this helper, not the calling case.
    void scanWith(const std::string& text) {
        ASSERT_TRUE(platform::CaptureSession::injectCode(text)) << "no capture reads " << text;
        advance();
    }
};

TEST_F(WyxSubscribePagesTest, TheListShowsTheServersCountsAndFetchesAgainOnEveryStoreNotice) {
    auto page = openList();
    EXPECT_TRUE(shows("订阅号")) << screen();
    ASSERT_EQ(page->subscriptions().size(), 2u);
    // This case stores no messages itself, so the 2 is the count from the server's list and not
    // one worked out from stored articles.
    EXPECT_EQ(page->subscriptions()[0]->unreadNum(), 2);
    EXPECT_TRUE(shows("培训中心通知")) << screen();
    EXPECT_TRUE(shows("冬季用电安全提示")) << screen();
    const auto calls = callsOf("kib.subscribe.subscribe_list");
    // Sends the store's notice without changing a message. The page must answer with exactly one
    // more request, even though nothing differs.
    db()->unreadMessagechanged();
    advance();
    EXPECT_EQ(callsOf("kib.subscribe.subscribe_list"), calls + 1);
}

TEST_F(WyxSubscribePagesTest,
       OpeningAnAccountWithUnreadArticlesAcknowledgesThemAndOneWithoutSendsNothing) {
    storeTimeline([](const nlohmann::json& m) { return m["x"]["msgType"] == "8"; });
    auto page = openList();
    ASSERT_TRUE(tap("安全生产之窗"));
    EXPECT_EQ(madeAs(top()), "WyxSubscribeContentViewController");
    // The first account has no unread article, so opening it must not send an acknowledgement.
    EXPECT_TRUE(acknowledged().empty());
    nav->popViewControllerAnimated(false);
    advance();
    // Counted after the return to the list, so a fetch caused by coming back is not mistaken for
    // one caused by the next tap.
    const auto calls = callsOf("kib.subscribe.subscribe_list");
    ASSERT_TRUE(tap("培训中心通知"));
    EXPECT_EQ(acknowledged().size(), 3u);
    EXPECT_TRUE(db()->subscribe_getUnreadSubscriptionMsgsWithSubscribeId("s8001")->empty());
    // Only more than before is required, since acknowledging several articles may lead to more
    // than one notice and so more than one fetch.
    EXPECT_GT(callsOf("kib.subscribe.subscribe_list"), calls);
}

TEST_F(WyxSubscribePagesTest, AnEmptyListSaysSo) {
    // Set before the list opens, because opening it sends the request.
    gateway().answers().set("kib.subscribe.subscribe_list",
                            ServiceAnswer::withPayload(nlohmann::json::array()));
    openList();
    EXPECT_TRUE(shows("没有内容")) << screen();
}

TEST_F(WyxSubscribePagesTest, TheScannerSaysWhatItCannotUseAndResumesOnlyForABadCode) {
    auto page = openList();
    page->didsignupButtonClicked(nullptr);
    advance();
    ASSERT_NE(dynamic_cast<SignupScanViewController*>(top()), nullptr);
    // Two parts only, so this is a bad code: the scanner reports it and goes on reading, which
    // lets the next injection succeed.
    scanWith("subscribe#s8003");
    EXPECT_EQ(overlays().back(), "error 订阅号二维码错误");
    // Scanning again: the next code is read.
    scanWith("circle#c1#圈子");
    EXPECT_EQ(overlays().back(), "error 圈子\\社区请回首页扫码");
    // The community code above has ended the capture. The injection returning false shows that the
    // scanner did not resume.
    EXPECT_FALSE(platform::CaptureSession::injectCode("subscribe#s8003#x"));
}

TEST_F(WyxSubscribePagesTest,
       SubscribingAfterTheScannerSkipsTheInformationAndScannerPagesOnTheWayBack) {
    auto page = openList();
    page->didsignupButtonClicked(nullptr);
    advance();
    scanWith("subscribe#s8003#党建学习园地");
    auto* info = dynamic_cast<WyxSubscribeInfoViewController*>(top());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(shows("党建学习园地")) << screen();
    EXPECT_TRUE(shows("创建人：陈静")) << screen();
    EXPECT_TRUE(shows("党群工作部")) << screen();
    ASSERT_TRUE(tap("+订阅"));
    ASSERT_EQ(callsOf("kib.subscribe.join_subscribe"), 1u);
    // The body is an array whose order matters: subscription id, user id, then the two device
    // values.
    EXPECT_EQ(gateway().recorder().callsOf("kib.subscribe.join_subscribe").front().bodyJson,
              (nlohmann::json{"s8003", "10001", "iOS", "iPhone"}));
    EXPECT_EQ(madeAs(top()), "WyxSubscribeContentViewController");
    // Three pages remain: the root, the list and the content page. The scanner and the information
    // page were taken out from between, so a single pop lands on the list.
    ASSERT_EQ(nav->viewControllers().size(), 3u);
    EXPECT_EQ(nav->viewControllers()[1].get(), page.get());
    nav->popViewControllerAnimated(false);
    advance();
    EXPECT_EQ(top(), page.get());
    // The demo remembers the subscription: the list's next fetch carries it.
    db()->unreadMessagechanged();
    advance();
    // Two subscriptions before, and the one just joined makes three.
    EXPECT_EQ(page->subscriptions().size(), 3u);
}

TEST_F(WyxSubscribePagesTest, EnteringASubscribedAccountPopsBackToTheContentPageBelow) {
    push(KibPageRegistry::shared().pageWithClassName("WyxSubscribeContentViewController"));
    // Kept for comparison by address: the same content page must come back to the top, not a new
    // one of the same class.
    auto below = top();
    auto info = platform::make<WyxSubscribeInfoViewController>();
    info->setSubscribeId("s8001");
    push(info);
    ASSERT_TRUE(tap("进入订阅号"));
    EXPECT_EQ(top(), below);
    EXPECT_EQ(nav->viewControllers().size(), 2u);

    // Opened any other way, it opens a new content page.
    auto again = platform::make<WyxSubscribeInfoViewController>();
    again->setSubscribeId("s8001");
    // Clears the content page away, so the information page now has the root below it and has
    // nothing to pop back to.
    nav->popToRootViewControllerAnimated(false);
    push(again);
    ASSERT_TRUE(tap("进入订阅号"));
    EXPECT_EQ(madeAs(top()), "WyxSubscribeContentViewController");
    // The root and the new content page: the information page does not stay between them.
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

TEST_F(WyxSubscribePagesTest,
       AFailedInformationRequestKeepsTheButtonDisabledAndItsReloadAsksAgain) {
    gateway().answers().set("kib.subscribe.get_subscribe_by_id", ServiceAnswer::httpStatus(500));
    auto info = platform::make<WyxSubscribeInfoViewController>();
    info->setSubscribeId("s8003");
    push(info);
    ASSERT_TRUE(info->networkErrorView());
    EXPECT_FALSE(info->networkErrorView()->isHidden());
    // Without the account's data the page cannot know which action to offer, so the button stays
    // disabled until a request succeeds.
    EXPECT_FALSE(info->tableFooterView()->subscribeBtn()->isEnabled());
    // Removing the prepared failure lets the demo's own answer through again, so the reload can
    // succeed.
    gateway().answers().remove("kib.subscribe.get_subscribe_by_id");
    info->loadDataAgain();
    advance();
    EXPECT_TRUE(info->tableFooterView()->subscribeBtn()->isEnabled());
    // A failed join stays on the page.
    gateway().answers().set("kib.subscribe.join_subscribe",
                            ServiceAnswer::failure(96202, "订阅失败"));
    // The button works again after the reload, so the failure here comes from the join request and
    // not from the earlier one.
    ASSERT_TRUE(tap("+订阅"));
    EXPECT_EQ(top(), info.get());
    EXPECT_EQ(overlays().back(), "error 订阅失败");
}

}  // namespace
}  // namespace message::test
