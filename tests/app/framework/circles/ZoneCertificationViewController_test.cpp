/*
 * Presents the code-entry page for a circle, types codes into it and checks the overlay, the
 * request sent and the order in which the outcome is reported. Both callbacks and the listener
 * write into one shared events vector, so a single comparison covers who was told and in which
 * order. Time moves only through settle() and pass(), which lets a test look between the gateway's
 * answer and the end of the dismissal.
 */
#include "app/framework/circles/ZoneCertificationViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CirclePageTest.h"
#include "app/community/model/ZoneCircle.h"
#include "app/framework/KibPageRegistry.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TextField.h"

namespace {

using platform::StatusOverlayKind;

constexpr const char* kCodeVerifyService = "kib.v2.topic.codeverify";

// An owner that notes, in order, what it heard and whether the page was still up then.
class Listener : public ZoneCertificationViewControllerDelegate {
  public:
    // Keeps a reference and no copy, so the vector has to outlive the listener.
    explicit Listener(std::vector<std::string>& events) : events_(events) {}
    void zoneCertificationViewControllerCancelled() override { events_.push_back("cancelled"); }
    void zoneCertificationViewControllerVerifySuccessed() override {
        events_.push_back("successed");
    }

  private:
    std::vector<std::string>& events_;
};

class ZoneCertificationTest : public CirclePageTest {
  protected:
    // Presents the page on the circle as the circle-opening rules do.
    void present(const std::string& circleId, const std::string& name) {
        page = std::dynamic_pointer_cast<ZoneCertificationViewController>(
            KibPageRegistry::shared().pageWithClassName(
                ZoneCertificationViewController::kClassName,
                {{"zoneCircle", {{"id", circleId}, {"training_name", name}}}}));
        ASSERT_NE(page, nullptr);
        page->setDelegate(listener);
        page->setVerifySuccessedBlock([this] { note("success block"); });
        page->setVerifyCancelledBlock([this] { note("cancel block"); });
        root->presentViewController(platform::make<platform::NavigationController>(page), true,
                                    nullptr);
        // Lets the presentation finish, so that the tests start with the field focused and the
        // buttons ready to tap.
        pass(platform::ViewController::kTransitionDuration);
    }
    // Marks an entry made while the page is still presented: "success block (page up)" if told too
    // early, plain "success block" once the page has gone. Comparing against the plain text
    // therefore also checks the timing.
    void note(const std::string& what) {
        events.push_back(what + (root->presentedViewController() ? " (page up)" : ""));
    }
    // Types the code into the focused field and confirms it.
    void submit(const std::string& code) {
        // An empty code skips typing and leaves the field untouched. ASSERT_TRUE returns from the
        // enclosing function, so this helper has to return void.
        if (!code.empty()) ASSERT_TRUE(driver.type(code));
        ASSERT_TRUE(driver.tap("确定"));
        settle();
    }
    // Null covers both no overlay view at all and one that has stopped showing, so a null result
    // means nothing is visible to the user.
    const platform::StatusOverlayRecord* overlay() const {
        auto* view = platform::StatusOverlay::current();
        return view && view->isShowing() ? view->last() : nullptr;
    }
    std::vector<nlohmann::json> sent() {
        std::vector<nlohmann::json> bodies;
        for (const auto& call : gateway().recorder().callsOf(kCodeVerifyService)) {
            bodies.push_back(call.bodyJson);
        }
        return bodies;
    }

    std::shared_ptr<ZoneCertificationViewController> page;
    // Declared before listener, whose initializer binds to it; members are built in this order and
    // destroyed in reverse, so the reference stays valid.
    std::vector<std::string> events;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>(events);
};

TEST_F(ZoneCertificationTest, ThePageAsksForTheCodeOfTheCircle) {
    present("c2001", "党建业务交流");
    EXPECT_EQ(page->title(), "加入圈子");
    EXPECT_EQ(page->zoneLabel()->text(), "您将申请加入《党建业务交流圈》");
    EXPECT_TRUE(page->textField()->isFirstResponder());
    EXPECT_NE(driver.screen().find("取消"), std::string::npos);
}

// One refused code. When sent is false the page itself turns the code down and no request may go
// out; otherwise the refusal follows a request.
struct RefusedCase {
    const char* name;
    const char* code;
    const char* shown;
    bool sent;
};

class ZoneCertificationRefusedTest : public ZoneCertificationTest,
                                     public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(ZoneCertificationRefusedTest, ARefusedOrEmptyCodeLeavesThePageWithTheCodeAndAMessage) {
    const RefusedCase& c = GetParam();
    present("c2001", "党建业务交流");
    submit(c.code);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->kind, StatusOverlayKind::Error);
    EXPECT_EQ(overlay()->text, c.shown);
    if (c.sent) {
        // The code travels exactly as typed, after the user and the circle: three spaces count as
        // a code and are sent untrimmed.
        EXPECT_EQ(sent(),
                  std::vector<nlohmann::json>{nlohmann::json::array({kUser, "c2001", c.code})});
    } else {
        EXPECT_TRUE(sent().empty());
    }
    // Gives a late dismissal or callback time to show up before the page, its text and the events
    // are checked.
    pass(2);
    EXPECT_EQ(root->presentedViewController() != nullptr, true);
    EXPECT_EQ(page->textField()->text(), c.code);
    EXPECT_TRUE(events.empty());
}

// KIB2026 is the code the tests below type for circle c3001; entered for c2001 it is refused like
// any wrong one. The name field becomes the test name suffix, so it must be unique and
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Codes, ZoneCertificationRefusedTest,
    ::testing::Values(RefusedCase{"empty", "", "验证码不能为空", false},
                      RefusedCase{"spaces", "   ", "验证码错误，请重新输入", true},
                      RefusedCase{"wrong", "8849", "验证码错误，请重新输入", true},
                      RefusedCase{"otherCircles", "KIB2026", "验证码错误，请重新输入", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoneCertificationTest, AnAcceptedCodeDismissesThePageThenTellsTheCallbackThenTheListener) {
    present("c2001", "党建业务交流");
    ASSERT_TRUE(driver.type("8848"));
    ASSERT_TRUE(driver.tap("确定"));
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->kind, StatusOverlayKind::Busy);
    EXPECT_EQ(overlay()->text, "请稍后...");
    // Brings in the answer but stops short of the full transition, which is why events is still
    // empty on the next line.
    settle();
    EXPECT_TRUE(events.empty()) << "nothing is told before the page has gone";
    pass(platform::ViewController::kTransitionDuration);
    EXPECT_EQ(events, (std::vector<std::string>{"success block", "successed"}));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(sent(), std::vector<nlohmann::json>{nlohmann::json::array({kUser, "c2001", "8848"})});
}

TEST_F(ZoneCertificationTest, CancellingTellsTheCancelCallbackThenTheListenerAndNeverSuccess) {
    present("c3001", "青年志愿者");
    ASSERT_TRUE(driver.type("KIB2026"));
    ASSERT_TRUE(driver.tap("取消"));
    pass(platform::ViewController::kTransitionDuration);
    EXPECT_EQ(events, (std::vector<std::string>{"cancel block", "cancelled"}));
    EXPECT_TRUE(sent().empty());
}

TEST_F(ZoneCertificationTest, LeavingWhileTheCheckRunsCancelsItAndClearsTheBusyOverlay) {
    present("c3001", "青年志愿者");
    ASSERT_TRUE(driver.type("KIB2026"));
    ASSERT_TRUE(driver.tap("确定"));
    // The request is held only while the check runs: set here after the tap, null again once the
    // page has been left.
    ASSERT_NE(page->codeVerifyRequest(), nullptr);
    ASSERT_TRUE(driver.tap("取消"));
    pass(platform::ViewController::kTransitionDuration);
    EXPECT_EQ(events, (std::vector<std::string>{"cancel block", "cancelled"}));
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(page->codeVerifyRequest(), nullptr);
}

TEST_F(ZoneCertificationTest, TheListenerIsNotKeptAlive) {
    present("c2001", "党建业务交流");
    // Drops the only strong reference, since the page holds its delegate weakly. The cancel block
    // is still heard because it is stored separately from the listener.
    listener.reset();
    ASSERT_TRUE(driver.tap("取消"));
    pass(platform::ViewController::kTransitionDuration);
    EXPECT_EQ(events, (std::vector<std::string>{"cancel block"}));
}

}  // namespace
