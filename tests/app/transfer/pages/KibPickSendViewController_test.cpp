// The station-transfer page against the demo, as a trainee uses it: segments made and fetched
// once, the request form from an untouched submit to a sent request with a station hint, a
// change, declines, and what failures leave on the page.
#include <gtest/gtest.h>

#include "app/transfer/pages/KibPickerTipsViewController.h"
#include "app/transfer/pages/KibTransferFormViewController.h"
#include "platform/net/NetworkSettings.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TextView.h"
#include "tests/app/transfer/TransferPageFixture.h"

using nlohmann::json;

namespace transfer::test {
namespace {

// One call of this service is one fetch of the pick-up state, so the tests count calls to tell a
// refetch from a page that kept what it had.
constexpr const char* kPickInfo = "kib.pick.pickinfo";
constexpr const char* kSendInfo = "kib.pick.sendinfo";
// 2017-07-14 08:30 at UTC+8.
constexpr long long kArrival = 1499992200000;

class KibPickSendTest : public TransferPageFixture {
  protected:
    // Looks at the top page anew each time and gives null when that is not a form, so it also
    // tells whether the form is still open.
    KibTransferFormViewController* form() const {
        return dynamic_cast<KibTransferFormViewController*>(top());
    }
    ::testing::AssertionResult typeInto(int row, const std::string& text) {
        auto* shown = form();
        if (!shown || !shown->cellAt(row)) return ::testing::AssertionFailure() << "no row";
        // The tap comes first because typing goes to the view that has the keyboard.
        if (auto tapped = check(driver.tapView(shown->cellAt(row)->textView())); !tapped)
            return tapped;
        // Typing adds to what the row holds: "1" typed into "MU2801" leaves "MU28011".
        return check(driver.type(text));
    }
    // The form filled as a person fills it: date, time, plane, a station hint, a flight.
    void fillPickUp() {
        // Rows 0 to 2 are chosen from sheets and rows 3 and 4 are typed into. The date here and
        // the time from row 1 are picked apart and sent as the one moment kArrival.
        ASSERT_TRUE(selectSection(0));
        ASSERT_TRUE(pickDate("2017-07-14", "yyyy-MM-dd"));
        ASSERT_TRUE(selectSection(1));
        ASSERT_TRUE(pickDate("08:30", "HH:mm"));
        ASSERT_TRUE(selectSection(2));
        ASSERT_TRUE(check(driver.pickRow("飞机")));
        ASSERT_TRUE(tap("完成"));
        ASSERT_TRUE(typeInto(3, "南京"));
        auto tips = form()->tipsViewController();
        ASSERT_TRUE(tips) << screen();
        // The demo's hints hold the same station twice, and the list must show both without
        // merging them.
        EXPECT_EQ(tips->dataList(), (std::vector<std::string>{"南京站", "南京南站", "南京南站"}));
        // Row 1 is "南京南站", which replaces the typed "南京" in the request.
        ASSERT_TRUE(check(driver.selectRow(tips->tableView(), {0, 1})));
        // Choosing a hint must take the list away again before the next row is used.
        EXPECT_FALSE(form()->tipsViewController());
        // The newline ends the edit, so the flight is already reported when submit is tapped.
        ASSERT_TRUE(typeInto(4, "MU2801\n"));
    }
};

TEST_F(KibPickSendTest, OpenedOnDropOffMakesAndFetchesOnlyThatSegmentUntilPickUpIsFirstTapped) {
    open(kClass, false);
    EXPECT_EQ(KibPageRegistry::shared().recordOf(page.get())->className,
              "KibPickSendViewController");
    EXPECT_TRUE(shows("segments 接站 | 送站*")) << screen();
    EXPECT_TRUE(page->sendVC());
    EXPECT_FALSE(page->pickVC());
    // Only the segment that is shown gets made, so the other service has not been called yet.
    EXPECT_EQ(callsOf(kSendInfo), 1u);
    EXPECT_EQ(callsOf(kPickInfo), 0u);
    EXPECT_TRUE(shows("当前没有收到您的送站信息")) << screen();
    ASSERT_TRUE(check(driver.pickSegment("接站")));
    ASSERT_TRUE(page->pickVC());
    // Two plain strings in braces make a JSON array, so the payload is positional: user id, then
    // class id.
    EXPECT_EQ(lastPayload(kPickInfo), json({kUser, kClass}));
    EXPECT_TRUE(shows("当前没有收到您的接站信息")) << screen();
    ASSERT_TRUE(check(driver.pickSegment("送站")));
    ASSERT_TRUE(check(driver.pickSegment("接站")));
    // Going back and forth reuses both controllers; a count of 2 would mean that switching fetches
    // again.
    EXPECT_EQ(callsOf(kSendInfo), 1u);
    EXPECT_EQ(callsOf(kPickInfo), 1u);
}

TEST_F(KibPickSendTest, AnUntouchedFormNamesItsFirstRowAndSendsNothing) {
    open();
    ASSERT_TRUE(tap("填写接站信息"));
    EXPECT_TRUE(shows("| 申请接站 |")) << screen();
    ASSERT_TRUE(tap("提交信息"));
    EXPECT_EQ(overlays().back(), "error 请填写到达日期");
    // The check stops at the first empty row before any call is made, and the form stays open for
    // correction.
    EXPECT_EQ(callsOf("kib.pick.applypick"), 0u);
    EXPECT_TRUE(form());
}

TEST_F(KibPickSendTest, AFilledFormSendsTheMinuteAndTheFiveKeysAndTheWaitingRequestShows) {
    open();
    ASSERT_TRUE(tap("填写接站信息"));
    fillPickUp();
    ASSERT_TRUE(tap("提交信息"));
    // The plane goes out as its code "02", the station under the key spelled arivalAddr, and the
    // remark nobody typed as an empty string rather than null.
    EXPECT_EQ(lastPayload("kib.pick.applypick"), json({kUser,
                                                       kClass,
                                                       {{"arrivalDate", kArrival},
                                                        {"transportation", "02"},
                                                        {"arivalAddr", "南京南站"},
                                                        {"remark", ""},
                                                        {"vehicleTrips", "MU2801"}}}));
    EXPECT_EQ(top(), page.get());
    // The first call came from opening the page, the second from the form's success; without it
    // the page would still say that nothing was received.
    EXPECT_EQ(callsOf(kPickInfo), 2u);
    EXPECT_TRUE(shows("已收到您的接送站信息，等待受理。")) << screen();
    // The stored milliseconds are split into a date and a time again in the device zone, which the
    // fixture sets to UTC+8.
    EXPECT_TRUE(shows("\"2017-07-14\"")) << screen();
    EXPECT_TRUE(shows("\"08:30\"")) << screen();
    EXPECT_TRUE(shows("\"南京南站\"")) << screen();
}

TEST_F(KibPickSendTest, AChangeOpensFilledAndAClearedStationRowSendsTheStationItHeld) {
    open();
    ASSERT_TRUE(tap("填写接站信息"));
    fillPickUp();
    ASSERT_TRUE(tap("提交信息"));
    ASSERT_TRUE(tap("修改"));
    EXPECT_TRUE(shows("| 修改接站信息 |")) << screen();
    EXPECT_EQ(form()->cellAt(2)->textView()->text(), "飞机");
    EXPECT_EQ(form()->cellAt(3)->textView()->text(), "南京南站");
    ASSERT_TRUE(check(driver.tapView(form()->cellAt(3)->textView())));
    // The count is in characters, not bytes: "南京南站" has four.
    ASSERT_TRUE(check(driver.deleteBackward(4)));
    EXPECT_EQ(form()->cellAt(3)->textView()->text(), "");
    // A new flight still being typed (the keyboard up) when submit comes reports itself first.
    ASSERT_TRUE(typeInto(4, "1"));
    // Called directly instead of tapped, so that the keyboard is still up when the form gathers
    // its values.
    form()->didApplyButtonClicked();
    // A direct call does not go through check(), so the loop has to be run here.
    advance();
    const auto sent = lastPayload("kib.pick.updatepick");
    ASSERT_TRUE(sent.is_array() && sent.size() == 3) << sent;
    // Clearing the row does not clear the value behind it: the request keeps the station it was
    // opened with.
    EXPECT_EQ(sent[2]["arivalAddr"], "南京南站");
    EXPECT_EQ(sent[2]["vehicleTrips"], "MU28011");
    EXPECT_EQ(sent[2]["arrivalDate"], kArrival);
    // "4" is the status labelled "行程变更", so the demo took this as a change and not as a new
    // request.
    EXPECT_EQ(gateway().stateful().sharedState()["transfer"][kClass]["pick"][kUser]["status"], "4");
}

TEST_F(KibPickSendTest, DecliningEitherSideShowsTheDeclinedStateAfterTheSecondFetch) {
    open();
    ASSERT_TRUE(tap("我暂不需要接送"));
    EXPECT_EQ(lastPayload("kib.pick.refusepick"), json({kUser, kClass}));
    // One fetch on opening and one after the decline; the declined state comes from the second
    // reply.
    EXPECT_EQ(callsOf(kPickInfo), 2u);
    EXPECT_TRUE(shows("\"我暂不需要接站\"")) << screen();
    EXPECT_TRUE(shows("image pick_needless")) << screen();
    ASSERT_TRUE(check(driver.pickSegment("送站")));
    ASSERT_TRUE(tap("我暂不需要接送"));
    // The drop-off segment was first made by the switch above, so its count starts there and also
    // ends at 2.
    EXPECT_EQ(callsOf(kSendInfo), 2u);
    EXPECT_TRUE(shows("\"我暂不需要送站\"")) << screen();
}

TEST_F(KibPickSendTest, PushingTheFormWhileADeclineRunsCancelsIt) {
    open();
    gateway().gate().hold("kib.pick.refusepick", json::array());
    // While the gate holds the call the loop never goes idle, so held() is used instead of tap().
    ASSERT_TRUE(held(driver.tap("我暂不需要接送")));
    ASSERT_TRUE(page->pickVC()->refuseRequest());
    ASSERT_TRUE(held(driver.tap("填写接站信息")));
    // Pushing the form cancels the decline, so a late reply cannot change the page beneath it.
    EXPECT_TRUE(page->pickVC()->refuseRequest()->isCancelled());
    gateway().gate().release("kib.pick.refusepick");
    advance();
    ASSERT_TRUE(check(driver.back()));
    // Still only the opening fetch: the released reply must not start a second one.
    EXPECT_EQ(callsOf(kPickInfo), 1u);
    EXPECT_TRUE(shows("当前没有收到您的接站信息")) << screen();
}

TEST_F(KibPickSendTest, LeavingTheDropOffFormBeforeItsReplyLeavesTheStateAsItWas) {
    open(kClass, false);
    ASSERT_TRUE(tap("填写送站信息"));
    EXPECT_TRUE(shows("| 申请送站 |")) << screen();
    ASSERT_TRUE(selectSection(0));
    ASSERT_TRUE(pickDate("2017-07-20", "yyyy-MM-dd"));
    ASSERT_TRUE(selectSection(1));
    ASSERT_TRUE(pickDate("17:05", "HH:mm"));
    ASSERT_TRUE(selectSection(2));
    ASSERT_TRUE(check(driver.pickRow("火车")));
    ASSERT_TRUE(tap("完成"));
    ASSERT_TRUE(typeInto(3, "北京南站"));
    ASSERT_TRUE(typeInto(4, "G102\n"));
    gateway().gate().hold("kib.pick.applysend", json::array());
    ASSERT_TRUE(held(driver.tap("提交信息")));
    ASSERT_TRUE(held(driver.back()));
    gateway().gate().release("kib.pick.applysend");
    advance();
    EXPECT_EQ(callsOf("kib.pick.applysend"), 1u);
    // The released reply finds the form gone, so the page is not told to fetch and keeps showing
    // its first state.
    EXPECT_EQ(callsOf(kSendInfo), 1u);
    EXPECT_TRUE(shows("当前没有收到您的送站信息")) << screen();
    // The demo did store the request, so the page and the server differ until the next fetch.
    const auto stored = gateway().stateful().sharedState()["transfer"][kClass]["send"][kUser];
    EXPECT_EQ(stored["status"], "3");
    EXPECT_EQ(stored["transportation"], "01");
}

TEST_F(KibPickSendTest, NoNetworkShowsTheErrorViewWhoseReloadFetches) {
    // Switched off before opening, so the very first fetch fails and the segment has no earlier
    // state to show.
    platform::net::NetworkSettings::shared().switchAllOff();
    open();
    EXPECT_TRUE(shows("网络不给力哦，请稍后再试！")) << screen();
    // The network must be back before the tap, because the reload fetches at once.
    platform::net::NetworkSettings::shared().restoreFromOff();
    ASSERT_TRUE(tap("重新加载"));
    EXPECT_FALSE(shows("网络不给力哦")) << screen();
    EXPECT_TRUE(shows("当前没有收到您的接站信息")) << screen();
}

TEST_F(KibPickSendTest, AStoppedGatewayShowsTheNetworkErrorView) {
    open();
    demo().stop();
    // This decline fails without a word; the error view is only expected from the fetch that
    // follows.
    ASSERT_TRUE(tap("我暂不需要接送"));
    page->pickVC()->fetch();
    advance();
    EXPECT_TRUE(shows("网络不给力哦，请稍后再试！")) << screen();
}

TEST_F(KibPickSendTest, AnotherErrorShowsItsMessageForTwoSecondsAndKeepsTheState) {
    open();
    // Set after opening, so that there is a loaded state for the failure to leave alone.
    gateway().answers().set(kPickInfo, demo::ServiceAnswer::failure(30001, "服务繁忙"));
    page->pickVC()->loadDataAgain();
    // Half a second is enough for the reply and still within the two seconds the message stays up.
    advance(0.5);
    auto* overlay = platform::StatusOverlay::current();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->history().back().text, "服务繁忙");
    EXPECT_EQ(overlay->history().back().duration, 2);
    EXPECT_TRUE(shows("当前没有收到您的接站信息")) << screen();
    EXPECT_FALSE(shows("网络不给力哦")) << screen();
}

TEST_F(KibPickSendTest, AnEndedSessionKeyIsRenewedAndTheInfoStillLoads) {
    open();
    demo().command("sessions expire");
    page->pickVC()->loadDataAgain();
    advance();
    // The renewal and the repeated call go on behind the page, with no message to the user.
    EXPECT_TRUE(overlays().empty());
    EXPECT_TRUE(shows("当前没有收到您的接站信息")) << screen();
    EXPECT_FALSE(shows("网络不给力哦")) << screen();
}

TEST_F(KibPickSendTest, AKeyRefusedEvenRenewedShowsTheNetworkErrorView) {
    open();
    // The fixed answer meets the renewed key as well, so this ends in the error view, unlike the
    // expired session above.
    gateway().answers().set(kPickInfo, demo::ServiceAnswer::httpStatus(401));
    page->pickVC()->loadDataAgain();
    advance();
    EXPECT_TRUE(overlays().empty());
    EXPECT_TRUE(shows("网络不给力哦，请稍后再试！")) << screen();
}

TEST_F(KibPickSendTest, AFailedDeclineIsSilent) {
    open();
    gateway().answers().set("kib.pick.refusepick", demo::ServiceAnswer::failure(30002, "拒绝失败"));
    ASSERT_TRUE(tap("我暂不需要接送"));
    EXPECT_TRUE(overlays().empty());
    // A second fetch follows only a decline that succeeded.
    EXPECT_EQ(callsOf(kPickInfo), 1u);
    EXPECT_TRUE(shows("当前没有收到您的接站信息")) << screen();
}

TEST_F(KibPickSendTest, LeavingThePickUpFormCancelsItsRequest) {
    open();
    ASSERT_TRUE(tap("填写接站信息"));
    fillPickUp();
    gateway().gate().hold("kib.pick.applypick", json::array());
    ASSERT_TRUE(held(driver.tap("提交信息")));
    auto* shown = form();
    ASSERT_TRUE(shown && shown->applySendRequest());
    // Kept before going back, because the form may be gone afterwards and must not be asked for it
    // then.
    const auto request = shown->applySendRequest();
    ASSERT_TRUE(held(driver.back()));
    EXPECT_TRUE(request->isCancelled());
    gateway().gate().release("kib.pick.applypick");
    advance();
    EXPECT_EQ(callsOf(kPickInfo), 1u);
}

TEST_F(KibPickSendTest, LeavingThePageCancelsItsFetch) {
    gateway().gate().hold(kPickInfo, json::array());
    // Built by hand instead of with open(), whose advance() waits for a loop that the held fetch
    // keeps busy.
    auto made = KibPageRegistry::shared().pageWithClassName(
        "KibPickSendViewController", {{"classId", kClass}, {"showPick", true}});
    page = std::dynamic_pointer_cast<KibPickSendViewController>(made);
    ASSERT_TRUE(held(platform::DriverResult::done("")));
    nav->pushViewController(made, false);
    ASSERT_TRUE(held(driver.back()));
    ASSERT_TRUE(page->pickVC()->fetchRequest());
    EXPECT_TRUE(page->pickVC()->fetchRequest()->isCancelled());
    gateway().gate().release(kPickInfo);
    advance();
    // The view for a missing request is made from a reply, so its absence shows that the released
    // one was ignored.
    EXPECT_FALSE(page->pickVC()->noRequestView());
}

TEST_F(KibPickSendTest, APayloadThatIsNoDictionaryShowsAnOwnRequestWithEmptyRows) {
    gateway().answers().set(kPickInfo, demo::ServiceAnswer::withPayload(json::array({1, 2})));
    open();
    EXPECT_TRUE(page->pickVC()->studentPage());
    // A missing date counts as 0 seconds, which at UTC+8 is 08:00 on 1970-01-01.
    EXPECT_TRUE(shows("\"到达日期\"\n\"1970-01-01\"\n")) << screen();
    // A null transport code falls back to "其他", as the detail form of transportationName does.
    EXPECT_TRUE(shows("\"交通工具\"\n\"其他\"\n")) << screen();
    EXPECT_TRUE(shows("[修改]")) << screen();
}

}  // namespace
}  // namespace transfer::test
