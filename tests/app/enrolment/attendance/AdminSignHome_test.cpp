// The administrator's home against the demo: starting the period's sign-in fills the code and
// the title, the trainee's code sign-in through "我要签到" is taken once a period, the start is
// refused for a class not begun or over, and the scan row waits for a started sign-in.
#include <gtest/gtest.h>

#include "app/enrolment/attendance/AdminSignMainController.h"
#include "app/enrolment/attendance/WyxAdminSignQRScanController.h"
#include "app/enrolment/attendance/WyxStuSignMainController.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/foundation/Json.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TextField.h"
#include "tests/app/enrolment/attendance/AttendanceFixture.h"

using nlohmann::json;

namespace attendance::test {
namespace {

// Opens the administrator's home on the demo class and reads back what it shows and sends.
class AdminSignHomeTest : public AttendanceFixture {
  protected:
    // The flag travels in the class argument: "1" is refused as not begun and "2" as over, while
    // "0" and an empty text let the sign-in start.
    std::shared_ptr<AdminSignMainController> openHome(const char* checked = "0") {
        return open<AdminSignMainController>("AdminSignMainController",
                                             {{"trainClass", classArgument(6, checked)}});
    }
    // A moment of the last minute on the clock, in whole seconds times 1000.
    bool isNow(const json& sent) const {
        // Checked first because get() throws on text or null; a fractional number is refused here
        // too.
        if (!sent.is_number_integer()) return false;
        const long long value = sent.get<long long>();
        // The clock is cut to whole seconds before it is multiplied. At 100.7 s the limit is
        // 100000, so whole thousands from 41000 to 100000 pass, while 40000 is too old and 100700
        // is no whole second.
        const long long now = static_cast<long long>(clock()->now()) * 1000;
        return value % 1000 == 0 && value <= now && value > now - 60000;
    }
    // Joins the header's labels in their order, so a digit in the wrong label shows as a wrong
    // code.
    std::string codeShown(const AdminSignMainController& home) {
        std::string code;
        for (const auto& label : home.tableHeadView()->labels()) code += label->text();
        return code;
    }
};

TEST_F(AdminSignHomeTest, StartingFillsTheCodeAndTheTraineeSignsInWithItOnceAPeriod) {
    auto home = openHome();
    ASSERT_TRUE(home) << screen();
    EXPECT_TRUE(shows("发起12月16日上午时段签到")) << screen();
    EXPECT_TRUE(shows("| 签到 |")) << screen();
    ASSERT_TRUE(tap("发起签到"));
    const auto started = lastPayload("kib.signup.signstartbyadmin");
    EXPECT_TRUE(isNow(started[1])) << started;
    // The moment cannot be known beforehand, so it is checked by isNow() and then put back into
    // the expected list. The comparison thereby fixes the class, period 0 for the morning and the
    // absence of further elements.
    EXPECT_EQ(started, json({kClass, started[1], 0}));
    // A missing code becomes an empty text, which fails the length check instead of reading an
    // empty optional.
    const auto code = platform::Json::text(home->currentSignUp()->code()).value_or("");
    ASSERT_EQ(code.size(), 4u);
    EXPECT_EQ(codeShown(*home), code);
    EXPECT_TRUE(shows("| 12月16日上午 |")) << screen();
    EXPECT_TRUE(shows("签到率0%")) << screen();
    // The ring is turned back a quarter so that it grows clockwise from the top.
    const auto& ring = home->tableHeadView()->circleLayer();
    ASSERT_TRUE(ring);
    // A turn by minus 90 degrees has a sine of -1, which stands in b, and its negation in c. The
    // tolerance absorbs the rounding of sine and cosine.
    const auto turn = ring->affineTransform();
    EXPECT_NEAR(turn.b, -1, 1e-9);
    EXPECT_NEAR(turn.c, 1, 1e-9);
    // A square turned a quarter about its centre keeps its frame, so the turn must not shift the
    // ring.
    EXPECT_EQ(ring->frame(), (platform::Rect{5, 5, 200, 200}));

    ASSERT_TRUE(check(driver.selectRow("我要签到")));
    ASSERT_TRUE(dynamic_cast<WyxStuSignMainController*>(top())) << screen();
    ASSERT_TRUE(check(driver.tapView(driver.findHandle("#tf1"))));
    // The code is typed as one run of keys from the first field; the page moves the focus on from
    // field to field.
    ASSERT_TRUE(typeKeys(code));
    ASSERT_TRUE(tap("确认签到"));
    EXPECT_TRUE(overlaid("签到成功")) << screen();
    // Success closes the code page by itself and uncovers the same home object, whose rate then
    // rises to 20%, one trainee of five.
    EXPECT_EQ(top(), home.get());
    const auto signedIn = lastPayload("kib.signup.stusignup");
    EXPECT_TRUE(isNow(signedIn[2])) << signedIn;
    EXPECT_EQ(signedIn, json({"10001", kClass, signedIn[2], 0, code}));
    // The page's status check on coming back counts the trainee in.
    EXPECT_TRUE(shows("签到率20%")) << screen();

    // The second try repeats the first with the same code in the same period, so only the earlier
    // sign-in can explain the refusal.
    ASSERT_TRUE(check(driver.selectRow("我要签到")));
    ASSERT_TRUE(check(driver.tapView(driver.findHandle("#tf1"))));
    ASSERT_TRUE(typeKeys(code));
    ASSERT_TRUE(tap("确认签到"));
    EXPECT_TRUE(overlaid("用户已签到")) << screen();
    auto* again = dynamic_cast<WyxStuSignMainController*>(top());
    ASSERT_TRUE(again) << screen();
    // After a refusal the page stays open and its button must work again, or the trainee could not
    // make another try.
    EXPECT_TRUE(again->tableHeadView()->certainBtn()->isEnabled());
}

TEST_F(AdminSignHomeTest, AShortCodeSendsNothingAndTheButtonIsOffWhileSending) {
    auto home = openHome();
    ASSERT_TRUE(tap("发起签到"));
    ASSERT_TRUE(check(driver.selectRow("我要签到")));
    auto* page = dynamic_cast<WyxStuSignMainController*>(top());
    ASSERT_TRUE(page);
    ASSERT_TRUE(check(driver.tapView(driver.findHandle("#tf1"))));
    ASSERT_TRUE(typeKeys("12"));
    ASSERT_TRUE(tap("确认签到"));
    EXPECT_TRUE(overlaid("请输入四位验证码")) << screen();
    // The length is checked on the page, before any request goes out.
    EXPECT_EQ(callsOf("kib.signup.stusignup"), 0u);
    // The code is counted in characters: two Chinese characters (six bytes) are still short.
    page->stuSignTableHeadViewCertainBtnClicked("一二");
    pump();
    EXPECT_EQ(callsOf("kib.signup.stusignup"), 0u);
    // Deleting in the second field empties it and moves back to the first.
    ASSERT_TRUE(check(driver.tapView(driver.findHandle("#tf2"))));
    // The fields hold 1 and 2 here. Deleting in the second leaves 1 as the whole code, with the
    // focus on the first field.
    ASSERT_TRUE(check(driver.deleteBackward()));
    EXPECT_EQ(page->tableHeadView()->code(), "1");
    EXPECT_TRUE(page->tableHeadView()->tfs()[0]->isFirstResponder());
    ASSERT_TRUE(check(driver.tapView(driver.findHandle("#tf2"))));
    // Typed from the second field, the three digits fill fields two to four, making 1234 with the
    // focus on the last.
    ASSERT_TRUE(typeKeys("234"));
    EXPECT_TRUE(page->tableHeadView()->tfs()[3]->isFirstResponder());
    gateway().gate().hold("kib.signup.stusignup", json::array());
    // The answer is held back at the gate, so the page stays in the middle of sending and the
    // disabled button can be observed before the release.
    ASSERT_TRUE(driver.tap("确认签到").ok);
    pump();
    EXPECT_FALSE(page->tableHeadView()->certainBtn()->isEnabled());
    gateway().gate().releaseAll();
    advance();
    EXPECT_TRUE(overlaid("签到码错误")) << screen();
    EXPECT_TRUE(page->tableHeadView()->certainBtn()->isEnabled());
    // The refused code stays in the fields, so one wrong digit can be corrected without typing all
    // four again.
    EXPECT_EQ(page->tableHeadView()->code(), "1234");
}

TEST_F(AdminSignHomeTest, AClassNotBegunOrOverIsRefusedAndTheScanWaitsForAStart) {
    for (const char* checked : {"1", "2"}) {
        auto home = openHome(checked);
        ASSERT_TRUE(tap("发起签到"));
        EXPECT_TRUE(overlaid(checked[0] == '1' ? "培训班还未开始" : "培训班已结束")) << screen();
        // Leaves the refused home, so the next one is opened from the same place.
        ASSERT_TRUE(check(driver.back()));
    }
    // Counted after both classes: the refusal comes from the page itself and the service is never
    // asked to start.
    EXPECT_EQ(callsOf("kib.signup.signstartbyadmin"), 0u);
    auto home = openHome("");
    ASSERT_TRUE(check(driver.selectRow("扫码签到")));
    EXPECT_TRUE(overlaid("当前签到尚未发起")) << screen();
    // The refused row opens nothing and the home stays on top; after the start the very same row
    // leads to the scanner.
    EXPECT_EQ(top(), home.get());
    ASSERT_TRUE(tap("发起签到"));
    ASSERT_TRUE(check(driver.selectRow("扫码签到")));
    auto* scan = dynamic_cast<WyxAdminSignQRScanController*>(top());
    ASSERT_TRUE(scan) << screen();
    // The scanner needs the class handed over by the home, since its scans are sent under that id.
    EXPECT_EQ(scan->classId(), kClass);
}

TEST_F(AdminSignHomeTest, ATraineeRoleSeesNoOwnSignInRowAndTheLastCheckWins) {
    auto home = open<AdminSignMainController>("AdminSignMainController",
                                              {{"trainClass", classArgument(2)}});
    // The row is left out for role 2, whereas the homes opened with role 6 offer it.
    EXPECT_FALSE(shows("我要签到")) << screen();
    // Two checks answered in reverse order: the one answered last is shown.
    gateway().gate().hold("kib.signup.checksignisstart", json::array());
    home->loadDataAgain();
    pump();
    // Set after the request went out but before its release, so the held check comes back with
    // 7777 and the home must take that code over.
    gateway().answers().set("kib.signup.checksignisstart",
                            demo::ServiceAnswer::withPayload({{"code", "7777"}}));
    gateway().gate().releaseAll();
    advance();
    EXPECT_EQ(home->currentSignUp()->code(), "7777");
    gateway().answers().set("kib.signup.checksignisstart",
                            demo::ServiceAnswer::failure(500, "服务器错误"));
    home->loadDataAgain();
    advance();
    // The pointer is asserted before its state is read, so a home without an error view fails the
    // test instead of crashing it.
    ASSERT_TRUE(home->networkErrorView());
    EXPECT_FALSE(home->networkErrorView()->isHidden());
}

}  // namespace
}  // namespace attendance::test
