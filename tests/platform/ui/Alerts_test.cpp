/*
 * Exercises alert views, action sheets, alert controllers and the status overlay on a key window
 * with a logging root page. A test shows one of them, presses a button by index or dismisses it by
 * code, then reads the effects from the listener's recorded calls, the application's topmost alert
 * or the overlay's last entry. Transitions and overlay durations end as the run loop is run
 * forward by a stated time, so checks stand before and after those runs.
 */
#include <gtest/gtest.h>

#include "PageLog.h"
#include "UiTest.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

class AlertsTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
        root = make<LogPage>("root", log);
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
        // Entries written while the root page came on screen are dropped, so an empty log later
        // means the page was told nothing during the test.
        log->clear();
    }
    Application& app() { return Application::sharedApplication(); }

    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Window> window;
    std::shared_ptr<LogPage> root;
};

// Listens to both alerts and sheets and writes every callback it overrides into one vector, so a
// comparison checks the order of the calls as well as their arguments.
class Answers : public AlertViewDelegate, public ActionSheetDelegate {
  public:
    std::vector<std::string> calls;
    void alertView_clickedButtonAtIndex(AlertView& a, long i) override {
        calls.push_back("clicked " + std::to_string(a.tag()) + " " + std::to_string(i));
    }
    void alertView_willDismissWithButtonIndex(AlertView&, long i) override {
        calls.push_back("will dismiss " + std::to_string(i));
    }
    void alertView_didDismissWithButtonIndex(AlertView&, long i) override {
        calls.push_back("did dismiss " + std::to_string(i));
    }
    void actionSheet_clickedButtonAtIndex(ActionSheet&, long i) override {
        calls.push_back("sheet " + std::to_string(i));
    }
};

// With a cancel title and one other title, cancel takes index 0 and "确定" index 1. Tag 2262 and
// index 1 therefore give the entry "clicked 2262 1".
TEST_F(AlertsTest, DelegateAlertTellsItsListenerTheClickedIndex) {
    auto answers = std::make_shared<Answers>();
    auto alert = std::make_shared<AlertView>("发现新版本", "是否更新？", answers, "取消",
                                             std::vector<std::string>{"确定"});
    alert->setTag(2262);
    EXPECT_EQ(alert->cancelButtonIndex(), 0);
    EXPECT_EQ(alert->firstOtherButtonIndex(), 1);
    alert->show();
    EXPECT_EQ(app().topAlert(), alert.get());
    // The alert's own window is key while it shows: what goes on the key window goes over it.
    ASSERT_NE(app().alertWindow(), nullptr);
    EXPECT_EQ(app().keyWindow(), app().alertWindow());
    // The test holds its own reference to the bar, so it can still ask for the bar's window after
    // the alert's window has gone.
    auto bar = std::make_shared<ProgressView>(Rect(40, 333, 240, 20));
    app().keyWindow()->addSubview(bar);
    EXPECT_TRUE(alert->pressButtonAtIndex(alert->indexOfButton("确定")));
    EXPECT_EQ(answers->calls,
              (std::vector<std::string>{"clicked 2262 1", "will dismiss 1", "did dismiss 1"}));
    EXPECT_EQ(app().topAlert(), nullptr);
    EXPECT_EQ(app().alertWindow(), nullptr);
    EXPECT_EQ(app().keyWindow(), window.get());
    EXPECT_EQ(bar->window(), nullptr);  // it went with the alert's window
    // An entry joins title, message and the comma-separated buttons with "|". This is checked
    // before the alert is shown a second time, while there is a single entry.
    EXPECT_EQ(app().alertLog(), std::vector<std::string>{"发现新版本|是否更新？|取消,确定"});

    // Dismissed by code: no click reaches the listener.
    answers->calls.clear();
    // The same alert object can be shown again after it was dismissed.
    alert->show();
    alert->dismissWithClickedButtonIndex(0, false);
    EXPECT_EQ(answers->calls, (std::vector<std::string>{"will dismiss 0", "did dismiss 0"}));
    EXPECT_FALSE(alert->pressButtonAtIndex(0));  // no longer shown
}

// A sheet numbers its buttons the other way round from an alert: two other titles take 0 and 1,
// which leaves 2 for cancel.
TEST_F(AlertsTest, ActionSheetNumbersDestructiveFirstAndCancelLast) {
    auto answers = std::make_shared<Answers>();
    auto sheet = std::make_shared<ActionSheet>("", answers, "取消", std::nullopt,
                                               std::vector<std::string>{"拍照", "从手机相册选择"});
    EXPECT_EQ(sheet->cancelButtonIndex(), 2);
    auto remove = std::make_shared<ActionSheet>("是否删除该图片", answers, "取消", "删除");
    EXPECT_EQ(remove->destructiveButtonIndex(), 0);
    EXPECT_EQ(remove->cancelButtonIndex(), 1);
    // The new button takes cancel's old index 1 and cancel moves to 2, so an index read before
    // adding a button may be stale afterwards.
    EXPECT_EQ(remove->addButtonWithTitle("更多"), 1);
    EXPECT_EQ(remove->cancelButtonIndex(), 2);
    sheet->showInView(root->view().get());
    EXPECT_EQ(sheet->shownInView(), root->view().get());
    EXPECT_TRUE(app().topAlert()->isSheet());
    EXPECT_TRUE(sheet->pressButtonAtIndex(sheet->indexOfButton("从手机相册选择")));
    EXPECT_EQ(answers->calls, std::vector<std::string>{"sheet 1"});
    EXPECT_EQ(app().topAlert(), nullptr);
}

// Buttons are numbered in the order the actions were added: "取消" 0, "退出" 1, "锁定" 2.
TEST_F(AlertsTest, AlertControllerDismissesThenRunsTheHandler) {
    auto alert = AlertController::alertControllerWithTitle("提示", "确定退出？",
                                                           AlertControllerStyle::Alert);
    std::vector<std::string> handled;
    alert->addAction(AlertAction::actionWithTitle("取消", AlertActionStyle::Cancel, nullptr));
    alert->addAction(
        AlertAction::actionWithTitle("退出", AlertActionStyle::Destructive, [&](AlertAction& a) {
            handled.push_back(a.title());
            // Dismissed already: the page may present again from here.
            EXPECT_EQ(root->presentedViewController(), nullptr);
        }));
    auto locked = AlertAction::actionWithTitle("锁定", AlertActionStyle::Default, nullptr);
    locked->setEnabled(false);
    alert->addAction(locked);
    alert->addTextFieldWithConfigurationHandler([](TextField& f) { f.setPlaceholder("密码"); });
    root->presentViewController(alert, true, nullptr);
    // Lets the presentation finish before the alert and its text field are checked.
    loop().runFor(ViewController::kTransitionDuration);
    // The page under an alert stays on screen.
    EXPECT_TRUE(log->empty());
    ASSERT_EQ(app().topAlert(), alert.get());
    EXPECT_EQ(app().topAlert()->buttons()[1].style, AlertActionStyle::Destructive);
    EXPECT_EQ(alert->textFields()[0]->placeholder(), "密码");
    EXPECT_TRUE(alert->textFields()[0]->isFirstResponder());
    // Index 2 is the disabled action. The press is refused and the alert stays up, which is why
    // the next press still works.
    EXPECT_FALSE(alert->pressButtonAtIndex(2));
    EXPECT_TRUE(alert->pressButtonAtIndex(alert->indexOfButton("退出")));
    // No loop run is needed here: the handler has already run by the time the press returns.
    EXPECT_EQ(handled, std::vector<std::string>{"退出"});
    EXPECT_EQ(app().topAlert(), nullptr);
    // The alert stops being the topmost one at once, but its view is checked for having left the
    // window only after the closing transition has had its time.
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_EQ(alert->view()->window(), nullptr);
    EXPECT_TRUE(log->empty());
}

// One overlay object serves all the calls, so the pointer taken here is used to the end, even
// while nothing is showing.
TEST_F(AlertsTest, StatusOverlayKeepsTheLastKindAndTextAndGoesAfterItsDuration) {
    StatusOverlay::showWithStatus("请稍后...");
    auto* overlay = StatusOverlay::current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->window(), window.get());
    EXPECT_EQ(window->subviews().back().get(), overlay);
    EXPECT_EQ(overlay->last()->kind, StatusOverlayKind::Busy);
    loop().runFor(60);
    EXPECT_TRUE(overlay->isShowing());  // busy stays

    StatusOverlay::showErrorWithStatus("验证码不能为空");
    EXPECT_EQ(overlay->last()->kind, StatusOverlayKind::Error);
    EXPECT_EQ(overlay->last()->text, "验证码不能为空");
    EXPECT_EQ(overlay->last()->duration, StatusOverlay::kDefaultDuration);
    loop().runFor(1.0);
    // A new one replaces it; the old one's end does not take the new one away.
    StatusOverlay::showSuccessWithStatus("已发送", 1.0);
    // The success message lasts 1.0 second: at 0.6 it still shows, and the further 0.4 brings it
    // to its end.
    loop().runFor(0.6);
    EXPECT_TRUE(overlay->isShowing());
    EXPECT_EQ(overlay->last()->text, "已发送");
    loop().runFor(0.4);
    EXPECT_FALSE(overlay->isShowing());
    // Busy, error and success make three entries; hiding the overlay does not clear them.
    ASSERT_EQ(overlay->history().size(), 3u);

    StatusOverlay::showInfoWithStatus("提示", 2.0);
    // Dismissed with none of its 2 seconds run. The last entry stays Info, so dismissing leaves
    // the record of what was shown untouched.
    StatusOverlay::dismiss();
    EXPECT_FALSE(overlay->isShowing());
    EXPECT_EQ(overlay->last()->kind, StatusOverlayKind::Info);
}

}  // namespace
}  // namespace platform
