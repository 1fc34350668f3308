/*
 * Drives pages through loading, navigation, presentation, tabs, a change of root and application
 * states, and compares the exact order of the calls they get. The fixture's pages write to one
 * log, which take() empties, so each expectation covers just the calls since the previous take.
 * Will-calls come at once and are often checked before the loop runs; did-calls come from the
 * loop, so the tests run it until idle or for the transition's length first. A stack has to be in
 * a visible window to get appearance calls, so most tests begin by setting a root and showing the
 * window.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PageLog.h"
#include "UiTest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

namespace platform {
namespace {

using Log = std::vector<std::string>;

class PagesTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        window = std::make_shared<Window>();
    }

    std::shared_ptr<LogPage> page(const std::string& name) { return make<LogPage>(name, log); }
    // The log since the last call.
    Log take() {
        Log taken = *log;
        // The vector is emptied in place, not replaced, because the pages hold a pointer to this
        // same one.
        log->clear();
        return taken;
    }

    // Shared with the pages, so a page released late still has a place to write its dealloc.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<Window> window;
};

TEST_F(PagesTest, TheViewLoadsOnFirstUseAndTheCreationHookReachesTheSubclass) {
    auto lazy = page("lazy");
    EXPECT_TRUE(take().empty());
    EXPECT_FALSE(lazy->isViewLoaded());
    lazy->view();
    // The second call must return the same loaded view: the log below holds a single viewDidLoad.
    lazy->view();
    EXPECT_EQ(take(), Log{"lazy.viewDidLoad"});
    EXPECT_EQ(lazy->view()->viewController(), lazy.get());
    EXPECT_EQ(lazy->view()->frame(), Rect(0, 0, 375, 667));

    // A base page that forces the load in its hook: the load is done before make returns.
    class Eager : public LogPage {
      public:
        using LogPage::LogPage;
        // A base class constructor could not dispatch to a subclass's viewDidLoad; this hook runs
        // on the finished object, so a load forced here reaches the override.
        void didCreate() override {
            LogPage::didCreate();
            view()->setBackgroundColor(Color::whiteColor());
        }
    };
    auto eager = make<Eager>("eager", log);
    EXPECT_EQ(take(), Log{"eager.viewDidLoad"});
    EXPECT_EQ(eager->view()->backgroundColor(), Color::whiteColor());

    lazy->setTitle("首页");
    EXPECT_EQ(lazy->navigationItem().title(), "首页");
    EXPECT_EQ(lazy->tabBarItem().title(), "首页");
}

TEST_F(PagesTest, PushAndPopInThePlatformsOrder) {
    auto a = page("A");
    auto nav = make<NavigationController>(a);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    // The stack's root gets its parent without any transition, and its view loads on the way to
    // the screen; the did-appear still waits for the loop.
    EXPECT_EQ(take(), (Log{"A.didMoveToParent", "A.viewDidLoad", "A.viewWillAppear"}));
    loop().runUntilIdle();
    EXPECT_EQ(take(), Log{"A.viewDidAppear"});
    EXPECT_EQ(a->view()->window(), window.get());

    auto b = page("B");
    nav->pushViewController(b, true);
    EXPECT_EQ(nav->topViewController(), b.get());  // the stack changes at once
    EXPECT_EQ(b->navigationController(), nav.get());
    EXPECT_EQ(take(), (Log{"B.viewDidLoad", "A.viewWillDisappear", "B.viewWillAppear"}));
    // Stops 0.01 short of the end of the transition: the log must stay empty until the remaining
    // 0.01 has run.
    loop().runFor(ViewController::kTransitionDuration - 0.01);
    EXPECT_TRUE(take().empty());
    loop().runFor(0.01);
    EXPECT_EQ(take(), (Log{"B.didMoveToParent", "A.viewDidDisappear", "B.viewDidAppear"}));
    // A is still on the stack, but its view is taken out of the tree once B covers it.
    EXPECT_EQ(a->view()->superviewPointer(), nullptr);
    EXPECT_EQ(b->view()->superviewPointer(), nav->view().get());
    EXPECT_EQ(nav->navigationBar().backItem(), &a->navigationItem());

    std::weak_ptr<LogPage> weakB = b;
    // With the test's own reference gone, the weak pointer can show when the page is really
    // released.
    b.reset();
    // The returned pointer is a temporary that dies with this statement, so it does not hold back
    // the dealloc expected below.
    EXPECT_EQ(nav->popViewControllerAnimated(true).get(), weakB.lock().get());
    EXPECT_EQ(take(), (Log{"B.viewWillDisappear (popped)", "A.viewWillAppear"}));
    loop().runFor(ViewController::kTransitionDuration);
    // Off its stack and its parent by its did-disappear; released once the transition is over.
    EXPECT_EQ(take(), (Log{"B.didMoveToNoParent", "B.viewDidDisappear (no nav)", "A.viewDidAppear",
                           "B.dealloc"}));
    EXPECT_TRUE(weakB.expired());
    EXPECT_EQ(nav->popViewControllerAnimated(true), nullptr);  // never the root
}

TEST_F(PagesTest, PopToRootAndSetStackTouchOnlyTheTwoEnds) {
    auto nav = make<NavigationController>(page("A"));
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    nav->pushViewController(page("B"), false);
    nav->pushViewController(page("C"), false);
    loop().runUntilIdle();
    take();
    // The result keeps B and C alive until the test ends, which is why no dealloc of theirs
    // appears in the logs below.
    const auto popped = nav->popToRootViewControllerAnimated(false);
    ASSERT_EQ(popped.size(), 2u);
    loop().runUntilIdle();
    // B was in the middle of the stack: it loses its parent but gets no appearance calls. Those go
    // to C, which was on top, and to A, which is uncovered.
    EXPECT_EQ(take(),
              (Log{"C.viewWillDisappear (popped)", "A.viewWillAppear", "B.didMoveToNoParent",
                   "C.didMoveToNoParent", "C.viewDidDisappear (no nav)", "A.viewDidAppear"}));

    // Off screen, only the stack changes.
    auto offscreen = make<NavigationController>(page("X"));
    // Even with an animated push neither view is loaded: the log below holds just the two parent
    // calls.
    offscreen->pushViewController(page("Y"), true);
    EXPECT_EQ(offscreen->viewControllers().size(), 2u);
    loop().runUntilIdle();
    EXPECT_EQ(take(), (Log{"X.didMoveToParent", "Y.didMoveToParent"}));

    // A is not in the new stack, so it leaves as a popped page, and E, the last of the new ones,
    // comes in. D gets a parent but no viewDidLoad, as it is covered from the start. The test
    // holds no reference to A, so the log ends with its dealloc.
    nav->setViewControllers({page("D"), page("E")}, false);
    loop().runUntilIdle();
    EXPECT_EQ(take(), (Log{"E.viewDidLoad", "A.viewWillDisappear (popped)", "E.viewWillAppear",
                           "A.didMoveToNoParent", "D.didMoveToParent", "E.didMoveToParent",
                           "A.viewDidDisappear (no nav)", "E.viewDidAppear", "A.dealloc"}));
}

TEST_F(PagesTest, PresentAndDismissCoverAndUncoverThePresenter) {
    auto a = page("A");
    auto nav = make<NavigationController>(a);
    window->setRootViewController(nav);
    window->makeKeyAndVisible();
    loop().runUntilIdle();
    take();

    auto modal = page("M");
    auto modalNav = make<NavigationController>(modal);
    int presented = 0;
    a->presentViewController(modalNav, true, [&] { ++presented; });
    // Presented from the root of the chain: the navigation controller.
    EXPECT_EQ(nav->presentedViewController(), modalNav);
    EXPECT_EQ(modal->presentingViewController(), nav.get());
    // M's parent call comes from building modalNav, before the presentation starts. A is told that
    // it disappears although nav is the presenter, since A is the page showing inside it.
    EXPECT_EQ(take(), (Log{"M.didMoveToParent", "A.viewWillDisappear", "M.viewDidLoad",
                           "M.viewWillAppear"}));
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_EQ(take(), (Log{"A.viewDidDisappear", "M.viewDidAppear"}));
    EXPECT_EQ(presented, 1);
    EXPECT_EQ(nav->view()->window(), nullptr);  // a full-screen page covers its presenter
    EXPECT_EQ(modal->view()->window(), window.get());

    // A second presentation is refused and its completion never runs.
    a->presentViewController(page("N"), false, [&] { ++presented; });
    loop().runUntilIdle();
    // The count stays at 1 from the first presentation; the refusal shows up as a warning on the
    // application instead.
    EXPECT_EQ(presented, 1);
    EXPECT_FALSE(Application::sharedApplication().warnings().empty());
    take();

    // Dismissing from a page pushed inside the presented stack takes the whole stack away.
    auto inner = page("I");
    modalNav->pushViewController(inner, false);
    loop().runUntilIdle();
    take();
    int dismissed = 0;
    inner->dismissViewControllerAnimated(true, [&] { ++dismissed; });
    EXPECT_EQ(take(), (Log{"I.viewWillDisappear", "A.viewWillAppear"}));
    // The link to the presented page is cut before the transition has run, so this can be checked
    // without the loop.
    EXPECT_EQ(nav->presentedViewController(), nullptr);
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_EQ(take(), (Log{"I.viewDidDisappear", "A.viewDidAppear"}));
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(nav->view()->window(), window.get());
    EXPECT_EQ(modalNav->view()->window(), nullptr);

    // Nothing presented, not presented: nothing happens.
    a->dismissViewControllerAnimated(false, [&] { ++dismissed; });
    loop().runUntilIdle();
    EXPECT_EQ(dismissed, 1);
}

// A page that answers a dismiss sent to it only while it presents one.
class GuardedPage : public ViewController {
  public:
    // Requests are counted even when they are ignored, and an ignored one drops its completion
    // without running it.
    void dismissViewControllerAnimated(bool animated, Completion completion) override {
        ++asked;
        if (presentedViewController())
            ViewController::dismissViewControllerAnimated(animated, std::move(completion));
    }
    int asked = 0;
};

TEST_F(PagesTest, APageAnswersADismissSentToItButNotOnePassedOnByItsChildren) {
    auto root = page("R");
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto guarded = make<GuardedPage>();
    auto child = page("C");
    auto nav = make<NavigationController>(child);
    // Containment takes three steps, in the order UIKit asks for: add the child, put its view into
    // the parent's view, then tell the child that the move is done.
    guarded->addChildViewController(nav);
    guarded->view()->addSubview(nav->view());
    nav->didMoveToParentViewController(guarded.get());
    root->presentViewController(guarded, false, nullptr);
    loop().runUntilIdle();

    // Sent to the page itself while it presents nothing: its own answer ignores it.
    guarded->dismissViewControllerAnimated(false, nullptr);
    loop().runUntilIdle();
    EXPECT_EQ(guarded->asked, 1);
    EXPECT_EQ(root->presentedViewController(), guarded);

    // While it presents a page it closes that one and stays.
    guarded->presentViewController(page("P"), false, nullptr);
    loop().runUntilIdle();
    guarded->dismissViewControllerAnimated(false, nullptr);
    loop().runUntilIdle();
    EXPECT_EQ(guarded->presentedViewController(), nullptr);
    EXPECT_EQ(root->presentedViewController(), guarded);

    // A child's dismiss goes to the presenter's own steps and closes the page.
    child->dismissViewControllerAnimated(false, nullptr);
    loop().runUntilIdle();
    // The two calls sent straight to the page made this 2. The child's dismiss leaves it there,
    // which shows that the override was passed by.
    EXPECT_EQ(guarded->asked, 2);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

TEST_F(PagesTest, AnOverFullScreenPageLeavesItsPresenterOnScreen) {
    auto a = page("A");
    window->setRootViewController(a);
    window->makeKeyAndVisible();
    loop().runUntilIdle();
    take();
    auto sheet = page("S");
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    a->presentViewController(sheet, false, nullptr);
    loop().runUntilIdle();
    // A has no entry here, since it stays visible below the sheet; for the same reason it gets no
    // appear calls after the dismiss.
    EXPECT_EQ(take(), (Log{"S.viewDidLoad", "S.viewWillAppear", "S.viewDidAppear"}));
    EXPECT_EQ(a->view()->window(), window.get());
    sheet->dismissViewControllerAnimated(false, nullptr);
    loop().runUntilIdle();
    EXPECT_EQ(take(), (Log{"S.viewWillDisappear", "S.viewDidDisappear"}));
}

TEST_F(PagesTest, TabsSwitchPagesAndHideTheirBarForPushedPages) {
    // Refuses a page by its title and records the selections that went through, so the pages need
    // their titles before any tab is chosen.
    class Refuser : public TabBarControllerDelegate {
      public:
        std::vector<std::string> seen;
        bool tabBarController_shouldSelectViewController(TabBarController&,
                                                         ViewController& page) override {
            return page.title() != "locked";
        }
        void tabBarController_didSelectViewController(TabBarController&,
                                                      ViewController& page) override {
            seen.push_back(page.title());
        }
    };
    auto home = page("H");
    auto homeNav = make<NavigationController>(home);
    homeNav->setTitle("home");
    auto messages = page("M");
    messages->setTitle("messages");
    messages->tabBarItem().setBadgeValue("3");
    auto locked = page("L");
    locked->setTitle("locked");
    auto tabs = make<TabBarController>();
    tabs->setViewControllers({homeNav, messages, locked}, false);
    auto refuser = std::make_shared<Refuser>();
    tabs->setDelegate(refuser);
    window->setRootViewController(tabs);
    window->makeKeyAndVisible();
    loop().runUntilIdle();
    take();
    ASSERT_EQ(tabs->tabBar().items().size(), 3u);
    EXPECT_EQ(tabs->tabBar().items()[1]->badgeValue(), "3");
    EXPECT_EQ(tabs->selectedViewController(), homeNav.get());

    EXPECT_TRUE(tabs->selectTabByUser(1));
    loop().runUntilIdle();
    // M's view loads only now that its tab is chosen; the bar could show its title and badge
    // without it.
    EXPECT_EQ(take(), (Log{"M.viewDidLoad", "H.viewWillDisappear", "M.viewWillAppear",
                           "H.viewDidDisappear", "M.viewDidAppear"}));
    // Index 2 is the locked page. The delegate's refusal makes the call return false, leaves index
    // 1 selected and brings no did-select, so one title has been seen.
    EXPECT_FALSE(tabs->selectTabByUser(2));
    EXPECT_EQ(tabs->selectedIndex(), 1);
    EXPECT_EQ(refuser->seen, std::vector<std::string>{"messages"});

    tabs->setSelectedIndex(0);
    auto detail = page("D");
    // Set before the push, because the push is what reads it on the platform.
    detail->setHidesBottomBarWhenPushed(true);
    homeNav->pushViewController(detail, false);
    loop().runUntilIdle();
    EXPECT_FALSE(tabs->isTabBarShown());
    // The bar's own hidden flag is read after a forced layout pass, so the check does not hang on
    // when the last pass ran.
    tabs->view()->layoutIfNeeded();
    EXPECT_TRUE(tabs->tabBar().isHidden());
    // The page is not a tab itself: the tab controller is found through the navigation controller
    // that holds it.
    EXPECT_EQ(detail->tabBarController(), tabs.get());
}

TEST_F(PagesTest, TheRootIsReplacedWithAFade) {
    auto first = page("1");
    window->setRootViewController(first);
    EXPECT_TRUE(take().empty());  // the window does not show yet
    window->makeKeyAndVisible();
    loop().runUntilIdle();
    take();
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(Application::sharedApplication().keyWindow(), window.get());

    auto second = page("2");
    // The second argument is the length of the fade and must come back as the duration of the
    // animation record.
    window->setRootViewController(second, 0.5);
    loop().runUntilIdle();
    EXPECT_EQ(take(), (Log{"2.viewDidLoad", "1.viewWillDisappear", "2.viewWillAppear",
                           "1.viewDidDisappear", "2.viewDidAppear"}));
    // The newest record is taken as the fade, so nothing may animate between the change of root
    // and this line.
    const auto& record = Application::sharedApplication().animator().records().back();
    EXPECT_EQ(record.kind, AnimationRecord::Kind::Transition);
    EXPECT_EQ(record.duration, 0.5);
    EXPECT_EQ(record.options, animation_options::TransitionCrossDissolve);
    EXPECT_EQ(first->view()->window(), nullptr);
    EXPECT_EQ(window->subviews().front(), second->view());
}

// Writes each delegate call as one word, so a single vector shows their order.
class AppListener : public ApplicationDelegate {
  public:
    std::vector<std::string> calls;
    bool application_didFinishLaunchingWithOptions(Application&, const nlohmann::json&) override {
        calls.push_back("launch");
        return true;
    }
    void applicationWillResignActive(Application&) override { calls.push_back("resign"); }
    void applicationDidEnterBackground(Application&) override { calls.push_back("background"); }
    void applicationWillEnterForeground(Application&) override { calls.push_back("foreground"); }
    void applicationDidBecomeActive(Application&) override { calls.push_back("active"); }
};

TEST_F(PagesTest, ApplicationStatesBadgeUrlsAndExit) {
    auto& app = Application::sharedApplication();
    auto listener = std::make_shared<AppListener>();
    app.setDelegate(listener);
    auto& center = NotificationCenter::defaultCenter();
    app.launch(nullptr);
    EXPECT_EQ(app.applicationState(), ApplicationState::Active);
    // One call brings two steps, resign and then background. The return brings foreground and then
    // active, so with the launch's own two there are six entries.
    app.enterBackground();
    EXPECT_EQ(app.applicationState(), ApplicationState::Background);
    app.enterForeground();
    EXPECT_EQ(listener->calls, (std::vector<std::string>{"launch", "active", "resign", "background",
                                                         "foreground", "active"}));
    // The notifications run through the same six steps as the delegate calls. The whole list of
    // posts is compared, so any other post before this point would fail the test.
    std::vector<std::string> posted;
    for (const auto& n : center.posts()) posted.push_back(n.name);
    EXPECT_EQ(posted, (std::vector<std::string>{UIApplicationDidFinishLaunchingNotification,
                                                UIApplicationDidBecomeActiveNotification,
                                                UIApplicationWillResignActiveNotification,
                                                UIApplicationDidEnterBackgroundNotification,
                                                UIApplicationWillEnterForegroundNotification,
                                                UIApplicationDidBecomeActiveNotification}));

    // A negative number is kept as it was given, not raised to 0.
    app.setApplicationIconBadgeNumber(-1);
    EXPECT_EQ(app.applicationIconBadgeNumber(), -1);

    app.setInstalledSchemes({"https", "kibexam"});
    // The scheme decides: kibexam is on the installed list, whatever follows it, and weixin is
    // not.
    EXPECT_TRUE(app.canOpenURL("kibexam://open?x=1"));
    EXPECT_FALSE(app.canOpenURL("weixin://"));
    // The scheme is matched without regard to case, so HTTPS finds the installed https.
    EXPECT_TRUE(app.openURL("HTTPS://example.org"));
    EXPECT_FALSE(app.openURL("not a url"));
    // A refused address is recorded too, so the list shows what was asked for and not what
    // succeeded.
    EXPECT_EQ(app.openedURLs(), (std::vector<std::string>{"HTTPS://example.org", "not a url"}));
    // Two from canOpenURL; the two openURL calls add nothing to this list.
    EXPECT_EQ(app.askedURLs().size(), 2u);

    // Starts at a value other than the expected 0, so the check passes only if the handler ran.
    int exited = -1;
    app.setExitHandler([&](int status) { exited = status; });
    app.exit(0);
    EXPECT_EQ(exited, 0);
}

TEST_F(PagesTest, OnlyTheRootPagesTitleNamesItsStacksTab) {
    auto root = page("Root");
    auto nav = make<NavigationController>(root);
    // The title goes up to the navigation controller's tab item as well, because that controller
    // is what sits in a tab bar.
    root->setTitle("首页");
    EXPECT_EQ(nav->tabBarItem().title(), "首页");
    auto pushed = page("Pushed");
    nav->pushViewController(pushed, false);
    pushed->setTitle("详情");
    // A page pushed later names its own navigation item alone; the tab keeps the root's title.
    EXPECT_EQ(nav->tabBarItem().title(), "首页");
    EXPECT_EQ(pushed->navigationItem().title(), "详情");
}

}  // namespace
}  // namespace platform
