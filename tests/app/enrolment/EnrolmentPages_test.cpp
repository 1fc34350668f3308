// Enrolling as a person does on the in-process demo: a class code scanned or typed, its
// details, the trainee's details and the submit, a withdrawal, the online class's enrolment and
// its cancellation, and the web enrolment page. Each test asserts on the screen and on what the
// demo received.
#include <gtest/gtest.h>

#include "app/enrolment/KibSignUpViewController.h"
#include "app/enrolment/SignupConfirmViewController.h"
#include "app/enrolment/SignupDetailViewController.h"
#include "app/enrolment/SignupInputViewController.h"
#include "app/enrolment/WyxClassListSignUpController.h"
#include "app/enrolment/WyxOnlineEnrolInfoController.h"
#include "app/enrolment/WyxRevSignUpConfirmController.h"
#include "app/enrolment/WyxRevSignUpSuccessController.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/people/editors/WyxUserEditTextViewController.h"
#include "demo/community/CommunitySite.h"
#include "demo/gateway/CallGate.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Settings.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

using json = nlohmann::json;

// Service names by which the demo records a call; the same string sets its canned answer or holds
// it at the gate, so a changed letter here would simply match no calls.
constexpr const char* kDetails = "kib.extra.getextrainfo";
constexpr const char* kProfile = "kib.user.getuserinfobyid";
constexpr const char* kUpdate = "kib.v2.user.update";
constexpr const char* kCommit = "kib.user.committrainuserinfo";
constexpr const char* kWithdraw = "kib.user.deletetrainuserinfo";
constexpr const char* kOnlineLookup = "training.queryinfo";
constexpr const char* kOnlineSignUp = "training.signup";
constexpr const char* kOnlineCancel = "training.signcancle";
// The two codes differ in the word that picks the look-up: this one asks for a face-to-face class
// and kOnlineCode for an online one. The id is what follows the last equals sign, here c2001.
constexpr const char* kClassCode = "http://kib.example/getTrainingBasicToSignup?trainId=c2001";
constexpr const char* kOnlineCode = "http://kib.example/trainingonline?id=o2004";

class EnrolmentPagesTest : public training::test::TrainingPageFixture {
  protected:
    void SetUp() override {
        // The base fixture comes first, since the demo and the counted notices used below belong
        // to it.
        TrainingPageFixture::SetUp();
        // Lets the web enrolment page load the demo's own address; with no such host listed, the
        // last step of the web page test would be refused like its first.
        platform::Settings::shared().set("web.cookieHosts", R"(["127.0.0.7"])");
        // From here on posted[name] holds how often each of the two notifications went out, so the
        // tests can tell a lost one (0) from a doubled one (2).
        countNotices({SignupDetailViewController::kSubmitNotification,
                      WyxOnlineEnrolInfoController::kChangedNotification});
    }

    // Gives the bodies of a service's recorded calls in the recorder's order, and an empty vector
    // when there were none. Comparing the whole vector therefore checks the number of calls along
    // with their content.
    std::vector<json> bodies(const std::string& service) {
        std::vector<json> out;
        for (const auto& call : gateway().recorder().callsOf(service)) out.push_back(call.bodyJson);
        return out;
    }
    // The service answers with a list, so the single profile is wrapped in an array. Set it before
    // the page under test loads the profile.
    void answerProfile(const json& profile) {
        gateway().answers().set(kProfile, demo::ServiceAnswer::withPayload(json::array({profile})));
    }
    // Entries read as the kind, a space and the text, such as "error 没有此班级", and the match is
    // exact, so the kind has to be given too.
    bool overlaid(const std::string& text) const {
        const auto all = overlays();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    // A page the enrolment pages' openers make, with the root page as its origin.
    std::shared_ptr<platform::ViewController> open(const char* name, const KibPageArguments& args) {
        // The links hold the origin weakly, as the lock() in the first test shows; the page does
        // not keep the root page alive.
        KibPageLinks links;
        links.origin = root;
        // Made through the registry, not directly, because the registry keeps the record of
        // arguments and links that belongs to the page.
        auto page = KibPageRegistry::shared().pageWithClassName(name, args, links);
        push(page);
        return page;
    }
    template <class Page>
    Page* topAs() const {
        // Null when the top page is of another class, so asserting on the result also checks which
        // page is on top.
        return dynamic_cast<Page*>(top());
    }
    // The class's code scanned and "提交报名" tapped: the confirmation of the trainee's details,
    // or none when it did not open.
    WyxRevSignUpConfirmController* openConfirmation() {
        scan(kClassCode);
        advance();
        // A missing submit button and a wrong page both end in a null pointer, so callers assert
        // on it and print the screen.
        if (!tap("提交报名")) return nullptr;
        advance();
        return topAs<WyxRevSignUpConfirmController>();
    }
    ::testing::AssertionResult answer(const std::string& button) {
        // The first advance lets the question appear and the second lets its answer take effect.
        // Tests that must look at the moment in between, or that hold a call at the gate, use
        // driver.answerAlert directly.
        advance();
        const auto result = driver.answerAlert(button);
        advance();
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    std::optional<std::string> lastLabelOf(const char* event) const {
        // Later events overwrite earlier ones, so the last label stays; it is empty when no event
        // of that name was logged.
        std::optional<std::string> label;
        for (const auto& e : platform::AnalyticsClient::shared().events())
            if (e.name == event) label = e.label;
        return label;
    }
    demo::CommunitySite& community() {
        // The cast is dereferenced at once, so the demo must have a CommunitySite under this name.
        return *dynamic_cast<demo::CommunitySite*>(demo().site("community"));
    }
};

TEST_F(EnrolmentPagesTest, AScannedClassCodeOpensItsDetailsWithTheSubmitButton) {
    scan(kClassCode);
    advance();
    ASSERT_EQ(madeAs(top()), "SignupDetailViewController") << screen();
    // The comparison is exact, so it also shows that a scanned class carries no signUpWay, which
    // the invitation code does add.
    EXPECT_EQ(argumentsOf(top()), (json{{"classId", "c2001"}, {"showSignupButton", true}}));
    EXPECT_EQ(KibPageRegistry::shared().recordOf(top())->links.origin.lock(), root);
    for (const char* text : {"提交报名", "主办单位：省电力公司培训中心", "电力安全生产培训班",
                             "培训费:￥800 (包含食宿费:￥300)", "60人", "一线班组长"}) {
        EXPECT_TRUE(shows(text)) << text << "\n" << screen();
    }
    // The scanner's look-up, then the page's own load.
    EXPECT_EQ(bodies(kDetails), (std::vector<json>(2, json{"c2001", "10001"})));
}

TEST_F(EnrolmentPagesTest, TheScanLineStandsStillWhileAFaceToFaceLookUpRuns) {
    root->didsignupButtonClicked(nullptr);
    advance(0.4);
    auto* scanner = topAs<SignupScanViewController>();
    ASSERT_TRUE(scanner);
    // The position is read twice, 0.1 s apart, to prove that the line does move before the test
    // claims that it stands still.
    const double before = scanner->lineImageView()->frame().origin.y;
    advance(0.1);
    EXPECT_NE(scanner->lineImageView()->frame().origin.y, before);
    // A reply with a status but no class in it is what the scanner reports as "没有此班级".
    gateway().answers().set(kDetails, demo::ServiceAnswer::withPayload({{"trainStatus", 0}}));
    ASSERT_TRUE(platform::CaptureSession::injectCode(kClassCode));
    settle();
    EXPECT_TRUE(overlaid("error 没有此班级")) << testing::PrintToString(overlays());
    const double held = scanner->lineImageView()->frame().origin.y;
    // Half a second into the pause the line must not have moved at all. The 0.7 s further down
    // bring the wait to about 1.2 s, by which time the scanner has to be searching again.
    platform::RunLoop::main().runFor(0.5);
    EXPECT_EQ(scanner->lineImageView()->frame().origin.y, held);
    EXPECT_FALSE(scanner->isSearching());
    advance(0.7);
    EXPECT_TRUE(scanner->isSearching());
    EXPECT_NE(scanner->lineImageView()->frame().origin.y, held);
}

TEST_F(EnrolmentPagesTest, ARefusedCameraAlertLeadsBack) {
    // Set before the scanner opens, because the alert is expected on opening, without any code
    // being scanned.
    platform::CaptureDevice::setAuthorizationStatus(platform::AuthorizationStatus::Denied);
    root->didsignupButtonClicked(nullptr);
    advance();
    ASSERT_TRUE(topAs<SignupScanViewController>());
    EXPECT_TRUE(shows("请在设备的\"设置-隐私-相机\"中允许访问相机。")) << screen();
    ASSERT_TRUE(answer("确定"));
    EXPECT_EQ(top(), root.get());
}

TEST_F(EnrolmentPagesTest, AGenderOfMinusOneBlocksTheSubmitUntilOneIsChosen) {
    // This is a copy, so changing the gender leaves the shared profile as it is for the other
    // tests.
    auto profile = training::test::kCompleteProfile;
    profile["gender"] = -1;
    answerProfile(profile);
    auto* confirm = openConfirmation();
    ASSERT_TRUE(confirm) << screen();
    // The number -1 is shown like a missing gender. Entry 1 of values() belongs to row 1 of the
    // table, the row selected further down.
    EXPECT_EQ(confirm->values()[1], "请填写");
    ASSERT_TRUE(tap("确认并提交"));
    advance();
    EXPECT_TRUE(overlaid("error 信息不全，请完善"));
    // The refusal happens on the page: no enrolment call leaves it while a detail is missing.
    EXPECT_TRUE(bodies(kCommit).empty());

    ASSERT_TRUE(driver.selectRow(confirm->tableView(), {0, 1}).ok);
    ASSERT_TRUE(answer("男"));
    // The update is a list with one object, holding just the changed field and the user id. The
    // choice "男" travels as the number 1.
    EXPECT_EQ(bodies(kUpdate),
              (std::vector<json>{json::array({{{"gender", 1}, {"userId", "10001"}}})}));
    EXPECT_EQ(confirm->values()[1], "男");
    EXPECT_TRUE(overlaid("success 修改成功"));
    ASSERT_TRUE(tap("确认并提交"));
    advance();
    EXPECT_EQ(bodies(kCommit), (std::vector<json>{json{"10001", "c2001"}}));
}

TEST_F(EnrolmentPagesTest, ASecondTapWhileTheEnrolmentIsUnderWaySendsNothing) {
    answerProfile(training::test::kCompleteProfile);
    ASSERT_TRUE(openConfirmation()) << screen();
    // Holding the commit keeps the first enrolment open, so the second tap surely falls within it.
    gateway().gate().hold(kCommit, json::array());
    ASSERT_TRUE(tap("确认并提交"));
    // Five rounds of 0.1 s give the call time to reach the gate. The loop is run by hand because
    // the demo is holding a call, and advance() is left until the gate is open.
    for (int i = 0; i < 5; ++i) {
        platform::RunLoop::main().runFor(0.1);
        platform::RunLoop::main().runUntilIdle(0.05);
    }
    // The result is not checked, since a disabled button may refuse the tap; what counts is the
    // number of calls at the end.
    driver.tap("确认并提交");
    for (int i = 0; i < 5; ++i) {
        platform::RunLoop::main().runFor(0.1);
        platform::RunLoop::main().runUntilIdle(0.05);
    }
    gateway().gate().releaseAll();
    advance();
    // Checked after the release, so that a second call that had merely been waiting would show up
    // as well.
    EXPECT_EQ(bodies(kCommit), (std::vector<json>{json{"10001", "c2001"}}));
}

TEST_F(EnrolmentPagesTest, ThePostEditedTheEnrolmentIsFinalAndTheClassHomeLeadsBackToTheOrigin) {
    // No profile is set here, so the demo's own one is used, which lacks the post.
    auto* confirm = openConfirmation();
    ASSERT_TRUE(confirm) << screen();
    // The demo profile has no post: its row asks for it, in red.
    EXPECT_EQ(confirm->values()[3], "请填写");
    ASSERT_TRUE(tap("确认并提交"));
    advance();
    EXPECT_TRUE(overlaid("error 信息不全，请完善"));
    // Row 3 is the post, the same index as in values().
    ASSERT_TRUE(driver.selectRow(confirm->tableView(), {0, 3}).ok);
    advance();
    // The placeholder is no post: the editor starts empty and confirming it unchanged saves
    // nothing.
    auto* editor = topAs<WyxUserEditTextViewController>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->textView()->text(), "");
    ASSERT_TRUE(tap("完成"));
    advance();
    EXPECT_TRUE(overlaid("error 请输入修改信息"));
    EXPECT_TRUE(bodies(kUpdate).empty());
    ASSERT_EQ(top(), editor);
    // The tap puts the cursor in the text view, so that the typing goes there.
    ASSERT_TRUE(driver.tapView(editor->textView()).ok);
    // Spaces alone count as empty and get the same refusal as an untouched editor.
    ASSERT_TRUE(driver.type("   ").ok);
    ASSERT_TRUE(tap("完成"));
    advance();
    EXPECT_TRUE(overlaid("error 请输入修改信息"));
    // Takes the three spaces away again, so that the text is then exactly " 工程师 " with one space
    // at either end.
    ASSERT_TRUE(driver.deleteBackward(3).ok);
    ASSERT_TRUE(driver.type(" 工程师 ").ok);
    ASSERT_TRUE(tap("完成"));
    advance();
    ASSERT_EQ(top(), confirm);
    // The spaces around the post are cut before it is sent, while the body keeps the same
    // one-object form as the gender's.
    EXPECT_EQ(bodies(kUpdate),
              (std::vector<json>{json::array({{{"postName", "工程师"}, {"userId", "10001"}}})}));
    EXPECT_EQ(confirm->values()[3], "工程师");

    ASSERT_TRUE(tap("确认并提交"));
    advance();
    auto* success = topAs<WyxRevSignUpSuccessController>();
    ASSERT_TRUE(success) << screen();
    EXPECT_TRUE(shows("恭喜您，报名成功！")) << screen();
    // With the bar hidden and the edge swipe off, neither way of going back can return to the form
    // just submitted. Both must be given back on leaving, which is checked once the class home is
    // open.
    EXPECT_TRUE(nav->isNavigationBarHidden());
    EXPECT_FALSE(nav->interactivePopGestureRecognizer()->isEnabled());
    EXPECT_EQ(posted[SignupDetailViewController::kSubmitNotification], 1);
    // The label tells how the trainee came in: "扫码报名" for a scan, "邀请码报名" where signUpWay is 1.
    EXPECT_EQ(lastLabelOf("iOS_SignUp"), "扫码报名");

    ASSERT_TRUE(tap("进入培训班"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxClassMainViewController");
    EXPECT_EQ(argumentsOf(top())["mainClass"],
              (json{{"class_id", "c2001"}, {"class_name", "电力安全生产培训班"}}));
    // Two pages remain, the root and the class home. The details, the confirmation and the success
    // page have been taken out, so a single step back reaches the origin.
    ASSERT_EQ(nav->viewControllers().size(), 2u) << stackOf(*nav);
    EXPECT_EQ(nav->viewControllers()[0], root);
    EXPECT_FALSE(nav->isNavigationBarHidden());
    EXPECT_TRUE(nav->interactivePopGestureRecognizer()->isEnabled());
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_EQ(top(), root.get());
    // The demo keeps the enrolment: the class now reads as enrolled.
    gateway().recorder().clear();
    scan(kClassCode);
    advance();
    EXPECT_TRUE(shows("取消报名")) << screen();
}

// A face-to-face enrolment is carried through after its page has gone, unlike the online one
// further down, which is cancelled on leaving.
TEST_F(EnrolmentPagesTest, AnEnrolmentLeftMidRequestStillTellsTheAppAndTakesItsOverlay) {
    answerProfile(training::test::kCompleteProfile);
    auto* confirm = openConfirmation();
    ASSERT_TRUE(confirm) << screen();
    gateway().gate().hold(kCommit, json::array());
    ASSERT_TRUE(tap("确认并提交"));
    EXPECT_FALSE(tap("确认并提交"));  // disabled while the first runs
    // Going back is only a departure in mid-request once the call has arrived at the gate.
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    ASSERT_TRUE(driver.back().ok);
    // No settling while the demo holds the call: the loop runs on until the page is gone.
    ASSERT_TRUE(runUntil([&] { return top() != confirm; }));
    // Either no overlay exists or it is not showing; the first half keeps the second from being
    // asked of a null pointer.
    EXPECT_FALSE(platform::StatusOverlay::current() &&
                 platform::StatusOverlay::current()->isShowing());
    // The answer arrives when the page is already off the stack, so the notification and the
    // logged event below cannot depend on its being on screen.
    gateway().gate().release(kCommit);
    advance();
    EXPECT_EQ(bodies(kCommit).size(), 1u);
    EXPECT_EQ(posted[SignupDetailViewController::kSubmitNotification], 1);
    EXPECT_EQ(lastLabelOf("iOS_SignUp"), "扫码报名");
}

TEST_F(EnrolmentPagesTest, AnInvitationCodeForTheApprovalClassAwaitsTheAdministrator) {
    answerProfile(training::test::kCompleteProfile);
    open("SignupInputViewController", {});
    // Tapping the placeholder puts the cursor in the code field.
    ASSERT_TRUE(tap("请输入邀请码"));
    ASSERT_TRUE(driver.type("KB2026").ok);
    ASSERT_TRUE(tap("确定"));
    advance();
    ASSERT_EQ(madeAs(top()), "SignupDetailViewController") << screen();
    // The typed code KB2026 has been turned into the class id c2002, and signUpWay 1 travels with
    // it up to the label logged on success.
    EXPECT_EQ(argumentsOf(top()),
              (json{{"classId", "c2002"}, {"showSignupButton", true}, {"signUpWay", 1}}));
    // This class has a fee but no board fee of its own, hence "另计" in place of an amount.
    EXPECT_TRUE(shows("培训费:￥1200 (食宿费:另计)")) << screen();
    EXPECT_TRUE(shows("待定"));
    ASSERT_TRUE(tap("提交报名"));
    advance();
    ASSERT_TRUE(tap("确认并提交"));
    advance();
    EXPECT_TRUE(shows("报名已提交，管理员审核中")) << screen();
    EXPECT_EQ(lastLabelOf("iOS_SignUp"), "邀请码报名");
    ASSERT_TRUE(tap("查看报名详情"));
    advance();
    auto* again = topAs<SignupDetailViewController>();
    ASSERT_TRUE(again) << screen();
    EXPECT_EQ(again->classId(), "c2002");
    // The details open on a shortened stack, the root and this page, not on top of the enrolment
    // just finished.
    EXPECT_EQ(nav->viewControllers().size(), 2u) << stackOf(*nav);
    EXPECT_TRUE(shows("取消报名")) << screen();
}

TEST_F(EnrolmentPagesTest, AWithdrawalIsAnnouncedOnceAndReturnsToTheOrigin) {
    // The trainee is already enrolled in c1001 on the demo, so the page opens with the withdrawal
    // button.
    open("SignupDetailViewController", {{"classId", "c1001"}, {"showSignupButton", true}});
    advance();
    ASSERT_TRUE(tap("取消报名")) << screen();
    ASSERT_TRUE(answer("取消"));
    // Declining the question must send nothing; the same button is then tapped again and
    // confirmed.
    EXPECT_TRUE(bodies(kWithdraw).empty());
    ASSERT_TRUE(tap("取消报名"));
    ASSERT_TRUE(answer("确定"));
    EXPECT_TRUE(overlaid("success 取消报名成功"));
    // The page shows its success first and goes back by itself after a delay, which 1.5 s covers.
    advance(1.5);
    EXPECT_EQ(top(), root.get());
    EXPECT_EQ(posted[SignupDetailViewController::kSubmitNotification], 1);
    EXPECT_EQ(bodies(kWithdraw), (std::vector<json>{json{"10001", "c1001"}}));
}

TEST_F(EnrolmentPagesTest, AWithdrawalLeftWithinItsSecondStillReloadsTheTrainingTab) {
    open("SignupDetailViewController", {{"classId", "c1001"}, {"showSignupButton", true}});
    advance();
    ASSERT_TRUE(tap("取消报名")) << screen();
    advance();
    ASSERT_TRUE(driver.answerAlert("确定").ok);
    // settle() stands here in place of the advance() that answer() would make, so that the page's
    // own delay has not run out when the trainee goes back.
    settle();
    ASSERT_TRUE(overlaid("success 取消报名成功"));
    // The trainee goes back before the page does.
    nav->popToRootViewControllerAnimated(false);
    advance(1.5);
    EXPECT_EQ(top(), root.get());
    // Exactly one: the early departure neither loses the notification nor lets the delayed return
    // post it again.
    EXPECT_EQ(posted[SignupDetailViewController::kSubmitNotification], 1);
}

TEST_F(EnrolmentPagesTest, AnUnknownCodeIsTriedOnlineAndThenRefused) {
    open("SignupInputViewController", {});
    // Confirming an empty field must not start a look-up.
    ASSERT_TRUE(tap("确定"));
    advance();
    EXPECT_TRUE(bodies("kib.class.trainidbyindex").empty());
    ASSERT_TRUE(tap("请输入邀请码"));
    ASSERT_TRUE(driver.type("XX0000").ok);
    ASSERT_TRUE(tap("确定"));
    advance();
    // A single string in braces makes a one-element array in this JSON library, so the expected
    // body is a list holding just the code.
    EXPECT_EQ(bodies("kib.class.trainidbyindex"), (std::vector<json>{json{"XX0000"}}));
    // The slots are class id, invitation code and user id. A typed code leaves the first empty,
    // while a scanned one fills it and leaves the second empty.
    EXPECT_EQ(bodies(kOnlineLookup), (std::vector<json>{json{"", "XX0000", "10001"}}));
    EXPECT_TRUE(overlaid("info 邀请码无效,请重试")) << testing::PrintToString(overlays());
    EXPECT_TRUE(topAs<SignupInputViewController>());
}

TEST_F(EnrolmentPagesTest, AnOnlineCodeEnrolsAndReturnsToTheOrigin) {
    answerProfile(training::test::kCompleteProfile);
    scan(kOnlineCode);
    advance();
    auto* page = topAs<WyxOnlineEnrolInfoController>();
    ASSERT_TRUE(page) << screen();
    EXPECT_EQ(bodies(kOnlineLookup), (std::vector<json>{json{"o2004", "", "10001"}}));
    EXPECT_EQ(argumentsOf(top())["classDetail"]["id"], "o2004");
    EXPECT_TRUE(shows("新员工入职在线培训")) << screen();
    ASSERT_TRUE(tap("报名"));
    ASSERT_TRUE(answer("确定"));
    EXPECT_EQ(bodies(kOnlineSignUp), (std::vector<json>{json{"o2004", "10001"}}));
    EXPECT_TRUE(overlaid("success 报名成功"));
    // Counted over the whole test: 1 after the enrolment, and 2 after the cancellation below.
    EXPECT_EQ(posted[WyxOnlineEnrolInfoController::kChangedNotification], 1);
    EXPECT_EQ(top(), root.get());
    // Scanned again the class reads as enrolled, and the cancellation goes through.
    scan(kOnlineCode);
    advance();
    ASSERT_TRUE(tap("取消报名")) << screen();
    ASSERT_TRUE(answer("确定"));
    EXPECT_EQ(bodies(kOnlineCancel), (std::vector<json>{json{"o2004", "10001"}}));
    EXPECT_EQ(posted[WyxOnlineEnrolInfoController::kChangedNotification], 2);
    EXPECT_EQ(top(), root.get());
}

// The person leaves while the enrolment is under way: it is cancelled, its wait goes with the
// page, and no late answer announces anything or moves the navigation.
TEST_F(EnrolmentPagesTest, LeavingWhileAnEnrolmentRunsCancelsItAndTakesItsWaitAlong) {
    answerProfile(training::test::kCompleteProfile);
    scan(kOnlineCode);
    advance();
    ASSERT_TRUE(topAs<WyxOnlineEnrolInfoController>()) << screen();
    ASSERT_TRUE(tap("报名"));
    advance();
    // Held before the question is answered, since the answer is what sends the call.
    gateway().gate().hold(kOnlineSignUp, json::array());
    ASSERT_TRUE(driver.answerAlert("确定").ok);
    ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; }));
    // The finger reaches the back button once the question has left the screen.
    ASSERT_TRUE(runUntil([&] { return driver.back().ok; }));
    ASSERT_TRUE(runUntil([&] { return !topAs<WyxOnlineEnrolInfoController>(); }));
    // Kept for comparison only: once the call is released, the same page must still be on top.
    const auto* below = top();
    gateway().gate().releaseAll();
    advance();
    EXPECT_EQ(top(), below);
    EXPECT_EQ(posted[WyxOnlineEnrolInfoController::kChangedNotification], 0);
    EXPECT_FALSE(overlaid("success 报名成功"));
    EXPECT_FALSE(platform::StatusOverlay::current() &&
                 platform::StatusOverlay::current()->isShowing());
}

TEST_F(EnrolmentPagesTest, AnIncompleteProfileOpensThePersonalInformationPage) {
    auto profile = training::test::kCompleteProfile;
    // The gender is removed and not set to -1, because the online check accepts any number there
    // and only a missing one makes the profile incomplete.
    profile.erase("gender");
    answerProfile(profile);
    scan(kOnlineCode);
    advance();
    ASSERT_TRUE(tap("报名"));
    ASSERT_TRUE(answer("确定"));
    EXPECT_TRUE(overlaid("error 请完善用户信息"));
    EXPECT_EQ(madeAs(top()), "WyxUserInfoViewController");
    // The page receives the profile that was just loaded, so the trainee can complete it there.
    EXPECT_EQ(argumentsOf(top())["user"]["companyName"], "省电力公司");
    EXPECT_TRUE(bodies(kOnlineSignUp).empty());
    EXPECT_EQ(posted[WyxOnlineEnrolInfoController::kChangedNotification], 0);
}

TEST_F(EnrolmentPagesTest, ACancellationNotAnsweredWithSuccessLeavesThePageAndPostsNothing) {
    gateway().answers().set(kOnlineCancel, demo::ServiceAnswer::withPayload({{"result", "FAIL"}}));
    // The look-up is answered as already enrolled, which brings up the cancel button without
    // enrolling first.
    gateway().answers().set(
        kOnlineLookup, demo::ServiceAnswer::withPayload(
                           {{"id", "o2004"}, {"name", "新员工入职在线培训"}, {"hasSignUp", true}}));
    scan(kOnlineCode);
    advance();
    auto* page = topAs<WyxOnlineEnrolInfoController>();
    ASSERT_TRUE(page);
    ASSERT_TRUE(tap("取消报名")) << screen();
    ASSERT_TRUE(answer("确定"));
    // The call did go out, so it is the FAIL in the reply that keeps the page open and the counter
    // at 0.
    EXPECT_EQ(bodies(kOnlineCancel).size(), 1u);
    EXPECT_EQ(top(), page);
    EXPECT_EQ(posted[WyxOnlineEnrolInfoController::kChangedNotification], 0);
    EXPECT_FALSE(overlaid("success 取消报名成功"));
    EXPECT_FALSE(platform::StatusOverlay::current() &&
                 platform::StatusOverlay::current()->isShowing());
}

TEST_F(EnrolmentPagesTest, TheWebEnrolmentPageLoadsOnlyTheOrganisationsAddresses) {
    // Cleared so that the counts below cover just the two pages opened here.
    community().webPages().clearRequests();
    // The host demo.kib is not among the allowed ones. The raw pointer outlives the shared one
    // returned by open() because the navigation holds the pushed page.
    auto* refused = dynamic_cast<KibSignUpViewController*>(
        open("KibSignUpViewController", {{"codeResult", "http://demo.kib/enrol?classId=7"}}).get());
    ASSERT_TRUE(refused);
    advance();
    EXPECT_FALSE(refused->webView()->request().has_value());
    EXPECT_FALSE(refused->indicatorView());
    EXPECT_TRUE(overlaid("error 无效的二维码"));
    EXPECT_TRUE(community().webPages().requests().empty());

    // Built from the demo's configured address, whose host SetUp has allowed.
    const std::string own =
        platform::Settings::shared().string("community.address") + "/kib/app/enrol.html?classId=7";
    auto* loaded = dynamic_cast<KibSignUpViewController*>(
        open("KibSignUpViewController", {{"codeResult", own}}).get());
    advance();
    const auto seen = community().webPages().requests();
    // Asserted before the element is read, as seen[0] needs at least one request.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/kib/app/enrol.html");
    // The page joins the user id to the query that was already there, with an ampersand between
    // them.
    EXPECT_EQ(seen[0].query, "classId=7&userId=10001");
    EXPECT_FALSE(loaded->indicatorView());
    EXPECT_TRUE(shows("在线报名")) << screen();
}

TEST_F(EnrolmentPagesTest, TheCardFormWaitsForACompleteProfileAndThenSubmits) {
    int reloads = 0;
    platform::NotificationCenter::defaultCenter().addObserver(
        this, SignupConfirmViewController::kClassNotification, nullptr,
        [&reloads](const platform::Notification&) { ++reloads; });
    // Made directly and not through open(), so the class and the way of enrolling have to be set
    // by hand before the page is pushed.
    auto page = platform::make<SignupConfirmViewController>();
    page->setDetailModel(platform::JsonModelMapper::map<SignupDetailModel>(
                             json{{"trainId", "c2001"},
                                  {"trainOrganizers", "省电力公司培训中心"},
                                  {"trainName", "电力安全生产培训班"}})
                             .value);
    page->setSignUpWay(1);
    push(page);
    advance();
    // The demo profile lacks the post.
    EXPECT_TRUE(shows("请完善岗位信息")) << screen();
    EXPECT_TRUE(shows("您的信息不全，请先完善。"));
    EXPECT_TRUE(shows("主办单位：省电力公司培训中心"));
    EXPECT_FALSE(page->confirmButton()->isEnabled());
    ASSERT_TRUE(tap("编辑名片"));
    advance();
    EXPECT_EQ(madeAs(top()), "WyxUserInfoViewController");
    // Changed while the editing page is on top, so the complete profile can only reach the form if
    // it loads again on return.
    answerProfile(training::test::kCompleteProfile);
    ASSERT_TRUE(driver.back().ok);
    advance();
    EXPECT_TRUE(page->confirmButton()->isEnabled());
    EXPECT_FALSE(shows("您的信息不全，请先完善。")) << screen();
    // Two loads in all: the first found no post, the second, after coming back, found the complete
    // profile.
    EXPECT_EQ(bodies(kProfile).size(), 2u);
    ASSERT_TRUE(tap("确定"));
    advance();
    // The driver and settle() are used to look at the moment after the success but before the
    // delayed notification, where reloads must still be 0.
    ASSERT_TRUE(driver.answerAlert("确定").ok);
    settle();
    EXPECT_EQ(bodies(kCommit), (std::vector<json>{json{"10001", "c2001"}}));
    EXPECT_TRUE(overlaid("success 报名成功"));
    EXPECT_EQ(lastLabelOf("iOS_SignUp"), "邀请码报名");
    EXPECT_EQ(reloads, 0);
    advance(1.2);
    // The notification follows within 1.2 s, and the form stays on top afterwards.
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(top(), page.get());
}

TEST_F(EnrolmentPagesTest, TheEnrolmentTabOpensTheCodeTheScannerAndTheHelpPage) {
    auto tab = platform::make<WyxClassListSignUpController>();
    int toggles = 0;
    tab->setToggle([&toggles] { ++toggles; });
    push(tab);
    ASSERT_TRUE(tap("邀请码报名"));
    advance();
    EXPECT_TRUE(topAs<SignupInputViewController>());
    // The tab passes 1 as the way of enrolling by code, the value that leads to the label "邀请码报名".
    EXPECT_EQ(topAs<SignupInputViewController>()->signUpWay(), 1);
    ASSERT_TRUE(driver.back().ok);
    advance();
    ASSERT_TRUE(tap("扫码报名"));
    advance();
    EXPECT_TRUE(topAs<SignupScanViewController>());
    ASSERT_TRUE(driver.back().ok);
    advance();
    ASSERT_TRUE(tap("切换"));
    // The tab does not switch anything itself; it calls the function it was given, once per tap.
    EXPECT_EQ(toggles, 1);
    community().webPages().clearRequests();
    ASSERT_TRUE(tap("报名帮助"));
    advance();
    const auto seen = community().webPages().requests();
    // Without this the loop below would pass even if no page had been requested.
    ASSERT_FALSE(seen.empty());
    for (const auto& request : seen) EXPECT_EQ(request.path, "/kib/v-help/h5/index.html");
    EXPECT_TRUE(shows("报名帮助")) << screen();
}

}  // namespace
