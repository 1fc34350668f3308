// Pages a person leaves while their request runs, on the in-process demo: the late answer,
// success or failure, shows nothing over the page that came next and leaves no overlay; what
// other pages wait for (an enrolment's reload notice, a password's keychain entry) still comes.
// And with ended session keys each of these pages still hears its answer.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/enrolment/SignupConfirmViewController.h"
#include "app/enrolment/SignupInputViewController.h"
#include "app/enrolment/WyxRevSignUpConfirmController.h"
#include "app/enrolment/model/SignupDetailModel.h"
#include "app/message/pages/WyxSubscribeCommentListController.h"
#include "app/message/views/WyxSubscribeDetailCommentView.h"
#include "app/people/account/WyxModifyPasswordController.h"
#include "app/session/UserDefault.h"
#include "demo/gateway/CallGate.h"
#include "demo/gateway/ServiceAnswer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/JsonModelMapper.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TextField.h"
#include "tests/app/training/TrainingPageFixture.h"

namespace {

using json = nlohmann::json;

constexpr const char* kLeftPageCommit = "kib.user.committrainuserinfo";
constexpr const char* kLeftPageProfile = "kib.user.getuserinfobyid";
constexpr const char* kLeftPagePublish = "kib.assess.updatecourseassessstatus";
constexpr const char* kLeftPageClassCode =
    "http://kib.example/getTrainingBasicToSignup?trainId=c2001";
constexpr const char* kLeftPagePassword = "demo-pass-1";
constexpr const char* kLeftPageNewPassword = "New-pass-9";

// One page that sends: how it is opened, the tap that sends, the service it calls, what a page
// still shown hears of a success, and what must come of the request even after the page left.
struct LeftPageCase {
    const char* name;
    std::function<void()> open;
    std::function<void()> send;
    const char* service;
    // An overlay ("kind text") or a text on the screen; none where the answer only updates.
    const char* heard;
    std::function<void(bool succeeded)> ranOn = nullptr;
};

class PagesLeftMidRequestTest : public training::test::TrainingPageFixture {
  protected:
    void SetUp() override {
        TrainingPageFixture::SetUp();
        platform::Settings::shared().set("web.cookieHosts", R"(["127.0.0.7"])");
        installAnswers();
        countNotices({SignupConfirmViewController::kClassNotification,
                      WyxRevSignUpConfirmController::kSubmitNotification});
    }

    // A complete profile, and enrolments and publishing the demo answers without keeping them,
    // so that every case starts from the same classes.
    void installAnswers() {
        auto& answers = gateway().answers();
        answers.set(kLeftPageProfile, demo::ServiceAnswer::withPayload(
                                          json::array({training::test::kCompleteProfile})));
        answers.set(kLeftPageCommit, demo::ServiceAnswer::withPayload(false));
        answers.set(kLeftPagePublish, demo::ServiceAnswer::withPayload("success"));
        UserDefault::sharedUser()->setPassword(std::string(kLeftPagePassword));
    }
    bool overlaid(const std::string& text) const {
        const auto all = overlays();
        return std::find(all.begin(), all.end(), text) != all.end();
    }
    static bool overlayShows() {
        const auto* overlay = platform::StatusOverlay::current();
        return overlay && overlay->isShowing();
    }
    ::testing::AssertionResult answer(const std::string& button) {
        advance();
        const auto result = driver.answerAlert(button);
        if (result.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << result.message << "\n" << screen();
    }
    static std::string saveTitle() {
        return platform::Bundle::main().localizedStringForKey("Save", "Save");
    }

    std::vector<LeftPageCase> cases() {
        const auto confirmation = [this] {
            scan(kLeftPageClassCode);
            advance();
            ASSERT_TRUE(tap("提交报名"));
            advance();
            ASSERT_TRUE(dynamic_cast<WyxRevSignUpConfirmController*>(top())) << screen();
        };
        const auto summary = [this] {
            push(KibPageRegistry::shared().pageWithClassName(
                "EvaluationViewController",
                {{"classId", "c1003"},
                 {"type", 0},
                 {"mainClass", {{"class_id", "c1003"}, {"userRoleCode", 6}}}}));
            advance();
        };
        return {
            {"the card form's enrolment",
             [this] {
                 auto page = platform::make<SignupConfirmViewController>();
                 page->setDetailModel(platform::JsonModelMapper::map<SignupDetailModel>(
                                          json{{"trainId", "c2001"},
                                               {"trainOrganizers", "省电力公司培训中心"},
                                               {"trainName", "电力安全生产培训班"}})
                                          .value);
                 push(page);
                 advance();
             },
             [this] {
                 ASSERT_TRUE(tap("确定"));
                 ASSERT_TRUE(answer("确定"));
             },
             kLeftPageCommit, "success 报名成功",
             [this](bool succeeded) {
                 EXPECT_EQ(posted[SignupConfirmViewController::kClassNotification],
                           succeeded ? 1 : 0);
             }},
            {"the trainee details' enrolment", confirmation,
             [this] { ASSERT_TRUE(tap("确认并提交")); }, kLeftPageCommit, "恭喜您，报名成功！",
             [this](bool succeeded) {
                 EXPECT_EQ(posted[WyxRevSignUpConfirmController::kSubmitNotification],
                           succeeded ? 1 : 0);
             }},
            {"the trainee details' gender", confirmation,
             [this] {
                 auto* page = dynamic_cast<WyxRevSignUpConfirmController*>(top());
                 ASSERT_TRUE(page);
                 ASSERT_TRUE(driver.selectRow(page->tableView(), {0, 1}).ok);
                 ASSERT_TRUE(answer("男"));
             },
             "kib.v2.user.update", "success 修改成功"},
            {"the invitation code",
             [this] {
                 push(platform::make<SignupInputViewController>());
                 advance();
             },
             [this] {
                 ASSERT_TRUE(tap("请输入邀请码"));
                 ASSERT_TRUE(driver.type("KB2026").ok);
                 ASSERT_TRUE(tap("确定"));
             },
             "kib.class.trainidbyindex", "培训费:￥1200"},
            {"the evaluation summary's publish switch", summary,
             [this] { ASSERT_TRUE(tap("image:wfb-640")); }, kLeftPagePublish, nullptr},
            {"the evaluation details", summary, [this] { ASSERT_TRUE(tap("更多")); },
             "kib.assess.gettrainassessrecordbytrainid", "第1条建议"},
            {"the article's comment list",
             [this] {
                 auto page = platform::make<WyxSubscribeCommentListController>();
                 page->setArticleId("a9001");
                 push(page);
                 advance();
             },
             [this] {
                 auto* page = dynamic_cast<WyxSubscribeCommentListController*>(top());
                 ASSERT_TRUE(page);
                 page->commentView()->textField()->setText("很好的计划");
                 page->commentView()->fireBtnCliked();
             },
             "kib.subscribe.reply", "success 评论成功"},
            {"the password change",
             [this] {
                 auto page = platform::make<WyxModifyPasswordController>();
                 push(page);
                 page->currentTF()->setText(kLeftPagePassword);
                 page->updatedTF()->setText(kLeftPageNewPassword);
             },
             [this] { ASSERT_TRUE(tap(saveTitle())); }, "kib.v2.user.resetpassword",
             "success 修改成功",
             [](bool succeeded) {
                 // The keychain follows what the server took, whether or not the page is there.
                 EXPECT_EQ(UserDefault::sharedUser()->password(),
                           succeeded ? kLeftPageNewPassword : kLeftPagePassword);
             }},
        };
    }

    // Back to the root with the demo's answers as they were.
    void reset(const LeftPageCase& c) {
        gateway().gate().releaseAll();
        gateway().answers().remove(c.service);
        installAnswers();
        nav->popToRootViewControllerAnimated(false);
        advance(3.0);
        posted.clear();
    }
};

TEST_F(PagesLeftMidRequestTest, ALateAnswerAfterLeavingShowsNothingOverTheNextPage) {
    for (const auto& c : cases()) {
        for (const bool succeeds : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (succeeds ? ", success" : ", failure"));
            c.open();
            gateway().gate().hold(c.service, json::array());
            c.send();
            ASSERT_TRUE(runUntil([&] { return gateway().gate().waiting() == 1; })) << screen();
            // Half a second more while the call is held: an alert that sent it is gone by then.
            runUntil([start = platform::RunLoop::main().now()] {
                return platform::RunLoop::main().now() - start >= 0.5;
            });
            auto* leaving = top();
            const auto back = driver.back();
            ASSERT_TRUE(back.ok) << back.message << "\n" << screen();
            ASSERT_TRUE(runUntil([&] { return top() != leaving; }));
            const auto* next = top();
            const auto shown = overlays().size();
            if (!succeeds)
                gateway().answers().set(c.service, demo::ServiceAnswer::failure(20001, "忙"));
            const auto answered = gateway().recorder().callsOf(c.service).size();
            gateway().gate().release(c.service);
            // A page that left gave up its call, so nothing here waits for the demo to answer
            // it: the next case's answers come only once the demo has chosen this one's, or the
            // call could meet the demo's own answer, which keeps what it changes.
            // The demo answers on its own thread: this waits in real time, not in turns.
            ASSERT_TRUE(platform::RunLoop::main().runUntil(
                [&] { return gateway().recorder().callsOf(c.service).size() > answered; }, 20.0));
            advance(3.0);
            EXPECT_EQ(top(), next) << stackOf(*nav);
            EXPECT_EQ(overlays().size(), shown) << testing::PrintToString(overlays());
            EXPECT_FALSE(overlayShows());
            if (c.ranOn) c.ranOn(succeeds);
            reset(c);
        }
    }
}

// Ended session keys are renewed under each page: the call goes out again, the page hears its
// answer and no busy overlay stays.
TEST_F(PagesLeftMidRequestTest, AfterTheSessionsExpireEachPageStillHearsItsAnswer) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        c.open();
        demo().command("sessions expire");
        c.send();
        advance(1.0);
        const auto calls = gateway().recorder().callsOf(c.service);
        ASSERT_GE(calls.size(), 2u);
        EXPECT_EQ(calls.back().messageCode, 10000);
        if (c.heard)
            EXPECT_TRUE(overlaid(c.heard) || shows(c.heard)) << c.heard << "\n" << screen();
        advance(2.0);
        if (c.ranOn) c.ranOn(true);
        EXPECT_FALSE(overlayShows()) << testing::PrintToString(overlays());
        gateway().recorder().clear();
        reset(c);
    }
}

}  // namespace
