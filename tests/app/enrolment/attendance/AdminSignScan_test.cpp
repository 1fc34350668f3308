// The administrator's scanner against the demo: a trainee's code signs them in, a refusal about
// the trainee is shown and dropped, and any other failure waits in the class's queue with the
// moment the code was read, to be sent again from the result page.
#include <gtest/gtest.h>

#include "app/enrolment/attendance/WyxAdminSignQRScanController.h"
#include "app/enrolment/attendance/WyxAdminSignQRScanResultController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/people/qr/KibUserCode.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/media/CaptureDevice.h"
#include "platform/media/CaptureSession.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "tests/app/enrolment/attendance/AttendanceFixture.h"

using nlohmann::json;

namespace attendance::test {
namespace {

// Sends a scan the moment it is read; its single argument is a list that holds one record.
constexpr const char* kScan = "kib.signup.stusignbyadmin";
// Sends the queued scans together, from the result page.
constexpr const char* kResend = "kib.signup.stubatchsignbyadmin";

class AdminSignScanTest : public AttendanceFixture {
  protected:
    void SetUp() override {
        AttendanceFixture::SetUp();
        // Scans need a running sign-in, so the class's period is started before each test. The
        // callbacks are empty because only the demo's state matters, and settle() lets the request
        // finish before a scanner opens.
        KibHTTPEngine::sharedEngine()->revise_adminStartSignUpWithClassId(
            std::string(kClass), [](const auto&) {}, [](const auto&) {});
        settle();
    }
    std::shared_ptr<WyxAdminSignQRScanController> openScanner() {
        auto page = platform::make<WyxAdminSignQRScanController>();
        // Set before the push because both the records sent and the queue of failed scans are
        // filed under the class.
        page->setClassId(kClass);
        return push(page);
    }
    void failScans() {
        // Replaces the demo's own answer from here on. A 500 says nothing about the trainee, so
        // the scanner has to queue the scan instead of dropping it.
        gateway().answers().set(kScan, demo::ServiceAnswer::failure(500, "服务器繁忙"));
    }
};

// A refused or missing camera gives words in the scan frame, not a black page; the results
// button stays for the scans already queued.
TEST_F(AdminSignScanTest, ARefusedOrMissingCameraSaysWhyInTheScanFrame) {
    using platform::AuthorizationStatus;
    using platform::CaptureDevice;
    // Denied and restricted access share one text. The missing camera is paired with an authorized
    // status, so its own text can only come from the missing device.
    const struct {
        bool camera;
        AuthorizationStatus status;
        const char* text;
    } rows[] = {
        {true, AuthorizationStatus::Denied, WyxAdminSignQRScanController::kCameraRefused},
        {true, AuthorizationStatus::Restricted, WyxAdminSignQRScanController::kCameraRefused},
        {false, AuthorizationStatus::Authorized, WyxAdminSignQRScanController::kNoCamera},
    };
    for (const auto& row : rows) {
        CaptureDevice::setCameraAvailable(row.camera);
        CaptureDevice::setAuthorizationStatus(row.status);
        auto page = openScanner();
        EXPECT_TRUE(shows(row.text)) << screen();
        // No session is made at all, which differs from one that exists but is stopped.
        EXPECT_FALSE(page->session());
        EXPECT_TRUE(shows("[签到结果]")) << screen();
        // Takes the page away, so the next row's words cannot be mistaken for this one's.
        nav->popViewControllerAnimated(false);
        advance();
    }
    // The counterpart to the rows above: with a camera and permission the same opening does make a
    // session.
    CaptureDevice::setCameraAvailable(true);
    CaptureDevice::setAuthorizationStatus(AuthorizationStatus::Authorized);
    EXPECT_TRUE(openScanner()->session());
}

TEST_F(AdminSignScanTest, ATraineesCodeSignsThemInWithTheSoundAndTheCaptureRunsAgain) {
    auto page = openScanner();
    EXPECT_TRUE(shows("| 扫码签到 |")) << screen();
    ASSERT_TRUE(page->session()->isRunning());
    ASSERT_TRUE(scanCode("KibUserId=10002"));
    const auto sent = lastPayload(kScan);
    // The shape is asserted first because reading a missing element of a const json value is
    // undefined. The outer list holds the arguments, the inner one the scans.
    ASSERT_TRUE(sent.is_array() && sent.size() == 1 && sent[0].size() == 1) << sent;
    const auto& scan = sent[0][0];
    EXPECT_EQ(scan["userId"], "10002");
    EXPECT_EQ(scan["trainId"], kClass);
    EXPECT_EQ(scan["time"], 0);
    EXPECT_EQ(scan["date"].get<long long>() % 1000, 0);
    // The whole list is compared, so a second sound for the same scan would fail as well.
    EXPECT_EQ(platform::Application::sharedApplication().playedSystemSounds(),
              std::vector<unsigned>{1106});
    EXPECT_EQ(page->sucSet(), std::set<std::string>{"10002"});
    // The capture has to resume by itself once the answer is in; the test makes no call to restart
    // it.
    EXPECT_TRUE(page->session()->isRunning());
    // The same code again counts once; text of another kind is no trainee.
    ASSERT_TRUE(scanCode("KibUserId=10002"));
    EXPECT_EQ(page->sucSet().size(), 1u);
    ASSERT_TRUE(scanCode("KibUserId="));
    EXPECT_EQ(lastPayload(kScan)[0][0]["userId"], "");
    ASSERT_TRUE(scanCode("http://example.com"));
    EXPECT_TRUE(overlaid("无效的二维码")) << screen();
    // Three sends in all: two for 10002, whose repeat is sent again although the set keeps one
    // entry, and one for the empty id. The web address sends nothing.
    EXPECT_EQ(callsOf(kScan), 3u);
    // The demo counts the trainee in.
    KibHTTPEngine::sharedEngine()->revise_adminCheckSignUpStatusWithClassId(
        std::string(kClass), [](const auto&) {}, [](const auto&) {});
    settle();
    // None of the three sends left a record behind, the one with the empty id included.
    EXPECT_TRUE(queued().empty());
}

// A scan answered with a refused key goes out again with the renewed key: the trainee is counted,
// nothing is queued and the capture runs for the next code.
TEST_F(AdminSignScanTest, AScanAfterTheSessionsExpireIsSignedAndTheNextCodeIsRead) {
    auto page = openScanner();
    // The keys expire while the scanner is open, so the scan itself is the first request to meet
    // the refusal.
    demo().command("sessions expire");
    ASSERT_TRUE(scanCode("KibUserId=10002"));
    EXPECT_EQ(page->sucSet(), std::set<std::string>{"10002"});
    EXPECT_TRUE(queued().empty());
    EXPECT_TRUE(page->session()->isRunning());
    const auto calls = gateway().recorder().callsOf(kScan);
    // One refused call and its repeat, in this order. The page learns only of the success, so the
    // user sees no failure and the scan is not queued.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].httpStatus, 401);
    EXPECT_EQ(calls[1].messageCode, 10000);
    ASSERT_TRUE(scanCode("KibUserId=10003"));
    EXPECT_EQ(page->sucSet(), (std::set<std::string>{"10002", "10003"}));
}

// The scanner takes exactly the codes the mine tab draws, and the id they were drawn from.
TEST_F(AdminSignScanTest, TheScannerReadsTheCodesTheMineTabDrawsAndNothingElse) {
    openScanner();
    // The expected number of sends. Each valid code must raise it by exactly one, and the rejected
    // texts must leave it at three.
    std::size_t sends = 0;
    // The last id has a space and Chinese characters, so it shows that the id passes through the
    // code and the request unchanged.
    for (const std::string id : {"10002", "10003", "用户 7"}) {
        const std::string code = KibUserCode::payloadFor(id);
        ASSERT_EQ(KibUserCode::userIdOf(code), id);
        ASSERT_TRUE(scanCode(code));
        ASSERT_EQ(callsOf(kScan), ++sends) << code;
        EXPECT_EQ(lastPayload(kScan)[0][0]["userId"], id) << code;
    }
    // Near misses of the format: other capitals, a leading space, no equals sign, another key and
    // no text at all. Only the prefix in its exact spelling counts, even though an empty id after
    // it is accepted.
    for (const std::string text :
         {"kibuserid=10002", " KibUserId=10002", "KibUserId", "KibUser=10002", ""}) {
        ASSERT_FALSE(KibUserCode::userIdOf(text)) << text;
        ASSERT_TRUE(scanCode(text));
        EXPECT_EQ(callsOf(kScan), sends) << text;
    }
    EXPECT_TRUE(overlaid(WyxAdminSignQRScanController::kInvalidCode)) << screen();
}

TEST_F(AdminSignScanTest, ARefusalAboutTheTraineeIsShownAndNotQueued) {
    openScanner();
    // No answer is set here: the demo itself refuses 10009, which makes this a refusal about the
    // trainee and not a failure of the service.
    ASSERT_TRUE(scanCode("KibUserId=10009"));
    EXPECT_TRUE(overlaid("该学员已退出培训班")) << screen();
    EXPECT_TRUE(queued().empty());
}

TEST_F(AdminSignScanTest, AFailedScanIsQueuedSurvivesARestartAndIsResentOnce) {
    auto page = openScanner();
    networkOff();
    ASSERT_TRUE(scanCode("KibUserId=10004"));
    EXPECT_TRUE(overlaid("扫描失败，已缓存到本地")) << screen();
    EXPECT_EQ(queuedScans(), std::vector<std::string>{"10004 day 0 period 0"});
    // The network returns before the result page opens, so the resend can succeed while the record
    // waits in the queue.
    networkOn();
    ASSERT_TRUE(tap("签到结果"));
    auto* result = dynamic_cast<WyxAdminSignQRScanResultController*>(top());
    ASSERT_TRUE(result) << screen();
    EXPECT_TRUE(shows("[重新提交]")) << screen();
    // A scan queued while the resend is under way stays.
    gateway().gate().hold(kResend, json::array());
    ASSERT_TRUE(driver.tap("重新提交").ok);
    pump();
    // Only single scans are made to fail, so 10005 joins the queue while the resend of 10004 is
    // still held.
    failScans();
    // The scanner lies under the result page and still takes codes, which is how a new record can
    // arrive during a resend.
    ASSERT_TRUE(platform::CaptureSession::injectCode("KibUserId=10005"));
    pump();
    gateway().gate().releaseAll();
    advance();
    const auto resent = lastPayload(kResend);
    // The batch was fixed when the button was tapped, so it carries 10004 alone.
    ASSERT_EQ(resent[0].size(), 1u) << resent;
    EXPECT_EQ(resent[0][0]["userId"], "10004");
    EXPECT_EQ(callsOf(kResend), 1u);
    EXPECT_TRUE(shows("[返回]")) << screen();
    EXPECT_TRUE(result->isSuc());
    // Success removes just the records that were sent. Emptying the whole queue would lose 10005,
    // which the server has never received.
    EXPECT_EQ(queuedScans(), std::vector<std::string>{"10005 day 0 period 0"});
}

TEST_F(AdminSignScanTest, TheQueueOutlivesTheAppAndTheSignedInUser) {
    openScanner();
    failScans();
    ASSERT_TRUE(scanCode("KibUserId=10004"));
    restart();
    // Another user signs in after the restart and finds the same record, since the queue belongs
    // to the class and not to the person who scanned.
    signIn("10002");
    EXPECT_EQ(queuedScans(), std::vector<std::string>{"10004 day 0 period 0"});
    EXPECT_TRUE(platform::UserDefaults::standard().stringForKey(WyxAdminSignQueue::keyOf(kClass)));
    // The class id alone is not used as a key; the queue's entry goes under the key built by
    // keyOf().
    EXPECT_FALSE(platform::UserDefaults::standard().stringForKey(kClass));
}

TEST_F(AdminSignScanTest, AScanJustBeforeNoonWhoseFailureComesAfterIsQueuedAsMorning) {
    // Ten seconds before noon, so the code is read in the last moments of period 0.
    clock()->set(kMidnight + 12 * kHour - 10);
    openScanner();
    gateway().gate().hold(kScan, json::array());
    ASSERT_TRUE(platform::CaptureSession::injectCode("KibUserId=10004"));
    pump();
    // The failure arrives fifty seconds after noon. A record stamped on failure would fall into
    // the afternoon and sign the trainee in for the wrong period.
    clock()->set(kMidnight + 12 * kHour + 50);
    failScans();
    gateway().gate().releaseAll();
    advance();
    EXPECT_EQ(queuedScans(), std::vector<std::string>{"10004 day 0 period 0"});
    // Dates in the queue are seconds times 1000, so noon is scaled before the comparison.
    EXPECT_LT(queued()[0]["date"].get<long long>(), (kMidnight + 12 * kHour) * 1000);
}

TEST_F(AdminSignScanTest, FailedScansOfOneTraineeAndPeriodOnTwoDaysAreTwoRecords) {
    auto page = openScanner();
    failScans();
    ASSERT_TRUE(scanCode("KibUserId=10004"));
    // An hour later is still the same morning. The second failure matches the first in trainee,
    // day and period, so it adds no record.
    clock()->advance(kHour);
    ASSERT_TRUE(scanCode("KibUserId=10004"));
    EXPECT_EQ(queued().size(), 1u);
    // Only the day differs now, which is enough for a record of its own.
    nextDay();
    ASSERT_TRUE(scanCode("KibUserId=10004"));
    EXPECT_EQ(queuedScans(),
              (std::vector<std::string>{"10004 day 0 period 0", "10004 day 1 period 0"}));
}

TEST_F(AdminSignScanTest, AFailureAfterThePageHasGoneIsStillQueued) {
    // The returned page is not kept, so the test does not hold the scanner alive once it is
    // closed.
    openScanner();
    gateway().gate().hold(kScan, json::array());
    ASSERT_TRUE(platform::CaptureSession::injectCode("KibUserId=10004"));
    pump();
    // The page closes with its request still out. Queueing must therefore not depend on the page
    // being there when the failure arrives.
    ASSERT_TRUE(driver.back().ok);
    pump();
    failScans();
    gateway().gate().releaseAll();
    advance();
    EXPECT_EQ(queuedScans(), std::vector<std::string>{"10004 day 0 period 0"});
}

TEST_F(AdminSignScanTest, AFailedResendKeepsTheQueue) {
    openScanner();
    failScans();
    ASSERT_TRUE(scanCode("KibUserId=10004"));
    gateway().answers().set(kResend, demo::ServiceAnswer::failure(500, "服务器繁忙"));
    ASSERT_TRUE(tap("签到结果"));
    // A failed resend changes nothing: the record stays and the button still offers to submit, so
    // the user can try again.
    ASSERT_TRUE(tap("重新提交"));
    EXPECT_TRUE(overlaid("服务器繁忙")) << screen();
    EXPECT_TRUE(shows("[重新提交]")) << screen();
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(AdminSignScanTest, AResendTheServerRefusesLeavesTheQueueWithItsWordAndATapSendsOnce) {
    openScanner();
    failScans();
    ASSERT_TRUE(scanCode("KibUserId=10008"));
    ASSERT_EQ(queued().size(), 1u);
    // The code is 96111 here, not the 500 of the failed resend above, and the page treats it as a
    // final answer: the record leaves the queue and the message is shown.
    gateway().answers().set(kResend, demo::ServiceAnswer::failure(96111, "该学员不是本班学员"));
    ASSERT_TRUE(tap("签到结果"));
    auto* result = dynamic_cast<WyxAdminSignQRScanResultController*>(top());
    ASSERT_TRUE(result) << screen();
    // Holding the answer keeps the resend under way long enough to look at the button and tap it
    // again.
    gateway().gate().hold(kResend, json::array());
    ASSERT_TRUE(driver.tap("重新提交").ok);
    pump();
    // Inert until its answer: a second tap sends nothing.
    EXPECT_FALSE(result->funcBtn()->isEnabled());
    // What this tap reports is not checked; the single call counted after the release is the proof
    // that it sent nothing.
    driver.tap("重新提交");
    pump();
    gateway().gate().releaseAll();
    advance();
    EXPECT_EQ(callsOf(kResend), 1u);
    EXPECT_TRUE(overlaid("该学员不是本班学员")) << screen();
    EXPECT_TRUE(queued().empty());
    // Enabled again after the answer, since the button now serves to go back.
    EXPECT_TRUE(result->funcBtn()->isEnabled());
    EXPECT_TRUE(shows("[返回]")) << screen();
}

}  // namespace
}  // namespace attendance::test
