/*
 * Checks what a TemplateViewController page does on a navigation stack: its empty and network
 * error views, its back button, what it gives up when it leaves, and how it reports keyboard
 * moves. The tests act on the fixture's `root` page and its `nav` controller, or push probe pages
 * of their own. Most transitions are followed by settleScreen(), so that the checks after it see
 * the finished screen. The status overlay, the voice recorder, the notification centre and the
 * device version are reached through shared objects, so a test puts them in the state it needs
 * before it acts.
 */
#include "app/framework/base/TemplateViewController.h"

#include <gtest/gtest.h>

#include <functional>

#include "TemplatePage.h"
#include "app/composer/JixVoiceRecorder.h"
#include "app/framework/base/TemplateStatusViews.h"
#include "app/framework/pages/KibPlaceholderViewController.h"
#include "app/support/VoiceClipFiles.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/net/HTTPOperation.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Device.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlay.h"
#include "platform/ui/StatusOverlayView.h"

namespace {

using Views = TemplateStatusViews;

TEST_F(TemplatePageTest, ViewIsLoadedBeforeTheMakerReturnsAndKeepsTheSubclassColour) {
    class TintedPage : public TemplateProbePage {
      public:
        void viewDidLoad() override {
            // The base runs first and the tint is set after it, so the test fails if the page
            // applies its default background once viewDidLoad has returned.
            TemplateProbePage::viewDidLoad();
            view()->setBackgroundColor(platform::Color::redColor());
        }
    };
    auto page = platform::make<TemplateProbePage>();
    // Read before anything asks for view(), so it is make() itself that has to load the view.
    EXPECT_TRUE(page->loaded);
    EXPECT_EQ(page->view()->backgroundColor(), Views::pageBackground());
    EXPECT_EQ(platform::make<TintedPage>()->view()->backgroundColor(), platform::Color::redColor());
}

// Hiding must not create a view on demand: both accessors still give null after the calls.
TEST_F(TemplatePageTest, HidingBeforeEitherViewExistsDoesNothing) {
    root->hideEmptyView();
    root->hideNetworkErrorView();
    EXPECT_FALSE(root->emptyView());
    EXPECT_FALSE(root->networkErrorView());
    EXPECT_FALSE(shows(Views::kNetworkHeadline));
}

TEST_F(TemplatePageTest, AtMostOneOfTheEmptyAndNetworkErrorViewsShows) {
    // The area below a 64 point bar on a 667 point screen, 64 + 603 = 667. The view has to take
    // this frame as given.
    const platform::Rect list(0, 64, 375, 603);
    root->showEmptyViewWithFrame(list, "暂无课程");
    EXPECT_TRUE(shows("暂无课程"));
    EXPECT_EQ(root->emptyView()->frame(), list);
    root->showNetworkErrorWithFrame(list);
    EXPECT_TRUE(shows(Views::kNetworkHeadline));
    EXPECT_TRUE(shows(Views::kNetworkHint));
    EXPECT_FALSE(shows("暂无课程"));
    // Same view, new text. Showing it has to hide the network error view again, the reverse of the
    // step before.
    root->showEmptyViewWithFrame(list, "暂无消息");
    EXPECT_TRUE(shows("暂无消息"));
    EXPECT_FALSE(shows(Views::kNetworkHeadline));
    // The last subview is drawn on top. The network error view was shown later than the empty
    // view's first showing, so the empty view has to end up in front again.
    EXPECT_EQ(root->view()->subviews().back(), root->emptyView());
    // Hiding one view must not bring the other back.
    root->hideEmptyView();
    EXPECT_FALSE(shows("暂无消息"));
    EXPECT_FALSE(shows(Views::kNetworkHeadline));
}

TEST_F(TemplatePageTest, TheViewsAreMadeOnceAndKeepTheirContentWhereItWas) {
    root->showEmptyViewWithFrame({0, 0, 375, 667}, "a");
    const auto empty = root->emptyView();
    // Taken after the first showing at height 667, to be compared after the second at height 300.
    // The view itself takes the new frame, but the picture inside it is not laid out again.
    const auto picture = empty->subviews().front()->frame();
    root->showEmptyViewWithFrame({0, 100, 375, 300}, "b");
    EXPECT_EQ(root->emptyView(), empty);
    EXPECT_EQ(empty->subviews().front()->frame(), picture);
    EXPECT_EQ(root->emptyLabel()->text(), "b");
    EXPECT_EQ(root->emptyLabel()->frame(), platform::Rect(0, 200, 375, 20));
    EXPECT_EQ(root->emptyLabel()->textColor(), Views::emptyText());
}

// The error view stays up after a tap, so a second tap must find the same button and count again.
// Taking the view down is a separate step, and after it the title can no longer be tapped.
TEST_F(TemplatePageTest, TheReloadButtonCallsLoadDataAgainEachTime) {
    root->showNetworkErrorWithFrame(root->view()->bounds());
    ASSERT_TRUE(driver.tap(Views::kReloadTitle));
    ASSERT_TRUE(driver.tap(Views::kReloadTitle));
    EXPECT_EQ(root->reloads, 2);
    EXPECT_TRUE(shows(Views::kNetworkHeadline));
    root->hideNetworkErrorView();
    EXPECT_FALSE(driver.tap(Views::kReloadTitle));
    EXPECT_EQ(root->reloads, 2);
}

TEST_F(TemplatePageTest, BackPopsALaterPageAndDismissesTheFirstOfAPresentedStack) {
    auto first = platform::make<TemplateProbePage>();
    auto second = platform::make<TemplateProbePage>();
    // `first` is the bottom page of a stack of its own and `second` lies above it, so one back
    // action has a page to pop and the next has none and must dismiss the whole stack.
    auto presented = platform::make<platform::NavigationController>(first);
    root->presentViewController(presented, false, nullptr);
    settleScreen();
    presented->pushViewController(second, false);
    settleScreen();
    ASSERT_TRUE(driver.back());
    settleScreen();
    EXPECT_EQ(presented->viewControllers().size(), 1u);
    // The presentation was asked of `root`, but it is the enclosing navigation controller that
    // reports it.
    EXPECT_EQ(nav->presentedViewController(), presented);
    ASSERT_TRUE(driver.back());
    settleScreen();
    EXPECT_FALSE(nav->presentedViewController());
    EXPECT_EQ(driver.visiblePage(), root.get());
}

// A page that leaves for good while it waits takes its busy overlay with it; a page merely
// covered keeps it, and a timed message shown as a page closes stays for its time.
TEST_F(TemplatePageTest, APageLeavingForGoodTakesItsBusyOverlayWithIt) {
    // True only for an overlay that is showing and whose last entry is of the Busy kind. current()
    // may give null, so it is tested before it is used.
    auto busy = [] {
        const auto* overlay = platform::StatusOverlay::current();
        return overlay && overlay->isShowing() &&
               overlay->last()->kind == platform::StatusOverlayKind::Busy;
    };
    // `leave` takes the pushed page off the screen in one particular way, and `stays` is what
    // busy() must give afterwards.
    struct Case {
        const char* what;
        std::function<void(const std::shared_ptr<TemplateProbePage>&)> leave;
        bool stays;
    };
    const std::vector<Case> cases = {
        {"popped", [&](const auto&) { nav->popViewControllerAnimated(false); }, false},
        {"covered",
         [&](const auto&) { nav->pushViewController(platform::make<TemplateProbePage>(), false); },
         true},
        {"dismissed with its navigation",
         [&](const auto& page) {
             // The loop has already pushed this page, so it comes off `nav` before it becomes the
             // bottom of another stack. That pop is itself a leave for good and takes the loop's
             // overlay down, which is why a new one is shown after the page is presented. Without
             // it the case would pass even if dismissing did nothing.
             nav->popToRootViewControllerAnimated(false);
             settleScreen();
             auto presented = platform::make<platform::NavigationController>(page);
             root->presentViewController(presented, false, nullptr);
             settleScreen();
             platform::StatusOverlay::show();
             root->dismissViewControllerAnimated(false, nullptr);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The covered case leaves two extra pages on the stack, so each round starts from the root
        // page alone.
        nav->popToRootViewControllerAnimated(false);
        settleScreen();
        auto page = platform::make<TemplateProbePage>();
        nav->pushViewController(page, false);
        settleScreen();
        platform::StatusOverlay::showWithStatus("请稍候...");
        c.leave(page);
        settleScreen();
        EXPECT_EQ(busy(), c.stays);
        // In the covered case the overlay is still up here and would otherwise run on into the
        // next round.
        platform::StatusOverlay::dismiss();
    }

    auto closing = platform::make<TemplateProbePage>();
    nav->pushViewController(closing, false);
    settleScreen();
    platform::StatusOverlay::showSuccessWithStatus("发布成功");
    nav->popViewControllerAnimated(false);
    EXPECT_TRUE(platform::StatusOverlay::current()->isShowing());
}

// What a page keeps waiting goes when the page leaves for good, and with it for a page shown
// inside a container; a page merely covered keeps it, and is no page that has left.
TEST_F(TemplatePageTest, APageLeavingForGoodCancelsTheRequestsItKeeps) {
    // Gives the page a request to keep and hands back a shared pointer to it, so that
    // isCancelled() can still be read after the page has let the request go. The request is not
    // started here; only its cancelled mark matters.
    const auto waiting = [](TemplateViewController& page) {
        auto request = std::make_shared<OrvHTTPRequest>("http://127.0.0.1/",
                                                        platform::net::HTTPParameters{}, "GET");
        page.pageRequests().keep(request);
        return request;
    };
    auto container = platform::make<TemplateProbePage>();
    auto child = platform::make<TemplateProbePage>();
    // The usual containment order: add the child, add its view, then tell it that the move is
    // done. The child is not on the navigation stack itself, so it can learn that it has left only
    // through its container.
    container->addChildViewController(child);
    container->view()->addSubview(child->view());
    child->didMoveToParentViewController(container.get());
    nav->pushViewController(container, false);
    settleScreen();
    const auto own = waiting(*container);
    const auto inner = waiting(*child);

    // Covering the container takes it off the screen but not off the stack, so neither page may
    // count as gone.
    nav->pushViewController(platform::make<TemplateProbePage>(), false);
    settleScreen();
    EXPECT_FALSE(own->isCancelled());
    EXPECT_FALSE(inner->isCancelled());
    EXPECT_FALSE(container->hasLeft());
    EXPECT_FALSE(child->hasLeft());
    EXPECT_TRUE(container->pageRequests().isWaiting());
    EXPECT_TRUE(TemplateViewController::stillShown(platform::WeakRef<TemplateProbePage>(child)));

    // Removes the covering page and the container together, so the container leaves for good
    // without having come back on screen first.
    nav->popToRootViewControllerAnimated(false);
    settleScreen();
    EXPECT_TRUE(own->isCancelled());
    EXPECT_TRUE(inner->isCancelled());
    EXPECT_TRUE(container->hasLeft());
    EXPECT_TRUE(child->hasLeft());
    // `child` is still held by this test, so the weak reference has not expired. The answer is
    // false because the page has left, not because it was destroyed.
    EXPECT_FALSE(TemplateViewController::stillShown(platform::WeakRef<TemplateProbePage>(child)));
    EXPECT_FALSE(container->pageRequests().isWaiting());
}

TEST_F(TemplatePageTest, TheBackButtonFollowsTheSystemVersion) {
    struct Case {
        const char* version;
        // Versions before 11 get two items, a spacer and the button; from 11 on the button stands
        // alone. The pair 8.1 and 11.0 also needs a comparison by number, since as text "8.1"
        // would sort after "11.0".
        bool spacer;
    } cases[] = {{"8.1", true}, {"10.3", true}, {"11.0", false}, {"12.1", false}};
    for (const auto& c : cases) {
        // Set before the page is made, because the items are read straight after make() and are
        // built by then.
        platform::Device::currentDevice().setSystemVersion(c.version);
        auto page = platform::make<TemplateProbePage>();
        const auto& items = page->navigationItem().leftBarButtonItems();
        ASSERT_EQ(items.size(), c.spacer ? 2u : 1u) << c.version;
        if (c.spacer) {
            EXPECT_EQ(items.front()->systemItem(), platform::BarButtonSystemItem::FixedSpace);
            EXPECT_EQ(items.front()->width(), -20);
        }
        auto button = std::dynamic_pointer_cast<platform::Button>(items.back()->customView());
        ASSERT_TRUE(button) << c.version;
        EXPECT_EQ(button->frame(), platform::Rect(0, 0, 39, 39));
        // Both layouts move the arrow towards the left edge. The older one does it with the
        // spacer's width of -20, the newer one by shifting the image 15 points left inside a
        // button that keeps its 39 by 39 frame.
        EXPECT_EQ(button->imageEdgeInsets(),
                  c.spacer ? platform::EdgeInsets() : platform::EdgeInsets(0, -15, 0, 15));
        auto image = button->imageForState(platform::control_state::Normal);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->name(), TemplateViewController::kBackImage);
        // A template image is drawn in the tint colour of its button, so the white tint checked
        // next is what makes the arrow white.
        EXPECT_EQ(image->renderingMode(), platform::ImageRenderingMode::AlwaysTemplate);
        EXPECT_EQ(button->tintColor(), platform::Color::whiteColor());
    }
}

TEST_F(TemplatePageTest, AppearingMakesTheBarFlatUnderALightStatusBar) {
    // Set back to Default first, so that the light style found later can only come from the new
    // page appearing.
    platform::Application::sharedApplication().setStatusBarStyle(platform::StatusBarStyle::Default);
    auto next = platform::make<TemplateProbePage>();
    nav->pushViewController(next, false);
    settleScreen();
    EXPECT_EQ(platform::Application::sharedApplication().statusBarStyle(),
              platform::StatusBarStyle::LightContent);
    EXPECT_TRUE(nav->navigationBar().backgroundImageForBarMetrics(platform::BarMetrics::Default));
    EXPECT_TRUE(nav->navigationBar().shadowImage());
}

TEST_F(TemplatePageTest, LeavingAPageStopsTheVoiceClip) {
    struct Listener : JixVoiceRecorderDelegate {
        // Claims every operation, so a finish callback would reach the listener if the recorder
        // sent one.
        bool respondsTo(Operation) const override { return true; }
        void voicePlayerDidFinishPlaying() override { ++ended; }
        int ended = 0;
    };
    auto listener = std::make_shared<Listener>();
    const auto clip = platform::Sandbox::current()->documents() / "clip.caf";
    ASSERT_TRUE(app_test::writeToneCAF(clip.string(), 5));
    auto recorder = JixVoiceRecorder::sharedInstence();
    recorder->playVoiceWithVoicePath(clip.string(), listener);
    ASSERT_TRUE(recorder->isPlaying());
    // Covering the page is enough to stop the clip; it does not have to leave for good.
    nav->pushViewController(platform::make<TemplateProbePage>(), false);
    settleScreen();
    EXPECT_FALSE(recorder->isPlaying());
    // Moves the clock on by 20 seconds, so that a finish callback or sound still scheduled would
    // show up. A clip stopped this way must not report that it finished.
    platform::RunLoop::main().runFor(20);
    EXPECT_EQ(listener->ended, 0);
    EXPECT_TRUE(platform::Application::sharedApplication().playedSystemSounds().empty());
}

// Packs a keyboard move the way the system notification carries it: both frames as payloads, the
// duration as a plain number.
platform::UserInfo keyboardInfo(platform::Rect begin, platform::Rect end, double duration) {
    return {{platform::UIKeyboardFrameBeginUserInfoKey, platform::UserInfoValue::payload(begin)},
            {platform::UIKeyboardFrameEndUserInfoKey, platform::UserInfoValue::payload(end)},
            {platform::UIKeyboardAnimationDurationUserInfoKey, duration}};
}

TEST_F(TemplatePageTest, KeyboardMovesReachTheHookWithTheEndKeptOnTheScreen) {
    using Move = TemplateProbePage::Move;
    auto& center = platform::NotificationCenter::defaultCenter();
    const double h = platform::Screen::mainScreen().bounds().size.height;
    root->addKeyboardObserver();
    // Adding the observer twice must not double the calls: three posts below give three moves, not
    // six.
    root->addKeyboardObserver();
    // `shown` rests on the bottom edge with its top at h - 216, while `below` starts 40 points
    // past the edge.
    const platform::Rect shown(0, h - 216, 375, 216), below(0, h + 40, 375, 216);
    center.post(platform::UIKeyboardWillChangeFrameNotification, nullptr,
                keyboardInfo(below, shown, 0.25));
    center.post(platform::UIKeyboardWillChangeFrameNotification, nullptr,
                keyboardInfo(shown, below, 0.3));
    center.post(platform::UIKeyboardWillChangeFrameNotification, nullptr,
                keyboardInfo(shown, {0, h, 375, 216}, 0.25));
    // Only the end is limited to the screen. The first move keeps its start of h + 40, the second
    // has its end cut from h + 40 to h, and the third already ends at h and passes unchanged.
    EXPECT_EQ(root->moves,
              (std::vector<Move>{{h + 40, h - 216, 0.25}, {h - 216, h, 0.3}, {h - 216, h, 0.25}}));
    // One removal undoes both calls to addKeyboardObserver(): the next post adds no move and no
    // observer is left.
    root->removeKeyboardObserver();
    center.post(platform::UIKeyboardWillChangeFrameNotification, nullptr,
                keyboardInfo(below, shown, 0.25));
    EXPECT_EQ(root->moves.size(), 3u);
    EXPECT_EQ(center.observerCount(platform::UIKeyboardWillChangeFrameNotification), 0u);
}

TEST_F(TemplatePageTest, AReleasedPageSaysSoAndNoLongerObservesTheKeyboard) {
    auto page = platform::make<TemplateProbePage>();
    page->addKeyboardObserver();
    // Drops the reference held here. If observing the keyboard kept the page alive, the log line
    // would not appear and the observer would still be counted.
    page.reset();
    EXPECT_TRUE(logHolds("TemplateProbePage has dealloc"));
    EXPECT_EQ(platform::NotificationCenter::defaultCenter().observerCount(
                  platform::UIKeyboardWillChangeFrameNotification),
              0u);
}

TEST_F(TemplatePageTest, TheCardIsPushedOnlyOntoANavigationController) {
    // With no navigation controller the call does nothing, and the stack still holds just the root
    // page.
    root->showCardWithUser("20002", nullptr);
    settleScreen();
    EXPECT_EQ(nav->viewControllers().size(), 1u);
    root->showCardWithUser("20002", nav.get());
    settleScreen();
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    // The page pushed is looked up in the registry by its pointer, which gives the class name it
    // stands for and the arguments it was made with.
    const auto* made = KibPageRegistry::shared().recordOf(nav->viewControllers().back().get());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->className, "KibCardViewController");
    EXPECT_EQ(KibPageRegistry::argument(made->arguments, "userId"), "20002");
}

}  // namespace
