/*
 * Works a small app as a user would: it taps and types by visible title and reads the screen as
 * the text that the driver prints. The fixture puts a home page inside a navigation controller;
 * many cases then set what the home page's button opens, tap it, and run a virtual clock forward
 * until transitions, overlays or animations end. The pages share one log of their callbacks, which
 * is emptied before a case begins and read in steps, because those that open a transition come
 * before the clock runs and those that close it after.
 */
#include "platform/ui/Driver.h"

#include <gtest/gtest.h>

#include "PageLog.h"
#include "UiTest.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

// A small page of the kind the app builds: a prompt, a code field that takes the keyboard at
// once, a confirm button, and a right bar item.
class CodePage : public LogPage, public TextFieldDelegate {
  public:
    using LogPage::LogPage;
    std::shared_ptr<Label> prompt = std::make_shared<Label>(Rect(15, 80, 345, 20));
    std::shared_ptr<TextField> field = std::make_shared<TextField>(Rect(15, 110, 345, 40));
    std::shared_ptr<Button> done = std::make_shared<Button>(Rect(15, 170, 345, 44));
    std::vector<std::string> sent;
    int cancelled = 0;

    void viewDidLoad() override {
        LogPage::viewDidLoad();
        navigationItem().setTitle("加入圈子");
        navigationItem().setRightBarButtonItem(BarButtonItem::withTitle(
            "取消", BarButtonItemStyle::Plain, this, &CodePage::cancelButtonClicked));
        prompt->setText("您将申请加入《摄影圈》");
        field->setPlaceholder("请输入验证码");
        field->setDelegate(this);
        done->setTitle("确定", control_state::Normal);
        done->addTarget(this, &CodePage::doneClicked, control_events::TouchUpInside);
        for (const auto& v : std::vector<std::shared_ptr<View>>{prompt, field, done})
            view()->addSubview(v);
        field->becomeFirstResponder();
    }
    // Builds the text that the edit would give and allows it up to six UTF-16 units; an edit with
    // no result is refused. With "123456" in the field, one more character would make 7 and is
    // turned down, while a shorter result would pass.
    bool textField(TextField& f, Utf16Range range, const std::string& s) override {
        const auto edited = Utf16::replacing(f.text(), range, s);
        return edited && Utf16::length(*edited) <= 6;
    }
    // Refuses an empty field before anything is recorded. The busy overlay shown after a success
    // is not taken down here, so the test that confirms has to dismiss it.
    void doneClicked() {
        if (field->text().empty()) {
            StatusOverlay::showErrorWithStatus("验证码不能为空");
            return;
        }
        sent.push_back(field->text());
        StatusOverlay::showWithStatus("请稍后...");
    }
    // Counts first, so a test can tell that the bar item reached the page, apart from what the
    // dismissal does.
    void cancelButtonClicked() {
        ++cancelled;
        dismissViewControllerAnimated(true, nullptr);
    }
};

// A home page with a button that opens the next page.
class HomePage : public LogPage {
  public:
    using LogPage::LogPage;
    // What the button does, set by the tests that need it. It may stay empty: a tap then reaches
    // the button and opens nothing.
    std::function<void()> onNext;
    std::shared_ptr<Button> next = std::make_shared<Button>(Rect(20, 100, 120, 40));
    // Starts without text, and screen() prints no line for it until it has some.
    std::shared_ptr<Label> status = std::make_shared<Label>(Rect(20, 160, 300, 20));

    void viewDidLoad() override {
        LogPage::viewDidLoad();
        setTitle("首页");
        next->setTitle("下一页", control_state::Normal);
        next->addTarget(this, &HomePage::nextClicked, control_events::TouchUpInside);
        view()->addSubview(next);
        view()->addSubview(status);
    }
    void nextClicked() {
        if (onNext) onNext();
    }
};

class DriverTest : public UiTest {
  protected:
    // Lets the window show the home page and its callbacks run, then empties the log, so that a
    // test's first take() holds only what the test itself caused.
    void SetUp() override {
        UiTest::SetUp();
        home = make<HomePage>("home", log);
        nav = make<NavigationController>(home);
        window = std::make_shared<Window>();
        window->setRootViewController(nav);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
        log->clear();
    }
    // Hands over what was logged since the last call. It copies before clearing because the pages
    // write into the same vector.
    Log take() {
        Log taken = *log;
        log->clear();
        return taken;
    }

    Driver driver;
    // Declared before the pages, so it is destroyed after these members: a page can log even as it
    // goes away, as "detail.dealloc" shows.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<HomePage> home;
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<Window> window;
};

TEST_F(DriverTest, PushAndPopThroughTheScreen) {
    // The test keeps no pointer to the new page, which is why the pop can end in "detail.dealloc".
    home->onNext = [&] { nav->pushViewController(make<LogPage>("detail", log), true); };
    EXPECT_EQ(driver.screen(), "[nav]  | 首页 | \n[下一页]\n");
    ASSERT_TRUE(driver.tap("下一页"));
    EXPECT_EQ(take(),
              (Log{"detail.viewDidLoad", "home.viewWillDisappear", "detail.viewWillAppear"}));
    // The tap has already logged the loading and the callbacks that open the transition; those
    // that close it need the clock to run for its whole duration.
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_EQ(take(),
              (Log{"detail.didMoveToParent", "home.viewDidDisappear", "detail.viewDidAppear"}));
    EXPECT_EQ(driver.visiblePage()->navigationItem().title(), "");
    EXPECT_EQ(driver.screen(), "[nav] ‹ 首页 |  | \n");
    // The home page's button has left the screen with its page.
    EXPECT_FALSE(driver.tap("下一页"));

    ASSERT_TRUE(driver.back());
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_EQ(take(), (Log{"detail.viewWillDisappear (popped)", "home.viewWillAppear",
                           "detail.didMoveToNoParent", "detail.viewDidDisappear (no nav)",
                           "home.viewDidAppear", "detail.dealloc"}));
    EXPECT_FALSE(driver.back());  // the root has no back
}

TEST_F(DriverTest, APresentedFormIsTypedIntoAndDismissedByItsBarItem) {
    // Outlives the dismissal, so the test can read the page's members afterwards, and no
    // "form.dealloc" shows up in the log.
    std::shared_ptr<CodePage> form;
    home->onNext = [&] {
        form = make<CodePage>("form", log);
        home->presentViewController(make<NavigationController>(form), true, nullptr);
    };
    ASSERT_TRUE(driver.tap("下一页"));
    loop().runFor(ViewController::kTransitionDuration);
    // Drops the callbacks of the presentation, so that the later checks see those of the dismissal
    // alone.
    take();
    // The field asked for the keyboard in viewDidLoad and has it now it is on screen.
    EXPECT_EQ(driver.screen(),
              "[nav]  | 加入圈子 | [取消]\n"
              "\"您将申请加入《摄影圈》\"\n"
              "<placeholder: 请输入验证码> (focused)\n"
              "[确定]\n");
    ASSERT_TRUE(driver.tap("确定"));
    // The overlay is printed last, so the text from the last opening bracket on is its line.
    EXPECT_EQ(driver.screen().substr(driver.screen().rfind('[')),
              "[overlay error] 验证码不能为空\n");
    // An error overlay leaves by itself after this time; the busy one further down is dismissed by
    // hand.
    loop().runFor(StatusOverlay::kDefaultDuration);
    EXPECT_EQ(driver.screen().find("[overlay"), std::string::npos);

    ASSERT_TRUE(driver.type("12345678"));  // the delegate keeps six
    EXPECT_EQ(form->field->text(), "123456");
    ASSERT_TRUE(driver.deleteBackward(2));
    ASSERT_TRUE(driver.tap("确定"));
    EXPECT_EQ(form->sent, std::vector<std::string>{"1234"});
    EXPECT_NE(driver.screen().find("[overlay busy] 请稍后..."), std::string::npos);
    StatusOverlay::dismiss();

    ASSERT_TRUE(driver.tap("取消"));
    EXPECT_EQ(form->cancelled, 1);
    EXPECT_EQ(take(), (Log{"form.viewWillDisappear", "home.viewWillAppear"}));
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_EQ(take(), (Log{"form.viewDidDisappear", "home.viewDidAppear"}));
    EXPECT_FALSE(Application::sharedApplication().keyboard().isVisible());
    EXPECT_EQ(driver.visiblePage(), home.get());
}

TEST_F(DriverTest, TapsGoThroughTheHitTest) {
    int taps = 0;
    home->next->addTarget(
        &taps, [&](Control&) { ++taps; }, control_events::TouchUpInside);
    // Its title label counts as the button.
    ASSERT_TRUE(driver.tapView(home->next->titleLabel()));
    EXPECT_EQ(taps, 1);

    auto cover = std::make_shared<View>(Rect(0, 0, 375, 667));
    home->view()->addSubview(cover);
    const auto covered = driver.tap("下一页");
    EXPECT_FALSE(covered);
    EXPECT_NE(covered.message.find("covered"), std::string::npos);
    cover->setUserInteractionEnabled(false);  // touches pass through it now
    EXPECT_TRUE(driver.tap("下一页"));
    EXPECT_EQ(taps, 2);

    // Refused taps must not reach the handler: over the disabled, hidden and tagged tries the
    // count goes from 2 to 3, for the tagged one alone.
    home->next->setEnabled(false);
    EXPECT_FALSE(driver.tap("下一页"));
    home->next->setEnabled(true);
    home->next->setHidden(true);
    EXPECT_FALSE(driver.tap("下一页"));
    home->next->setHidden(false);
    home->next->setTag(9);
    EXPECT_TRUE(driver.tapTag(9));
    EXPECT_EQ(taps, 3);
    EXPECT_FALSE(driver.tap("首页"));  // a plain label takes no tap
}

TEST_F(DriverTest, AlertsAreAnsweredByButtonTitle) {
    std::vector<std::string> answered;
    home->onNext = [&] {
        auto alert = AlertController::alertControllerWithTitle("提示", "确定退出登录？",
                                                               AlertControllerStyle::Alert);
        alert->addAction(AlertAction::actionWithTitle("取消", AlertActionStyle::Cancel, nullptr));
        alert->addAction(
            AlertAction::actionWithTitle("确定", AlertActionStyle::Default,
                                         [&](AlertAction& a) { answered.push_back(a.title()); }));
        home->presentViewController(alert, true, nullptr);
    };
    ASSERT_TRUE(driver.tap("下一页"));
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_NE(driver.screen().find("[alert] 提示: 确定退出登录？ [取消] [确定]"),
              std::string::npos);
    // While it is up, the page under it takes no taps.
    EXPECT_FALSE(driver.tap("下一页"));
    // Answering runs the action's handler and takes the alert down, so the same answer fails a
    // second time.
    ASSERT_TRUE(driver.answerAlert("确定"));
    EXPECT_EQ(answered, std::vector<std::string>{"确定"});
    EXPECT_FALSE(driver.answerAlert("确定"));

    struct Listener : AlertViewDelegate {
        // No button has the index -1, so an untouched listener cannot pass for a click on the
        // first button at 0.
        long clicked = -1;
        void alertView_clickedButtonAtIndex(AlertView&, long i) override { clicked = i; }
    };
    auto listener = std::make_shared<Listener>();
    auto old = std::make_shared<AlertView>("网络", "使用移动网络下载？", listener, "取消",
                                           std::vector<std::string>{"继续"});
    old->show();
    EXPECT_NE(driver.screen().find("[alert] 网络: 使用移动网络下载？ [取消] [继续]"),
              std::string::npos);
    ASSERT_TRUE(driver.tap("继续"));  // a tap on an alert button answers it
    EXPECT_EQ(listener->clicked, 1);
    EXPECT_FALSE(driver.answerAlert("继续"));
}

TEST_F(DriverTest, AnAnimationCompletesOnTheVirtualClock) {
    home->onNext = [&] {
        // The first block sets alpha to 0 at once, while the screen goes on listing the button
        // until the 0.3 seconds have passed. The status text waits for the completion.
        View::animateWithDuration(
            0.3, [&] { home->next->setAlpha(0); },
            [&](bool) { home->status->setText("动画结束"); });
    };
    ASSERT_TRUE(driver.tap("下一页"));
    EXPECT_EQ(home->next->alpha(), 0);
    // The button fades out in sight; once the fade ends it is gone.
    EXPECT_EQ(driver.screen(), "[nav]  | 首页 | \n[下一页]\n");
    loop().runFor(0.3);
    EXPECT_EQ(driver.screen(), "[nav]  | 首页 | \n\"动画结束\"\n");
}

TEST_F(DriverTest, ScreenListsViewsTopToBottomWithTabsAndBadges) {
    auto page = make<LogPage>("settings", log);
    page->setTitle("设置");
    auto sw = std::make_shared<Switch>(Rect(300, 60, 0, 0));
    sw->setOn(true);
    auto name = std::make_shared<Label>(Rect(15, 60, 200, 20));
    name->setText("消息提醒");
    auto password = std::make_shared<TextField>(Rect(15, 100, 200, 30));
    password->setSecureTextEntry(true);
    password->setText("abc");
    auto below = std::make_shared<Label>(Rect(15, 600, 200, 20));
    below->setText("版本 1.0");
    auto offscreen = std::make_shared<Label>(Rect(15, 700, 200, 20));
    offscreen->setText("看不见");
    // The views are added in another order than they are printed: y 60 comes before 100 and 600,
    // and within the row at 60 the label at x 15 comes before the switch at x 300. The label at y
    // 700 lies below the visible part and is not printed.
    for (const auto& v : std::vector<std::shared_ptr<View>>{below, sw, name, password, offscreen})
        page->view()->addSubview(v);
    auto settingsNav = make<NavigationController>(page);
    auto messages = make<LogPage>("messages", log);
    messages->setTitle("消息");
    messages->tabBarItem().setBadgeValue("3");
    auto tabs = make<TabBarController>();
    tabs->setViewControllers({settingsNav, messages}, false);
    window->setRootViewController(tabs);
    loop().runUntilIdle();
    EXPECT_EQ(driver.screen(),
              "[nav]  | 设置 | \n"
              "\"消息提醒\"\n"
              "switch on\n"
              "<***>\n"
              "\"版本 1.0\"\n"
              "[tabs] 设置* | 消息(3)\n");
    // The reports of a tap on the secure field and of typing into it show its mask too.
    const auto tapped = driver.tapView(password);
    ASSERT_TRUE(tapped) << tapped.message;
    EXPECT_EQ(tapped.message, "tapped \"***\"");
    // Goes to the field that the tap has focused. The report shows one star for each of the two
    // characters, while the text itself grows to "abcde".
    const auto typed = driver.type("de");
    ASSERT_TRUE(typed) << typed.message;
    EXPECT_EQ(typed.message, "typed **");
    EXPECT_EQ(password->text(), "abcde");
    password->resignFirstResponder();
    ASSERT_TRUE(driver.tap("消息"));
    loop().runUntilIdle();
    EXPECT_EQ(driver.visiblePage(), messages.get());
    // No [nav] line here, as the second tab's page is not inside a navigation controller. The star
    // moves with the selection and the badge stays.
    EXPECT_EQ(driver.screen(), "[tabs] 设置 | 消息*(3)\n");
}

TEST_F(DriverTest, BarItemViewsStayPlacedAndTheBarSettles) {
    int taps = 0;
    auto button = std::make_shared<Button>(Rect(0, 0, 44, 44));
    button->setTitle("筛选", control_state::Normal);
    button->addTarget(
        this, [&](Control&) { ++taps; }, control_events::TouchUpInside);
    home->navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(button));
    EXPECT_NE(driver.screen().find("[筛选]"), std::string::npos);
    // Placing the view marks the bar once; the pass that follows leaves it as it was and marks
    // nothing for another pass.
    ASSERT_TRUE(loop().runUntilIdle(5.0));
    EXPECT_EQ(loop().pendingTaskCount(), 0u);
    EXPECT_FALSE(nav->navigationBar().needsLayout());
    EXPECT_EQ(button->superviewPointer(), &nav->navigationBar());
    EXPECT_EQ(button->frame().maxX(), 375 - 8);
    ASSERT_TRUE(driver.tap("筛选"));
    EXPECT_EQ(taps, 1);

    auto other = std::make_shared<Button>(Rect(0, 0, 60, 44));
    other->setTitle("搜索", control_state::Normal);
    // Replacing the item must also take the old view out of the bar, or both buttons would stay in
    // it.
    home->navigationItem().setRightBarButtonItem(BarButtonItem::withCustomView(other));
    EXPECT_NE(driver.screen().find("[搜索]"), std::string::npos);
    EXPECT_EQ(button->superviewPointer(), nullptr);
    EXPECT_EQ(other->superviewPointer(), &nav->navigationBar());
}

// A bar button sized to its title whose insets pull the title left draws it half beside its
// frame: the centre of the drawn title is bar, not button. Its printed title still taps it.
TEST_F(DriverTest, ABarButtonIsTappedByItsTitleWhereverItsInsetsDrawIt) {
    int taps = 0;
    auto back = std::make_shared<Button>(Rect(0, 0, 39, 39));
    back->setAccessibilityIdentifier("backBtn");
    auto close = std::make_shared<Button>();
    close->setTitle("关闭", control_state::Normal);
    close->titleLabel()->setFont(Font::systemFontOfSize(14));
    // Sizes the button from its title and font, so both are set first. The insets come after: they
    // move the title 15 to the left without having a part in this size.
    close->sizeToFit();
    close->setTitleEdgeInsets({0, -15, 0, 15});
    close->addTarget(
        this, [&](Control&) { ++taps; }, control_events::TouchUpInside);
    home->navigationItem().setLeftBarButtonItems(
        {BarButtonItem::withCustomView(back), BarButtonItem::withCustomView(close)});
    ASSERT_NE(driver.screen(ScreenDetail::Handles).find("[关闭]"), std::string::npos)
        << driver.screen(ScreenDetail::Handles);
    // Converted to the bar's coordinates, which close->frame() uses too, because the bar is the
    // button's superview.
    const Rect title = close->titleLabel()->convertRect_toView(close->titleLabel()->bounds(),
                                                               &nav->navigationBar());
    // Guards the case itself: if the centre lay inside the frame, a driver that simply touched the
    // title's centre would pass too.
    ASSERT_FALSE(close->frame().contains(title.center()));
    ASSERT_TRUE(driver.tap("关闭"));
    EXPECT_EQ(taps, 1);
}

}  // namespace
}  // namespace platform
