/*
 * Drives the navigation, table and scroll view helpers against real platform controllers, a window
 * and a run loop. The navigation tests put a controller stack in the window, let the loop deliver
 * its callbacks, then push, pop or swipe and read what the helper answered. The tests of bar
 * colours, gesture pairs and cell registration mostly call a helper directly and check the object
 * it changed. The device version and the shared instances are process-wide state, so tests that
 * depend on them set them before building controllers.
 */
#include <gtest/gtest.h>

#include "app/session/extensions/UINavigationController_Extension.h"
#include "app/session/extensions/UINavigationController_iOS7Support.h"
#include "app/session/extensions/UIScrollView_AllowPanGestureEventPass.h"
#include "app/session/extensions/UITableView_Category.h"
#include "app/session/extensions/UIViewController_Extension.h"
#include "platform/ui/Device.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Nib.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/UiTest.h"
#include "platform/ui/Window.h"

namespace {

using platform::NavigationController;
using platform::ViewController;

// Notes what willBePopped answers each time it leaves the screen.
class LeavingPage : public ViewController {
  public:
    // One entry per disappearance, so both the number of entries and their order can be checked.
    std::vector<bool> answers;
    void viewWillDisappear(bool) override {
        answers.push_back(UIViewController_Extension::willBePopped(*this));
    }
};

class NavigationExtensionsTest : public platform::UiTest {
  protected:
    // The loop is drained before returning, so a later push or pop starts from a page that has
    // finished appearing.
    void show(const std::shared_ptr<ViewController>& root) {
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        loop().runUntilIdle();
    }
    std::shared_ptr<platform::Window> window = std::make_shared<platform::Window>();
};

TEST_F(NavigationExtensionsTest, WillBePoppedTellsAPopFromACover) {
    auto page = platform::make<LeavingPage>();
    auto nav = platform::make<NavigationController>(platform::make<ViewController>());
    // The page is on top before the window is shown, so it is the page that appears and can later
    // leave.
    nav->pushViewController(page, false);
    show(nav);
    // Covering the page makes it disappear while it stays in the stack, which gives the first
    // answer, false.
    nav->pushViewController(platform::make<ViewController>(), false);
    loop().runUntilIdle();
    // Removing the cover brings the page back. Nothing is recorded here, because the page appears
    // rather than disappears.
    nav->popViewControllerAnimated(false);
    loop().runUntilIdle();
    // This pop removes the page itself and gives the second answer, true. It is animated, so the
    // loop has to run for the whole transition.
    nav->popViewControllerAnimated(true);
    loop().runFor(ViewController::kTransitionDuration);
    EXPECT_EQ(page->answers, (std::vector<bool>{false, true}));
    // A controller that belongs to no navigation stack answers false.
    EXPECT_FALSE(UIViewController_Extension::willBePopped(ViewController()));
}

TEST_F(NavigationExtensionsTest, TheEdgePanOfANavigationControllersView) {
    auto nav = platform::make<NavigationController>(platform::make<ViewController>());
    auto edge = UINavigationController_iOS7Support::screenEdgePanGestureRecognizer(*nav);
    EXPECT_EQ(edge, nav->interactivePopGestureRecognizer());
    // With the edge recogniser gone, an ordinary pan is put on the view. The lookup must still
    // give null, which shows that it selects by kind and does not settle for another pan.
    nav->view()->removeGestureRecognizer(edge.get());
    nav->view()->addGestureRecognizer(platform::make<platform::PanGestureRecognizer>());
    EXPECT_EQ(UINavigationController_iOS7Support::screenEdgePanGestureRecognizer(*nav), nullptr);
}

TEST_F(NavigationExtensionsTest, BarColourBySystemVersion) {
    const auto blue = platform::Color::fromRGB255(3, 169, 244);
    struct Case {
        // "11.2" guards against comparing versions as text, where it would sort before "7.0" and
        // wrongly get the old behaviour.
        const char* version;
        bool barTint;
    } cases[] = {{"6.1", false}, {"7.0", true}, {"8.1", true}, {"11.2", true}};
    for (const auto& c : cases) {
        // The version is set before the controller is built, so both its construction and the
        // helper see the same system.
        platform::Device::currentDevice().setSystemVersion(c.version);
        auto nav = platform::make<NavigationController>();
        UINavigationController_Extension::setNavigationBarBarTintColor(*nav, blue);
        auto& bar = nav->navigationBar();
        // From 7.0 on the colour goes to the bar tint and the items turn white. On 6.1 the bar
        // tint stays unset and the tint itself carries the colour.
        EXPECT_EQ(bar.barTintColor(), c.barTint ? std::optional(blue) : std::nullopt) << c.version;
        EXPECT_EQ(bar.tintColor(), c.barTint ? platform::Color::whiteColor() : blue) << c.version;
        // The getter gives the colour back on either branch, so callers need not know which
        // property holds it.
        EXPECT_EQ(UINavigationController_Extension::getNavigationBarBarTintColor(*nav), blue);
    }
}

// The rule over a scroll view inside a pushed page: the scroll view's own pan begins first, and
// only the rule lets the back swipe begin along with it.
TEST_F(NavigationExtensionsTest, TheBackSwipeWorksOverAScrollViewWithTheRule) {
    using Rule = UIScrollView_AllowPanGestureEventPass;
    platform::ScrollView scroll(platform::Rect(0, 0, 375, 600));
    platform::PanGestureRecognizer pan;
    platform::ScreenEdgePanGestureRecognizer edge;
    platform::TapGestureRecognizer tap;
    // The order of the pair matters: a pan with an edge pan is allowed, the same two swapped are
    // not. The edge recogniser also passes as the first of the pair, since it is itself a kind of
    // pan.
    struct Case {
        platform::GestureRecognizer* first;
        platform::GestureRecognizer* second;
        bool answer;
    } cases[] = {
        {&pan, &edge, true}, {&edge, &edge, true}, {&edge, &pan, false},
        {&pan, &pan, false}, {&tap, &edge, false}, {&pan, &tap, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rule::gestureRecognizer_shouldRecognizeSimultaneouslyWithGestureRecognizer(
                      scroll, *c.first, *c.second),
                  c.answer);
    }

    for (bool withRule : {false, true}) {
        // Each pass starts from fresh shared objects. The reset also affects the main loop, so the
        // test clock is set again and a new window made before anything is shown.
        platform::SharedInstances::resetAll();
        platform::RunLoop::main().setClock(clock);
        window = std::make_shared<platform::Window>();
        auto nav = platform::make<NavigationController>(platform::make<ViewController>());
        auto pushed = platform::make<ViewController>();
        nav->pushViewController(pushed, false);
        show(nav);
        auto list = std::make_shared<platform::ScrollView>(pushed->view()->bounds());
        pushed->view()->addSubview(list);
        auto listPan = platform::make<platform::PanGestureRecognizer>();
        // The delegate is held in a local so that it lives until the swipe has been handled, in
        // both passes.
        auto rule = std::make_shared<Rule::Delegate>(list.get());
        if (withRule) listPan->setDelegate(rule);
        list->addGestureRecognizer(listPan);
        platform::Driver().swipeBack();
        loop().runFor(ViewController::kTransitionDuration);
        // A completed back swipe leaves only the root, 1 controller. Without the rule the list's
        // pan wins and both controllers remain.
        EXPECT_EQ(nav->viewControllers().size(), withRule ? 1u : 2u) << withRule;
    }
}

class CourseCell : public platform::TableViewCell {
  public:
    using TableViewCell::TableViewCell;
    // Tells a cell loaded from a nib, which is woken once, from one built through its class, which
    // is not.
    int woken = 0;
    void awakeFromNib() override { ++woken; }
};

TEST_F(NavigationExtensionsTest, CellsRegisteredUnderTheirClassNames) {
    platform::TableView table(platform::Rect(0, 0, 375, 600));
    UITableView_Category::registerClass<CourseCell>(table, "CourseCell");
    auto made = std::dynamic_pointer_cast<CourseCell>(
        table.dequeueReusableCellWithIdentifier("CourseCell", {0, 0}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->reuseIdentifier(), "CourseCell");
    EXPECT_EQ(made->woken, 0);

    // The nib name serves as the reuse identifier too, so the cell is built with the same text
    // that is later used to dequeue it.
    platform::Nib::registerNib("CourseNibCell", [](platform::Object*) {
        return platform::Nib::Objects{
            std::make_shared<CourseCell>(platform::TableViewCellStyle::Default, "CourseNibCell")};
    });
    UITableView_Category::registerNib(table, "CourseNibCell");
    auto fromNib = std::dynamic_pointer_cast<CourseCell>(
        table.dequeueReusableCellWithIdentifier("CourseNibCell", {0, 0}));
    ASSERT_TRUE(fromNib);
    EXPECT_EQ(fromNib->woken, 1);

    // Registering a name that has no nib is tolerated, and the failure shows up as a null cell
    // when one is dequeued.
    UITableView_Category::registerNib(table, "NoSuchCell");
    EXPECT_EQ(table.dequeueReusableCellWithIdentifier("NoSuchCell", {0, 0}), nullptr);
}

}  // namespace
