/*
 * Drives the application delegate through a whole run of the app: launch, maintenance gate,
 * sign-on, push messages, background and foreground, and logout. The delegate is given to the
 * shared application, whose events then reach it, while some steps are called on it directly.
 * Results are read from the window's root page, the stored user and session, the calls recorded by
 * the demo gateway, and the alert log. Time is virtual, so a test has to run the loop for delayed
 * steps and settle it for network answers before it looks at the outcome.
 */
#include "app/session/delegate/KibAppDelegate.h"

#include <gtest/gtest.h>

#include "app/framework/shell/JixTabBarController.h"
#include "app/framework/web/WyxKibWebViewController.h"
#include "app/gateway/OrvUserDefault.h"
#include "app/message/KibMessageDatabase.h"
#include "app/session/UserDefault.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "app/session/delegate/KibMonitorController.h"
#include "app/session/login/OrvLoginViewController.h"
#include "app/support/GatewayFixture.h"
#include "demo/mobile/MobileSite.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/CookieStorage.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Driver.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "platform/web/WebResponseCache.h"

namespace gateway::test {
namespace {

constexpr const char* kUser = "10001";
constexpr const char* kDeviceToken = "a1b2c3d4e5f60718";

// The app launched on the demo servers, its clock virtual: the start-up, the window's roots and
// the session as the delegate switches them.
class KibAppDelegateTest : public GatewayFixture {
  protected:
    void SetUp() override {
        GatewayFixture::SetUp();
        startDemo();
        // The keys and ids must be in place before the launch, since start-up hands them to the
        // push, analytics and messenger clients.
        auto& settings = platform::Settings::shared();
        settings.set("push.apiKey", "Ab3dEf6hIj9kLm2nOp5qRs8t");
        settings.set("analytics.appKey", "0123456789abcdef01234567");
        settings.set("messenger.wechat.appId", "wx5f3a9c2e7b1d4086");
        settings.set("messenger.corvin.appId", "cv81d2e6a4c9f03b57");
        // Records the status, so the test carries on after the app has asked to end and can check
        // what it asked for.
        app().setExitHandler([this](int status) { exitStatus = status; });
    }

    // The window and its pages go before the servers stop, so no web page keeps a connection
    // open that the servers would wait for.
    void TearDown() override {
        delegate.reset();
        GatewayFixture::TearDown();
    }

    static platform::Application& app() { return platform::Application::sharedApplication(); }

    // A gateway session stored by an earlier run, so that the start-up's calls get through.
    void launch() {
        signIn(kUser);
        delegate = std::make_shared<KibAppDelegate>();
        // The application needs its delegate before the launch, because it is the delegate that
        // builds the window and starts the maintenance check.
        app().setDelegate(delegate);
        app().launch(nullptr);
        // Lets the maintenance answer arrive, so the gate has been decided on return. Tests that
        // want to see the placeholder launch the app themselves.
        settle();
    }
    // Null before there is a window. The pointer owns nothing and is good only while that page
    // stays the root, so fetch it again after a step that switches pages.
    platform::ViewController* root() const {
        return delegate->window() ? delegate->window()->rootViewController().get() : nullptr;
    }
    // Casting a null root gives null, so a missing window counts as "not this page" and does not
    // crash.
    template <class Page>
    bool rootIs() const {
        return dynamic_cast<Page*>(root()) != nullptr;
    }
    // The login sequence as the login page starts it after a completed sign-on, and its step.
    void signOn(const std::optional<std::string>& password = std::string("demo-pass-1")) {
        auto page = platform::make<OrvLoginViewController>();
        delegate->loginViewController(*page, kUser, "zhangwei", password);
        // The delegate stores the profile half a second after the login page reports; settling
        // afterwards lets the calls that follow from it finish.
        platform::RunLoop::main().runFor(0.5);
        settle();
    }
    // The start-up with a partner's hand-off arriving before the maintenance answer; the
    // placeholder stays the root meanwhile.
    void launchWithAHandOffBeforeTheGate() {
        signIn(kUser);
        delegate = std::make_shared<KibAppDelegate>();
        app().setDelegate(delegate);
        app().launch(nullptr);
        // A fatal assertion inside a helper leaves the helper alone, and the calling test would
        // still go on to its own checks.
        ASSERT_TRUE(rootIs<KibMonitorController>());
        EXPECT_TRUE(app().handleOpenURL("kelvokib://passport/P2002userName=li", "com.partner"));
        EXPECT_TRUE(rootIs<KibMonitorController>());
        // The address is accepted at once, yet the partner is not stored: handling is put off
        // until the gate has its answer.
        EXPECT_FALSE(CookieManager::getThirdUid());
        settle();
        platform::RunLoop::main().runFor(0.5);
        settle();
    }
    // Counts since the recorder was last cleared, start-up included, so tests either compare with
    // an earlier count or clear the recorder first.
    std::size_t callsOf(const std::string& service) {
        return gateway().recorder().callsOf(service).size();
    }
    // Counts the posts of a notification from now on.
    std::shared_ptr<int> countPosts(const std::string& name) {
        // The counter is shared between the caller and the observer block, so it stays alive for
        // whichever of the two lasts longer.
        auto count = std::make_shared<int>(0);
        platform::NotificationCenter::defaultCenter().addObserver(
            count, name, nullptr, [count](const platform::Notification&) { ++*count; });
        return count;
    }

    std::shared_ptr<KibAppDelegate> delegate;
    // Stays empty until the app asks to end, which keeps "not ended" apart from ending with status
    // 0.
    std::optional<int> exitStatus;
};

TEST_F(KibAppDelegateTest, StartUpConfiguresTheServicesAndShowsTheLoginPageAfterTheGate) {
    signIn(kUser);
    // A badge set beforehand makes the clearing visible: it must be 0 once the gate has let the
    // app through.
    app().setApplicationIconBadgeNumber(4);
    delegate = std::make_shared<KibAppDelegate>();
    app().setDelegate(delegate);
    app().launch(nullptr);
    // Before the maintenance answer the placeholder is the root.
    EXPECT_TRUE(rootIs<KibMonitorController>());
    EXPECT_TRUE(delegate->window()->isKeyWindow());
    EXPECT_TRUE(platform::WebResponseCache::shared().isRegistered());
    EXPECT_TRUE(platform::PushClient::shared().isRegistered());
    EXPECT_EQ(platform::PushClient::shared().pushMode(), 1);
    EXPECT_TRUE(platform::AnalyticsClient::shared().isStarted());
    EXPECT_EQ(platform::AnalyticsClient::shared().configuration()->channelId,
              platform::Settings::shared().string("mobileSite.address"));
    EXPECT_EQ(platform::MessengerClient::wechat().appId(), "wx5f3a9c2e7b1d4086");
    EXPECT_EQ(platform::MessengerClient::corvin().appId(), "cv81d2e6a4c9f03b57");
    const auto texts = log().texts();
    const std::vector<std::string> samples{"This is an error message.", "This is a debug message.",
                                           "This is a warning message.", "This is just a message.",
                                           "This is a verbose message."};
    // The three-iterator std::equal reads as many entries from the log as there are samples, so a
    // shorter log has to stop the test here.
    ASSERT_GE(texts.size(), samples.size());
    EXPECT_TRUE(std::equal(samples.begin(), samples.end(), texts.begin()));

    settle();
    EXPECT_TRUE(rootIs<OrvLoginViewController>());
    auto* login = dynamic_cast<OrvLoginViewController*>(root());
    // The same page class serves start-up and logout; this flag tells the two apart, and the
    // logout test expects it to be set.
    EXPECT_FALSE(login->isLogout());
    EXPECT_EQ(login->loginUrl(), platform::Settings::shared().string("sso.address") + "/cas/login");
    EXPECT_EQ(login->loadingUrl(),
              platform::Settings::shared().string("gateway.address") + "/external-session/60001");
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    // One fetch of the timeline belongs to the start-up itself, so later tests cannot take the
    // count as starting from zero.
    EXPECT_EQ(callsOf("upns.timeline.find"), 1u);
}

TEST_F(KibAppDelegateTest, AnOfferedVersionIsOfferedAfterTheGateAndAgainOnEachReturn) {
    // Must be set before the launch; the installed 2.0.0 is older than the offered 2.1.0, which is
    // what brings up the offer.
    platform::Bundle::main().setInfoValue(platform::Bundle::kVersionKey, "2.0.0");
    launch();
    ASSERT_FALSE(app().alertLog().empty());
    // rfind with position 0 is a "starts with" test; the rest of the alert's text is left open.
    EXPECT_EQ(app().alertLog().back().rfind("新版本(2.1.0)|", 0), 0u) << app().alertLog().back();
    platform::Driver driver;
    EXPECT_TRUE(driver.answerAlert("下次再说").ok);
    // Taken after the first offer was put off, so the return to the foreground must add precisely
    // one alert, although the user has already declined.
    const auto shown = app().alertLog().size();
    app().enterBackground();
    app().enterForeground();
    settle();
    ASSERT_EQ(app().alertLog().size(), shown + 1);
    EXPECT_EQ(app().alertLog().back().rfind("新版本(2.1.0)|", 0), 0u);
}

TEST_F(KibAppDelegateTest, UnderMaintenanceOnlyTheAlertShowsAndItsActionEndsTheApp) {
    demo().mobileSite().setMaintenance(true);
    app().setApplicationIconBadgeNumber(4);
    launch();
    EXPECT_TRUE(rootIs<KibMonitorController>());
    // The alert is not looked for until half a second has run, whereas the placeholder can be
    // checked straight after settling.
    platform::RunLoop::main().runFor(0.5);
    platform::Driver driver;
    ASSERT_NE(driver.topAlert(), nullptr);
    EXPECT_EQ(app().alertLog().back(), "系统正在维护中，请稍后再试||退出应用");
    // The untouched badge and the absent timeline call show that the start-up steps behind the
    // gate did not run.
    EXPECT_EQ(app().applicationIconBadgeNumber(), 4);
    EXPECT_EQ(callsOf("upns.timeline.find"), 0u);
    // Showing the alert does not end the app; the exit follows its button, and again the loop has
    // to run before the status is there.
    EXPECT_FALSE(exitStatus.has_value());
    EXPECT_TRUE(driver.answerAlert("退出应用").ok);
    platform::RunLoop::main().runFor(0.5);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_TRUE(rootIs<KibMonitorController>());
}

TEST_F(KibAppDelegateTest, AMaintenanceDocumentThatCannotBeFetchedLeadsToTheLoginPage) {
    // Set before the launch so that the fetch fails. A failed fetch opens the gate; only an answer
    // that reports maintenance holds the app back.
    platform::Settings::shared().set("mobileSite.address", "http://127.0.0.1:1");
    launch();
    EXPECT_TRUE(rootIs<OrvLoginViewController>());
}

// A hand-off that arrives while the maintenance gate still waits waits too: under maintenance
// it never brings up a login page.
TEST_F(KibAppDelegateTest, UnderMaintenanceAHandOffDuringStartUpIsNeverHandled) {
    demo().mobileSite().setMaintenance(true);
    launchWithAHandOffBeforeTheGate();
    EXPECT_TRUE(rootIs<KibMonitorController>());
    EXPECT_EQ(app().alertLog().back(), "系统正在维护中，请稍后再试||退出应用");
    EXPECT_FALSE(CookieManager::getThirdUid());
}

TEST_F(KibAppDelegateTest, AHandOffDuringStartUpIsHandledOnceTheGateLetsTheAppThrough) {
    launchWithAHandOffBeforeTheGate();
    EXPECT_TRUE(rootIs<OrvLoginViewController>());
    // The id is the part of the path in front of "userName=", so "P2002userName=li" gives "P2002".
    EXPECT_EQ(CookieManager::getThirdUid(), "P2002");
    EXPECT_EQ(platform::UserDefaults::standard().stringForKey("ThirdType"), "oa");
}

TEST_F(KibAppDelegateTest, TheLoginSequenceStoresTheProfileHalfASecondLaterAndRegistersTheDevice) {
    // The token has to be there before the launch, as push registration during start-up leads to
    // the channel id that the device is later registered with.
    app().setDeviceToken(kDeviceToken);
    launch();
    const auto channelId = UserDefault::sharedUser()->channelId();
    ASSERT_TRUE(channelId.has_value());
    EXPECT_EQ(platform::PushClient::shared().deviceToken(), kDeviceToken);

    auto page = platform::make<OrvLoginViewController>();
    delegate->loginViewController(*page, kUser, "zhangwei", std::string("demo-pass-1"));
    // The analytics event is recorded straight away and does not wait for the delayed storing of
    // the profile.
    EXPECT_EQ(platform::AnalyticsClient::shared().eventsNamed("iOS_Login").size(), 1u);
    // Brackets the delay from both sides: after 0.4 s nothing is stored, and the further 0.1 s
    // completes the half second.
    platform::RunLoop::main().runFor(0.4);
    settle();
    EXPECT_FALSE(UserDefault::sharedUser()->hasLogined());
    EXPECT_TRUE(rootIs<OrvLoginViewController>());
    platform::RunLoop::main().runFor(0.1);
    settle();
    auto user = UserDefault::sharedUser();
    EXPECT_TRUE(user->hasLogined());
    EXPECT_EQ(user->userId(), kUser);
    EXPECT_EQ(user->userName(), "zhangwei");
    EXPECT_EQ(user->password(), "demo-pass-1");
    // An exact comparison of times can hold because the clock is virtual.
    EXPECT_EQ(user->loginDate(), clock()->now());
    const auto regist = gateway().recorder().callsOf("upns.device.regist");
    ASSERT_EQ(regist.size(), 1u);
    EXPECT_NE(regist[0].body.find(*channelId), std::string::npos) << regist[0].body;
    // A first-time user goes to the registration page.
    EXPECT_TRUE(rootIs<WyxKibWebViewController>());
}

TEST_F(KibAppDelegateTest, WithoutAPushChannelTheDeviceIsNotRegisteredButTheUserSignsIn) {
    // With remote notifications refused there is no channel id to send. The device registration is
    // left out, and the sign-on must still complete.
    app().setRemoteNotificationsRefused(true);
    launch();
    EXPECT_TRUE(logHolds("register remote notification error-"));
    signOn();
    EXPECT_TRUE(UserDefault::sharedUser()->hasLogined());
    EXPECT_EQ(callsOf("upns.device.regist"), 0u);
}

TEST_F(KibAppDelegateTest, ARegisteredUserGoesStraightToTheShellAndTheLastLinkRegistersANewOne) {
    launch();
    // The id goes in before the registration, which is kept per user: 10002, set further down,
    // does not count as registered.
    UserDefault::sharedUser()->setUserId(std::string(kUser));
    UserDefault::sharedUser()->registerToParty();
    signOn();
    EXPECT_TRUE(rootIs<JixTabBarController>());

    UserDefault::sharedUser()->setUserId(std::string("10002"));
    ASSERT_FALSE(UserDefault::sharedUser()->isRegisterToParty());
    delegate->presentPartyRegisterView();
    auto* page = dynamic_cast<WyxKibWebViewController*>(root());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->urlString(),
              platform::Settings::shared().string("personalCentre.address") + "/id/extensions/");
    struct Case {
        const char* address;
        bool registers;
    };
    // The link that registers stands last. The flag is read after each address for the same user
    // and nothing here takes it back, so an earlier position would spoil the cases after it. A
    // link starting with 12 and a plain page address leave it unset.
    const Case cases[] = {
        {"http://127.0.0.1/id/extensions/?step=2", false},
        {"kib://jump?id='inner'&link='12,c1001,,,,'", false},
        {"kib://jump?id='inner'&link='13,,,,,'", true},
    };
    for (const auto& c : cases) {
        page->decideToLoad()(c.address);
        EXPECT_EQ(UserDefault::sharedUser()->isRegisterToParty(), c.registers) << c.address;
    }
}

TEST_F(KibAppDelegateTest, LogoutClearsTheSessionAndShowsALoginPageThatPostsNothing) {
    app().setDeviceToken(kDeviceToken);
    launch();
    signOn();
    // Copied before the logout, for comparison with what the deregistration call sent.
    const auto channelId = *UserDefault::sharedUser()->channelId();
    // Gives the logout a cookie to remove; without one, the empty store afterwards would prove
    // nothing.
    platform::net::CookieStorage::shared()->storeResponseCookies(
        {"session_key=abc; Path=/"}, platform::Settings::shared().string("gateway.address") + "/");
    ASSERT_FALSE(platform::net::CookieStorage::shared()->cookies().empty());
    app().setApplicationIconBadgeNumber(3);

    delegate->logout();
    settle();
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    const auto deregist = gateway().recorder().callsOf("upns.device.deregist");
    ASSERT_EQ(deregist.size(), 1u);
    // The call carries the user id and the channel id although the id is gone from the profile
    // afterwards, so logout must take both before it clears the user.
    EXPECT_EQ(deregist[0].bodyJson, nlohmann::json::array({kUser, channelId}));
    const auto& calls = platform::PushClient::shared().calls();
    EXPECT_EQ(calls.back().name, "unbindChannel");
    auto user = UserDefault::sharedUser();
    EXPECT_FALSE(user->hasLogined());
    EXPECT_FALSE(user->userId().has_value());
    // The password outlives the logout while the user id does not; code that tests for a signed-in
    // user must not go by the password.
    EXPECT_EQ(user->password(), "demo-pass-1");
    EXPECT_TRUE(platform::net::CookieStorage::shared()->cookies().empty());
    ASSERT_TRUE(rootIs<OrvLoginViewController>());
    EXPECT_TRUE(dynamic_cast<OrvLoginViewController*>(root())->isLogout());
}

// The signed-out user's gateway session signs nothing more: its key and user id are gone, and a
// background entry with nobody signed in sends nothing at all.
TEST_F(KibAppDelegateTest, LogoutEndsTheGatewaySessionAndNobodysTimelineIsFetched) {
    launch();
    signOn();
    // Makes sure there was a key to lose, otherwise the checks for its absence would pass on a
    // session that never existed.
    ASSERT_TRUE(OrvUserDefault::sharedUserDefault()->sessionKey());
    delegate->logout();
    settle();
    auto session = OrvUserDefault::sharedUserDefault();
    EXPECT_FALSE(session->sessionKey());
    EXPECT_FALSE(session->userId());
    // The key is held in the session object, in the HTTP engine and in the keychain, and logout
    // has to clear all three. One left behind could still sign a request or come back at the next
    // start.
    EXPECT_FALSE(KibHTTPEngine::sharedEngine()->engine()->sessionKey());
    EXPECT_FALSE(platform::Keychain::standard().item(OrvUserDefault::kSessionKeyItem, ""));
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(OrvUserDefault::kUserIdKey));
    EXPECT_FALSE(platform::Keychain::standard().item(KibLoginCookies::kItem, ""));
    // Drops the calls made by start-up and sign-on, so a single timeline fetch after this point
    // fails the test.
    gateway().recorder().clear();
    app().enterBackground();
    settle();
    EXPECT_EQ(callsOf("upns.timeline.find"), 0u);
}

// A poll asked for one user and answered after another signed in goes into the asking user's
// store, since the timeline hands each message out once, and never into the other's; a logout
// ends the poll under way without a word.
TEST_F(KibAppDelegateTest, ATimelineReplyAfterAChangeOfUserLandsInTheAskersStore) {
    launch();
    signOn();
    int completions = 0;
    delegate->getMessageHistoryWithCompletionBlock([&] { ++completions; }, nullptr);
    // The user changes while the request is still under way; the reply is not processed until the
    // loop settles below.
    UserDefault::sharedUser()->setUserId("10002");
    settle();
    EXPECT_EQ(completions, 0);
    // The count follows the current user: 10002 sees none of the messages, and switching back to
    // the first user makes them appear.
    EXPECT_EQ(KibMessageDatabase::sharedDatabase()->getUnreadedMessageCount(), 0);
    UserDefault::sharedUser()->setUserId(kUser);
    EXPECT_GT(KibMessageDatabase::sharedDatabase()->getUnreadedMessageCount(), 0);

    UserDefault::sharedUser()->setUserId(kUser);
    int told = 0;
    // Both callbacks raise the same counter, so the zero below means that neither success nor
    // failure was reported after the logout.
    delegate->getMessageHistoryWithCompletionBlock([&] { ++told; }, [&] { ++told; });
    delegate->logout();
    settle();
    EXPECT_EQ(told, 0);
}

TEST_F(KibAppDelegateTest, TheMainShellFadesInOnlyWhenAsked) {
    launch();
    delegate->presentMainTabAnimated(true);
    EXPECT_TRUE(rootIs<JixTabBarController>());
    auto* shell = dynamic_cast<JixTabBarController*>(root());
    // Gives the fade time to finish before the shell's tabs are examined.
    platform::RunLoop::main().runFor(0.5);
    ASSERT_EQ(shell->viewControllers().size(), 3u);
    EXPECT_EQ(shell->viewControllers()[1]->tabBarItem().title(), "消息");
    delegate->presentMainTab();
    // Each presentation builds a new shell, so a pointer to the earlier one no longer names the
    // root. It is only compared here, not followed.
    EXPECT_NE(root(), shell);
}

TEST_F(KibAppDelegateTest, APushPlaysASoundInFrontAndClearsTheBadgeOtherwise) {
    launch();
    auto posts = countPosts("receiveRemoteNotification");
    // Any badge above zero would do: in front it must stay at 5, and in the background the push
    // must bring it to 0.
    app().setApplicationIconBadgeNumber(5);
    app().receiveRemoteNotification({{"aps", {{"alert", "新消息"}}}});
    EXPECT_EQ(app().playedSystemSounds(), std::vector<unsigned>{1007});
    EXPECT_EQ(app().applicationIconBadgeNumber(), 5);
    app().enterBackground();
    app().receiveRemoteNotification({{"aps", {{"alert", "新消息"}}}});
    // Still the one sound from the first push: in the background the badge is cleared and nothing
    // is played.
    EXPECT_EQ(app().playedSystemSounds().size(), 1u);
    EXPECT_EQ(app().applicationIconBadgeNumber(), 0);
    // Posting the notification and passing the push on to the push client happen in both states,
    // unlike the sound and the badge.
    EXPECT_EQ(*posts, 2);
    EXPECT_EQ(platform::PushClient::shared().handledNotifications().size(), 2u);
}

TEST_F(KibAppDelegateTest, BackgroundFetchesTheHistoryAndForegroundRecounts) {
    launch();
    signOn();
    // Observers are added after the sign-on, so posts made during launch and login are not
    // counted.
    auto dismissals = countPosts("dismissViewController");
    auto recounts = countPosts("unreadMessageChangedNotification");
    const auto fetched = callsOf("upns.timeline.find");
    app().enterBackground();
    settle();
    EXPECT_EQ(*dismissals, 1);
    EXPECT_EQ(callsOf("upns.timeline.find"), fetched + 1);
    app().enterForeground();
    settle();
    // Just a lower bound, since the number of recounts on a return is not fixed here.
    EXPECT_GE(*recounts, 1);
}

}  // namespace
}  // namespace gateway::test
