// The rules of the attendance pages as tables: the period sent at the day's boundaries, the scan
// frame's rect of interest, which queued scans are one, the rate and its ring, the batch
// message, and the typing of the class menu's code boxes.
#include <gtest/gtest.h>

#include "app/enrolment/attendance/KibSigninViewController.h"
#include "app/enrolment/attendance/KibStudentSigninView.h"
#include "app/enrolment/attendance/WyxAdminSignQRScanController.h"
#include "app/enrolment/attendance/WyxAdminSignTableHeadView.h"
#include "app/enrolment/attendance/WyxSignBatch.h"
#include "app/enrolment/model/WyxAdminSignUp.h"
#include "app/gateway/KibHTTPEngine.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "tests/app/enrolment/attendance/AttendanceFixture.h"

using nlohmann::json;

namespace attendance::test {
namespace {

using Tables = AttendanceFixture;

// The period changes exactly on the boundary second: 11:59:59 sends 0, while 12:00:00 already
// sends 2, and 17:59:59 sends 1, while 18:00:00 sends 2. Midnight itself counts as 2 too. The
// hours are those of the device's zone, which the fixture fixes at UTC+8.
TEST_F(Tables, ThePeriodSentFollowsTheDeviceClockWithTheBoundariesInTheEvening) {
    const struct {
        double at;
        int period;
    } rows[] = {{0, 2}, {12 * kHour - 1, 0}, {12 * kHour, 2}, {18 * kHour - 1, 1}, {18 * kHour, 2}};
    for (const auto& row : rows) {
        clock()->set(kMidnight + row.at);
        KibHTTPEngine::sharedEngine()->revise_adminCheckSignUpStatusWithClassId(
            std::string(kClass), [](const auto&) {}, [](const auto&) {});
        // The request has to finish before the recorder is read. If a row sent nothing,
        // lastPayload would give the previous row's call, or null on the first row, and the
        // comparison would still fail because the times differ.
        settle();
        const auto sent = lastPayload("kib.signup.checksignisstart");
        // The body is a plain array in a fixed order: class, time in milliseconds, period. One
        // second before noon gives 1797393599000 and period 0.
        EXPECT_EQ(sent,
                  json({kClass, static_cast<long long>(kMidnight + row.at) * 1000, row.period}))
            << row.at;
    }
}

// The rect is in fractions of the camera picture with the axes swapped: x and width come from the
// page's vertical side, y and height from its horizontal side. On the 320 by 568 page the picture
// is 568.89 high, so 0.44 is cut at the top and x is 174.44 / 568.89, about 0.307. On the 375 by
// 812 page it is 456.75 wide, so 40.875 is cut at the left and y is 118.375 / 456.75, about 0.259.
TEST(AttendanceRects, TheScanFrameMapsToTheCameraByTheSideThePictureSpans) {
    const struct {
        platform::Size page;
        platform::Rect frame;
        platform::Rect expected;
    } rows[] = {
        // 568 / 320 is below 1920 / 1080: the picture spans the width, cut at top and bottom.
        {{320, 568},
         {50, 174, 220, 220},
         {(174 + (320 * 1920 / 1080.0 - 568) / 2) / (320 * 1920 / 1080.0), 50 / 320.0,
          220 / (320 * 1920 / 1080.0), 220 / 320.0}},
        // 812 / 375 is above: the picture spans the height, cut at both sides.
        {{375, 812},
         {77.5, 296, 220, 220},
         {296 / 812.0, (77.5 + (812 * 1080 / 1920.0 - 375) / 2) / (812 * 1080 / 1920.0),
          220 / 812.0, 220 / (812 * 1080 / 1920.0)}},
    };
    for (const auto& row : rows) {
        const auto rect = WyxAdminSignQRScanController::rectOfInterest(row.page, row.frame);
        EXPECT_NEAR(rect.origin.x, row.expected.origin.x, 1e-9) << row.page.height;
        EXPECT_NEAR(rect.origin.y, row.expected.origin.y, 1e-9) << row.page.height;
        EXPECT_NEAR(rect.size.width, row.expected.size.width, 1e-9) << row.page.height;
        EXPECT_NEAR(rect.size.height, row.expected.size.height, 1e-9) << row.page.height;
        // The camera's centre lies in a frame centred on the page.
        EXPECT_TRUE(rect.minX() < 0.5 && rect.maxX() > 0.5 && rect.minY() < 0.5 &&
                    rect.maxY() > 0.5);
    }
}

// Two scans are one when trainee, class, period and the device's calendar day all agree; the time
// within the day doesn't count. The row at 00:01 local time is 16:01 UTC on the day before, so
// comparing days in UTC would wrongly split it from the 09:00 scan.
TEST_F(Tables, QueuedScansAreOneForTheSameTraineeClassDayAndPeriod) {
    auto scan = [](const char* user, const char* klass, double seconds, long long period) {
        auto record = std::make_shared<WyxAdminSignCommit>();
        record->setUserId(user);
        record->setTrainId(klass);
        // The date is held in milliseconds, so whole seconds are multiplied by 1000.
        record->setDate(static_cast<long long>(seconds) * 1000);
        record->setTime(period);
        return record;
    };
    const auto first = scan("10004", kClass, kMorning, 0);
    const struct {
        const char* name;
        std::shared_ptr<WyxAdminSignCommit> other;
        bool equal;
    } rows[] = {
        {"same day, later", scan("10004", kClass, kMorning + 2 * kHour, 0), true},
        {"same day, before midnight in UTC", scan("10004", kClass, kMidnight + 60, 0), true},
        {"other day", scan("10004", kClass, kMorning + 24 * kHour, 0), false},
        {"other period", scan("10004", kClass, kMorning, 1), false},
        {"other trainee", scan("10002", kClass, kMorning, 0), false},
        {"other class", scan("10004", "c1001", kMorning, 0), false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(first->equalsTo(*row.other), row.equal) << row.name;
        // Equality must hold from either side, so that the answer doesn't depend on which scan was
        // queued first.
        EXPECT_EQ(row.other->equalsTo(*first), row.equal) << row.name;
    }
}

// The rate is (should - notSigned) / should, and 0 when should is zero or negative. The text
// rounds to a whole percent, so 42 of 48, or 87.5%, reads 88%. More absentees than expected people
// give a negative text, as 2 and 3 give -50%, but the ring stops at 0.
TEST(AttendanceRates, TheRateTextAndTheRingFollowTheCounts) {
    using H = WyxAdminSignTableHeadView;
    const struct {
        long long should, notSigned;
        const char* text;
        double ring;
    } rows[] = {{3, 1, "签到率67%", 2.0 / 3},   {0, 0, "签到率0%", 0},  {3, 0, "签到率100%", 1},
                {3, 3, "签到率0%", 0},          {-1, 5, "签到率0%", 0}, {2, 3, "签到率-50%", 0},
                {48, 6, "签到率88%", 42.0 / 48}};
    for (const auto& row : rows) {
        const double rate = H::rateOf(row.should, row.notSigned);
        EXPECT_EQ(H::rateText(rate), row.text) << row.should << "/" << row.notSigned;
        EXPECT_NEAR(H::ringEnd(rate), row.ring, 1e-9) << row.should << "/" << row.notSigned;
    }
    EXPECT_EQ(WyxSignBatch::message(3, 1), "代签3次，准假1次");
}

// Length is counted in characters, not bytes: the four Chinese characters fill the four labels
// though they take twelve bytes in UTF-8. A code of three or five characters still shows the
// inspecting panel, with blank labels; only a null code brings back the start panel.
TEST_F(Tables, TheCodeLabelsShowOnlyACodeOfFourCharacters) {
    auto head = platform::make<WyxAdminSignTableHeadView>();
    const struct {
        json code;
        std::vector<std::string> labels;
        bool inspecting;
    } rows[] = {{"4821", {"4", "8", "2", "1"}, true},
                {"签到码四", {"签", "到", "码", "四"}, true},
                {"482", {"", "", "", ""}, true},
                {"48210", {"", "", "", ""}, true},
                {nullptr, {"", "", "", ""}, false}};
    for (const auto& row : rows) {
        auto signUp = makeModel<WyxAdminSignUp>(json{{"code", row.code}, {"shouldSignPeople", 3}});
        // One view serves all rows, so the row with 482 also proves that the labels of the code
        // before it are cleared.
        head->updateSignUp(signUp);
        std::vector<std::string> shown;
        for (const auto& label : head->labels()) shown.push_back(label->text());
        if (row.inspecting) EXPECT_EQ(shown, row.labels) << row.code;
        EXPECT_EQ(head->inspectBgView()->isHidden(), !row.inspecting) << row.code;
        EXPECT_EQ(head->startBgView()->isHidden(), row.inspecting) << row.code;
    }
}

// The fifth key is dropped, not kept out of sight: after 12345, two deletions leave 12, where a
// stored 5 would have left 123. The next key then fills the first empty box.
TEST_F(Tables, TheClassMenuCodeBoxesTakeFourKeysAndDeleteFromTheLast) {
    auto page = open<KibSigninViewController>("KibSigninViewController",
                                              {{"course", classArgument()}, {"userRole", "06"}});
    ASSERT_TRUE(page && page->studentSigninView()) << screen();
    auto& field = *page->studentSigninView()->textField();
    // The keys are typed without naming a field, so this one needs the focus first.
    ASSERT_TRUE(field.becomeFirstResponder());
    auto boxes = [&] {
        std::vector<std::string> texts;
        for (const auto& label : page->studentSigninView()->labels())
            texts.push_back(label->text());
        return texts;
    };
    ASSERT_TRUE(typeKeys("12345"));
    EXPECT_EQ(boxes(), (std::vector<std::string>{"1", "2", "3", "4"}));
    ASSERT_TRUE(check(driver.deleteBackward(2)));
    EXPECT_EQ(boxes(), (std::vector<std::string>{"1", "2", "", ""}));
    ASSERT_TRUE(typeKeys("9"));
    EXPECT_EQ(boxes(), (std::vector<std::string>{"1", "2", "9", ""}));
    // Three digits are no code: nothing goes out.
    ASSERT_TRUE(tap(KibStudentSigninView::kButtonTitle));
    EXPECT_EQ(callsOf("kib.signup.signup"), 0u);
    // The overlay's history is searched, so the message counts even if it is no longer on screen.
    EXPECT_TRUE(overlaid(KibStudentSigninView::kEmptyCode)) << screen();
}

// Roles are compared as two-character texts with their leading zero. Role 06, with which the code
// box test opens the page, is among those that don't see the code.
TEST_F(Tables, TheRolesThatSeeTheCodeOnTheTicket) {
    for (const char* role : {"01", "02", "05"})
        EXPECT_TRUE(KibSigninViewController::seesCode(role));
    for (const char* role : {"03", "04", "06", ""})
        EXPECT_FALSE(KibSigninViewController::seesCode(role)) << role;
}

}  // namespace
}  // namespace attendance::test
