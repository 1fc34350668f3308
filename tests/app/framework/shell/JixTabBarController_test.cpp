/*
 * Puts a real tab bar shell into a window, over the gateway fixture's services and a signed-in
 * user, and checks what it builds and how it reacts to messages, pushes, swipes, links and circle
 * answers. The shell starts its work as soon as showShell builds it, so a test that changes the
 * user id or a service answer does so first. Afterwards a test acts through the application, the
 * driver, the notification centre or the shell itself, and reads the result from the tabs,
 * UserDefault or the icon number.
 */
#include "app/framework/shell/JixTabBarController.h"

#include <gtest/gtest.h>

#include "app/community/model/ZoneLink.h"
#include "app/community/model/ZoneOperation.h"
#include "app/framework/KibPageRegistry.h"
#include "app/framework/home/WyxRevHomePageViewController.h"
#include "app/framework/web/ZoneHomePageImgViewController.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/model/KibMessageCustom.h"
#include "app/message/pages/WyxSubscribeMessageViewController.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/Driver.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "tests/app/support/GatewayFixture.h"

using nlohmann::json;

namespace {

// The service name under which the tests count the circle requests and replace their answer.
constexpr const char* kCircles = "kib.v2.train.trainlist";
constexpr const char* kUser = "10001";

// The application delegate's part in a push: tell the pages, as the app's delegate does.
class PushPostingDelegate : public platform::ApplicationDelegate {
  public:
    // The payload is ignored, so an empty object is enough for a push.
    void application_didReceiveRemoteNotification(platform::Application&, const json&) override {
        platform::NotificationCenter::defaultCenter().post(
            JixTabBarController::kReceiveRemoteNotification);
    }
};

class JixTabBarControllerTest : public gateway::test::GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startSignedIn(kUser);
        // The application gets a weak reference; the fixture's own member is what keeps the
        // delegate alive during a test.
        app().setDelegate(platform::WeakRef<platform::ApplicationDelegate>(pushes));
    }
    void TearDown() override {
        // The window holds the shell as its root, so both are released here, before the base
        // fixture takes down the services they work with.
        window.reset();
        shell.reset();
        GatewayFixture::TearDown();
    }

    static platform::Application& app() { return platform::Application::sharedApplication(); }

    void showShell() {
        // Registered before the shell is built, because the tab items look their pictures up by
        // these names.
        for (const char* name : {"home_tab_normal", "home_2", "news", "news_2", "My", "My_2"})
            platform::Image::registerNamedImage(name, {25, 25});
        shell = platform::make<JixTabBarController>();
        window = std::make_shared<platform::Window>();
        window->setRootViewController(shell);
        window->makeKeyAndVisible();
        // Lets the requests made at start-up be answered, so callers already see the first circle
        // list.
        settle();
    }

    // A bad index or a tab that is no navigation stack throws here, which fails the test instead
    // of handing back a null.
    platform::NavigationController& tab(long index) {
        return dynamic_cast<platform::NavigationController&>(*shell->viewControllers().at(index));
    }
    // No value means that no badge is shown, which differs from a badge reading "0".
    std::optional<std::string> messageBadge() { return tab(1).tabBarItem().badgeValue(); }

    // Ids run from m0 to m(count-1), so a second call overlaps the first: 1 and then 12 leaves
    // twelve rows, not thirteen. A count of 0 inserts an empty list.
    static void storeUnread(int count) {
        KibMessageDatabase::Messages messages;
        for (int i = 0; i < count; ++i) {
            messages.push_back(makeModel<KibMessageCustom>(
                json{{"i", "m" + std::to_string(i)},
                     {"e", 1000 + i},
                     {"t", "t"},
                     {"c", "c"},
                     {"k", 0},
                     {"x", {{"msgType", "2"}, {"topicId", "t" + std::to_string(i)}}}}));
        }
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(KibMessageDatabase::sharedDatabase()->insertMessages(messages));
    }

    // Leaves two pages on each stack, the tab's root and a plain one, so a return to the root
    // shows as a size of 1.
    void pushOnEveryTab() {
        for (long i = 0; i < 3; ++i) {
            tab(i).pushViewController(std::make_shared<platform::ViewController>(), false);
        }
        settle();
    }

    std::size_t circleCalls() { return gateway().recorder().callsOf(kCircles).size(); }

    std::shared_ptr<PushPostingDelegate> pushes = std::make_shared<PushPostingDelegate>();
    std::shared_ptr<JixTabBarController> shell;
    std::shared_ptr<platform::Window> window;
};

TEST_F(JixTabBarControllerTest, BuildsTheThreeTabsWithTheirRootsAndPictures) {
    showShell();
    ASSERT_EQ(shell->viewControllers().size(), 3u);
    EXPECT_EQ(shell->selectedIndex(), 0);
    EXPECT_FALSE(shell->tabBar().isTranslucent());

    struct Expected {
        const char* title;
        const char* image;
        const char* selectedImage;
    };
    const Expected expected[] = {
        {"首页", "home_tab_normal", "home_2"}, {"消息", "news", "news_2"}, {"我的", "My", "My_2"}};
    for (long i = 0; i < 3; ++i) {
        const auto& item = tab(i).tabBarItem();
        EXPECT_EQ(item.title(), expected[i].title);
        // Both pictures are read through pointers below, so a missing one has to end the test
        // here.
        ASSERT_TRUE(item.image() && item.selectedImage()) << expected[i].title;
        EXPECT_EQ(item.image()->name(), expected[i].image);
        EXPECT_EQ(item.selectedImage()->name(), expected[i].selectedImage);
        EXPECT_EQ(item.image()->renderingMode(), platform::ImageRenderingMode::AlwaysOriginal);
        EXPECT_EQ(item.titleTextAttributes(true).foregroundColor,
                  platform::Color::fromRGB255(3, 169, 244));
        EXPECT_EQ(tab(i).viewControllers().size(), 1u);
    }
    // Showing a tab's page leaves the tab's title as it is.
    for (long i : {1, 2, 0}) {
        // Tab 0 is in front at the start, so the round begins with 1 and comes back to 0 last;
        // that way showing the home page is a real change too.
        ASSERT_TRUE(platform::Driver().selectTab(i).ok);
        settle();
        EXPECT_EQ(tab(i).tabBarItem().title(), expected[i].title);
    }
    // The home tab must hold the very object the shell exposes, not another page of the same
    // class.
    EXPECT_EQ(tab(0).viewControllers().front(), shell->wyx_homeVC());
    auto* messages = dynamic_cast<WyxSubscribeMessageViewController*>(shell->messageVC().get());
    // The third page is identified by its registry record, so the test needs no header of its
    // class.
    const auto* mine = KibPageRegistry::shared().recordOf(shell->wyx_mineVC().get());
    ASSERT_TRUE(messages && mine);
    EXPECT_EQ(mine->className, "WyxMineMainViewController");
}

TEST_F(JixTabBarControllerTest, TheMessageBadgeAndTheIconFollowTheUnreadCount) {
    struct Case {
        int stored;
        std::optional<std::string> badge;
    };
    // Zero removes the badge instead of showing "0", while the icon number is set to 0 as it is.
    const Case cases[] = {{0, std::nullopt}, {1, "1"}, {12, "12"}};
    showShell();
    // Another tab in front: the message tab's badge follows all the same.
    shell->setSelectedIndex(2);
    int stored = 0;
    for (const auto& c : cases) {
        storeUnread(c.stored);  // m0… again replace the earlier rows
        stored = c.stored;
        // Nothing is posted between storing and this check: inserting the messages has to move the
        // badge by itself.
        EXPECT_EQ(messageBadge(), c.badge) << stored;
        EXPECT_EQ(app().applicationIconBadgeNumber(), stored);
    }
    // Read again down to none: the badge goes.
    for (int i = 0; i < stored; ++i) {
        // The last case left stored at 12, so this marks m0 to m11 as read.
        KibMessageDatabase::sharedDatabase()->updateMessageReadedForMessageId("m" +
                                                                              std::to_string(i));
    }
    // Posted by hand after the last update, so the count is taken once all rows are read.
    platform::NotificationCenter::defaultCenter().post(
        std::string(KibMessageDatabase::kUnreadMessageChangedNotification));
    EXPECT_EQ(messageBadge(), std::nullopt);
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
}

TEST_F(JixTabBarControllerTest, AStoreThatCannotOpenShowsNoBadgeAndTheIconGetsMinusOne) {
    // Done before the shell exists, so its first count already meets a store without a user. The
    // failed count of -1 goes to the icon unchanged, while the tab's badge treats it like none.
    UserDefault::sharedUser()->setUserId(std::nullopt);
    showShell();
    EXPECT_EQ(messageBadge(), std::nullopt);
    EXPECT_EQ(app().applicationIconBadgeNumber(), -1);
}

TEST_F(JixTabBarControllerTest, ATappedPushReturnsEveryTabToItsRootAndSelectsMessages) {
    // The application is in front after this, and enterBackground below changes that: the same
    // push is sent in both states and only the second may move the shell.
    app().launch(nullptr);
    showShell();
    pushOnEveryTab();
    app().receiveRemoteNotification(json::object());  // in front: nothing moves
    EXPECT_EQ(shell->selectedIndex(), 0);
    // Still the root and the pushed page, so the first push has not unwound a tab.
    EXPECT_EQ(tab(2).viewControllers().size(), 2u);

    app().enterBackground();
    app().receiveRemoteNotification(json::object());  // opened from the notification
    settle();
    EXPECT_EQ(shell->selectedIndex(), JixTabBarController::kMessageTab);
    for (long i = 0; i < 3; ++i) EXPECT_EQ(tab(i).viewControllers().size(), 1u) << i;
}

TEST_F(JixTabBarControllerTest, ABackSwipeNeverStartsOnATabsRootPage) {
    showShell();
    platform::Driver driver;
    // With one page on the selected stack there is nothing to return to, and the swipe must be
    // refused.
    EXPECT_FALSE(driver.swipeBack().ok);
    tab(0).pushViewController(std::make_shared<platform::ViewController>(), false);
    advance();
    EXPECT_TRUE(driver.swipeBack().ok);
    advance();
    EXPECT_EQ(tab(0).viewControllers().size(), 1u);
    // The selected tab's stack decides, whatever the others hold.
    tab(2).pushViewController(std::make_shared<platform::ViewController>(), false);
    // Tab 0 is selected and back at one page. Tab 2 holds two, yet its own recognizer is refused,
    // because the shell looks at the selected stack.
    EXPECT_FALSE(shell->gestureRecognizerShouldBegin(*tab(2).interactivePopGestureRecognizer()));
}

TEST_F(JixTabBarControllerTest, ATappedRichTextLinkOpensTheWebPageModally) {
    showShell();
    // The percent-encoded part shows that the address passes through the notification and the
    // model without being decoded.
    const std::string address = "http://127.0.0.7:1/kib/article?id=%E6%96%B0";
    platform::UserInfo info;
    // The link travels as a parsed URL, not as text, so the address must be one that parses.
    info.emplace(JixTabBarController::kUrlKey,
                 platform::UserInfoValue::payload(*platform::URL::parse(address)));
    platform::NotificationCenter::defaultCenter().post(
        JixTabBarController::kShouldOpenUrlNotification, nullptr, std::move(info));
    settle();
    ASSERT_TRUE(shell->detectedUrl());
    EXPECT_EQ(shell->detectedUrl()->absoluteString(), address);
    // The page comes in a navigation stack of its own, presented over the shell instead of pushed
    // onto a tab.
    auto* stack =
        dynamic_cast<platform::NavigationController*>(shell->presentedViewController().get());
    ASSERT_TRUE(stack);
    auto* page = dynamic_cast<ZoneHomePageImgViewController*>(stack->topViewController());
    ASSERT_TRUE(page && page->zoneOperation() && page->zoneOperation()->link());
    EXPECT_EQ(page->zoneOperation()->link()->linkUrl(), address);
}

TEST_F(JixTabBarControllerTest, TheUsersCirclesAreStoredAndRefreshedOnEveryReturn) {
    showShell();
    EXPECT_EQ(UserDefault::sharedUser()->userCircles(), json({"c1001", "c2001"}));
    // One request comes from start-up; coming to the foreground must add exactly one more.
    EXPECT_EQ(circleCalls(), 1u);
    platform::NotificationCenter::defaultCenter().post(
        platform::UIApplicationWillEnterForegroundNotification);
    settle();
    EXPECT_EQ(circleCalls(), 2u);
}

TEST_F(JixTabBarControllerTest, AFailedCircleRequestKeepsTheStoredListOrStartsAnEmptyOne) {
    // Set before the shell is built, so its very first request fails while no list is stored yet.
    // The result must be an empty array and not null.
    gateway().answers().set(kCircles, demo::ServiceAnswer::failure(500, "down"));
    showShell();
    EXPECT_EQ(UserDefault::sharedUser()->userCircles(), json::array());

    UserDefault::sharedUser()->setUserCircles({"c9"});
    // This time the request succeeds but its payload is text. An answer of the wrong shape must
    // leave the stored "c9" alone, just as a failure would.
    gateway().answers().set(kCircles, demo::ServiceAnswer::withPayload("not a list"));
    shell->requestJoinedCircle();
    settle();
    EXPECT_EQ(UserDefault::sharedUser()->userCircles(), json({"c9"}));
}

}  // namespace
