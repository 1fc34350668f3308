// The organiser's side against the demo: every trainee grouped in each list's section order,
// one trainee's request with the call button, and the receipts that move a trainee to
// "已回执" and reach the trainee's own page.
#include <gtest/gtest.h>

#include "app/transfer/pages/KibReceiptViewController.h"
#include "app/transfer/pages/KibTransferUserListViewController.h"
#include "app/transfer/pages/KibUserPickDetailViewController.h"
#include "app/transfer/pages/KibUserSendDetailViewController.h"
#include "platform/ui/Application.h"
#include "platform/ui/TextField.h"
#include "tests/app/transfer/TransferPageFixture.h"

using nlohmann::json;

namespace transfer::test {
namespace {

constexpr const char* kTrainee = "10002";
// The button is found by the name of its image.
constexpr const char* kPhoneButton = "image:class_personal_details_btn_phone_normal";

class KibTransferOrganiserTest : public TransferPageFixture {
  protected:
    void SetUp() override {
        TransferPageFixture::SetUp();
        // Comes after the base set-up, so that the organiser replaces the demo user before a page
        // is opened.
        signInAs(kOrganiser);
    }
    // Turns a list into one line per section, such as "已回执: 李明 张三", so that the order of sections
    // and of names is compared in one step.
    static std::vector<std::string> namesOf(const KibTransferUserListViewController& list) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < list.sections().size(); ++i) {
            // Titles and sections are parallel lists: the same index must mean the same status in
            // both.
            std::string line = list.sectionTitles()[i] + ":";
            for (const auto& record : list.sections()[i])
                line += " " + record->valueForKey("userName").get<std::string>();
            out.push_back(line);
        }
        return out;
    }
};

TEST_F(KibTransferOrganiserTest, EachListHasItsSectionOrderAndATraineeOpensWithTheSectionName) {
    open();
    const auto& list = page->pickVC()->adminPage();
    ASSERT_TRUE(list) << screen();
    // Pick-up puts changed trips first, while drop-off below puts those who need a ride first; the
    // remaining sections run in the same order.
    EXPECT_EQ(namesOf(*list),
              (std::vector<std::string>{"行程变更: Zsolt", "需要接送站: 李明", "已回执: 张三",
                                        "不需要接送站: 王芳", "待定: 陈晓 Zhang Shan"}));
    EXPECT_TRUE(shows("\"待定\"\n\"2人\"")) << screen();
    ASSERT_TRUE(check(driver.selectRow("李明")));
    auto* detail = dynamic_cast<KibUserPickDetailViewController*>(top());
    ASSERT_TRUE(detail) << screen();
    // The request names the trainee who was tapped, not the organiser who is signed in.
    EXPECT_EQ(lastPayload("kib.pick.userpickinfo"), json({kTrainee, kClass}));
    EXPECT_TRUE(shows("| 接站详情 |")) << screen();
    EXPECT_TRUE(shows("\"李明\"\n\"需要接送站\"")) << screen();
    EXPECT_TRUE(shows("\"南站\"")) << screen();
    EXPECT_TRUE(shows("[发送回执]")) << screen();
    // The segments belong to the page under the detail, so that has to be on top again first.
    ASSERT_TRUE(check(driver.back()));
    ASSERT_TRUE(check(driver.pickSegment("送站")));
    EXPECT_EQ(namesOf(*page->sendVC()->adminPage()),
              (std::vector<std::string>{"需要接送站: 李明", "行程变更: Zsolt", "已回执: 张三",
                                        "不需要接送站: 王芳", "待定: 陈晓 Zhang Shan"}));
    // The demo's records carry only the keys the models know.
    EXPECT_FALSE(logHolds("is not found"));
}

TEST_F(KibTransferOrganiserTest, ThePhoneButtonCallsTheStoredNumber) {
    open();
    ASSERT_TRUE(check(driver.selectRow("李明")));
    ASSERT_TRUE(tap(kPhoneButton));
    // Asserted rather than expected, because back() on an empty list is undefined.
    ASSERT_FALSE(platform::Application::sharedApplication().openedURLs().empty());
    EXPECT_EQ(platform::Application::sharedApplication().openedURLs().back(), "tel://13800001002");
}

TEST_F(KibTransferOrganiserTest, APickUpReceiptPopsTheDetailAndTheTraineeMovesToReceipted) {
    open();
    ASSERT_TRUE(check(driver.selectRow("李明")));
    ASSERT_TRUE(tap("发送回执"));
    // A pick-up receipt carries no time or place, so one tap sends it without a further form.
    EXPECT_EQ(lastPayload("kib.pick.receiptpick"), json({kTrainee, kClass}));
    EXPECT_EQ(top(), page.get());
    EXPECT_EQ(callsOf("kib.pick.pickinfo"), 2u);
    // 李明 was alone under "需要接送站". That section disappears once empty, and "已回执" moves from index 2
    // to 1.
    EXPECT_EQ(namesOf(*page->pickVC()->adminPage())[1], "已回执: 李明 张三");
    // The trainee's own page now reads the arrangement with its contact.
    nav->popToRootViewControllerAnimated(false);
    // The organiser's page is popped first, so that open() makes a new one that reads the new
    // user.
    signInAs(kTrainee);
    open();
    EXPECT_TRUE(shows("已收到您的接送站信息，车辆调度中...")) << screen();
    EXPECT_TRUE(shows("接送站联系人：刘师傅  13900002001")) << screen();
}

TEST_F(KibTransferOrganiserTest, TheDropOffReceiptNeedsATimeAndAPlaceAndSendsBlanksAsTyped) {
    open(kClass, false);
    ASSERT_TRUE(check(driver.selectRow("李明")));
    auto* detail = dynamic_cast<KibUserSendDetailViewController*>(top());
    ASSERT_TRUE(detail) << screen();
    ASSERT_TRUE(tap("发送回执"));
    auto* receipt = dynamic_cast<KibReceiptViewController*>(top());
    ASSERT_TRUE(receipt) << screen();
    ASSERT_TRUE(tap("确认回执"));
    // The time is checked before the place, so with both missing only the time is named.
    EXPECT_EQ(overlays().back(), "error 请选择集合时间");
    // The tap goes to the view around the time field, and the date sheet opens from there.
    ASSERT_TRUE(check(driver.tapView(receipt->timeTF()->superview())));
    ASSERT_TRUE(pickDate("2017-07-21 07:30", "yyyy-MM-dd HH:mm"));
    EXPECT_EQ(receipt->timeTF()->text(), "2017-07-21 07:30");
    ASSERT_TRUE(tap("确认回执"));
    EXPECT_EQ(overlays().back(), "error 请输入集合地点");
    EXPECT_EQ(callsOf("kib.pick.receiptsend"), 0u);
    ASSERT_TRUE(check(driver.tapView(receipt->addrTF())));
    // Two spaces pass as a place: the check looks for an empty text and does not trim.
    ASSERT_TRUE(check(driver.type("  ")));
    ASSERT_TRUE(tap("确认回执"));
    // 1500593400000 is 2017-07-21 07:30 at UTC+8, the minute picked above.
    EXPECT_EQ(
        lastPayload("kib.pick.receiptsend"),
        json({kTrainee, kClass, {{"sDepartureTime", 1500593400000}, {"sDepartureAddr", "  "}}}));
    // Unlike the pick-up receipt, this one returns to the detail, which fetches the trainee again
    // and then shows the new status without the button.
    EXPECT_EQ(top(), detail);
    EXPECT_EQ(callsOf("kib.pick.usersendinfo"), 2u);
    EXPECT_TRUE(shows("\"李明\"\n\"已回执\"")) << screen();
    EXPECT_FALSE(shows("[发送回执]")) << screen();
    // The list below was refreshed too: with "需要接送站" empty and gone, "已回执" is at index 1 behind
    // the changed trips.
    EXPECT_EQ(namesOf(*page->sendVC()->adminPage())[1], "已回执: 李明 张三");
}

TEST_F(KibTransferOrganiserTest, OnlyTheOrganiserMayReadATraineesRequest) {
    // Signs the ordinary demo user back in over the organiser from SetUp.
    signInAs(kUser);
    // Pushed directly, so that the refusal comes from the service and not from a list that offers
    // no such row.
    auto detail = platform::make<KibUserPickDetailViewController>();
    detail->setClassId(kClass, kTrainee, "需要接送站");
    nav->pushViewController(detail, false);
    advance();
    EXPECT_EQ(overlays().back(), "error 您不是本班的接送站负责人");
    // A refused fetch leaves the detail without its table, so there is nothing to send a receipt
    // from.
    EXPECT_FALSE(detail->detailTable());
    EXPECT_EQ(callsOf("kib.pick.receiptpick"), 0u);
}

}  // namespace
}  // namespace transfer::test
