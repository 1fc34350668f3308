/*
 * Takes the app from launch through its foreground and background changes, and fetches the message
 * timeline. At launch a placeholder stays the root page until the maintenance request ends;
 * finishMonitorMaintain then shows the login page, starts the work that waited and replays the
 * links held in pendingUrls_. While maintenance is reported, the placeholder stays and the links
 * keep waiting. Running timeline requests are held by number in historyPolls_, so that a change of
 * user can cancel them together.
 */
#include "app/session/delegate/KibAppDelegate.h"

#include <utility>

#include "app/community/KibClassDataBase.h"
#include "app/composer/emoji/JixXMLParser.h"
#include "app/framework/shell/JixTabBarController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/OrvUserDefault.h"
#include "app/message/KibMessageDatabase.h"
#include "app/message/model/KibMessageHistory.h"
#include "app/session/UserDefault.h"
#include "app/session/delegate/KibMonitorController.h"
#include "app/session/helpers/WyxLogFormatter.h"
#include "platform/foundation/ConsoleLogSink.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Color.h"
#include "platform/ui/Window.h"
#include "platform/web/WebResponseCache.h"

namespace {

// Badge, sound and alert.
constexpr unsigned kNotificationTypes = 7;
constexpr unsigned kPushArrivedSound = 1007;
constexpr const char* kDismissViewController = "dismissViewController";

void postUnreadMessageChanged() {
    platform::NotificationCenter::defaultCenter().post(
        std::string(KibMessageDatabase::kUnreadMessageChangedNotification));
}

std::string setting(const char* key) {
    return platform::Settings::shared().string(key);
}

}  // namespace

std::shared_ptr<KibAppDelegate> KibAppDelegate::current() {
    // The cast gives null when the application has no delegate or one of another class, so callers
    // must check the result.
    return std::dynamic_pointer_cast<KibAppDelegate>(
        platform::Application::sharedApplication().delegate());
}

void KibAppDelegate::bindPushChannel() {
    platform::PushClient::shared().bindChannelWithCompleteHandler(
        [](const nlohmann::json&, const std::optional<std::string>&) {
            // The handler ignores its own arguments and asks the client for the id. An empty id is
            // not stored, so an earlier one survives a bind that yields nothing.
            auto channelId = platform::PushClient::shared().getChannelId();
            if (!channelId.empty()) UserDefault::sharedUser()->setChannelId(channelId);
        });
}

void KibAppDelegate::getMessageHistory() {
    getMessageHistoryWithCompletionBlock(nullptr, nullptr);
}

// Both callbacks may be null. A reply that arrives after the user has changed runs neither of
// them, so a caller must not count on always hearing back.
void KibAppDelegate::getMessageHistoryWithCompletionBlock(Callback completion, Callback error) {
    const auto& session = OrvUserDefault::sharedUserDefault()->userId();
    // An absent id and an empty one are treated alike. The error is posted to the main loop
    // instead of being called here, so the caller hears it only after this method has returned.
    if (!session || session->empty()) {
        // Nobody is signed in: no timeline to fetch and no session to sign the call with.
        if (error) platform::RunLoop::main().post(std::move(error));
        return;
    }
    // The user whose store the reply is for.
    const auto sentFor = UserDefault::sharedUser()->userId();
    // Each poll gets a number of its own, so one that ends removes just its own entry: with polls
    // 4 and 5 running, the end of 4 leaves 5 still open to cancelling.
    const std::uint64_t poll = ++lastHistoryPoll_;
    std::weak_ptr<KibAppDelegate> weak = weak_from_this();
    // Held weakly because the delegate keeps the request in historyPolls_; a strong reference in
    // its handlers could keep the two alive together.
    auto ended = [weak, poll] {
        if (auto self = weak.lock()) self->historyPolls_.erase(poll);
    };
    historyPolls_[poll] = KibHTTPEngine::sharedEngine()->getMessageHistoryWithCompletionBlock(
        [ended, sentFor, completion](const std::shared_ptr<KibMessageHistory>& history) {
            // The entry goes before the callback runs, so a completion that starts or cancels
            // polls no longer meets this one.
            ended();
            // The flag passed in is ignored: the completion runs for false as well as true,
            // provided the user is still the one who asked.
            const auto told = [sentFor, completion](bool) {
                if (UserDefault::sharedUser()->userId() != sentFor) return;
                if (completion) completion();
            };
            // The timeline hands each message out once: it goes into the store of the user who
            // asked, and never into another user's. The completion hears once it is in.
            if (history && history->messages() && sentFor) {
                // The store is named by sentFor, not by whoever is signed in now. If user A asks
                // and B signs in before the reply, the messages still go to A's store and only the
                // completion is withheld.
                KibMessageDatabase::sharedDatabase()->insertMessagesForUserInBackground(
                    *history->messages(), *sentFor, told);
                return;
            }
            // Without a history, a message list or a user there is nothing to store, so the
            // completion can hear at once.
            told(false);
        },
        [ended, error](const OrvRequestError&) {
            ended();
            if (error) error();
        });
}

void KibAppDelegate::cancelHistoryPolls() {
    // The map is emptied before the first cancel. A cancel that ran its error handler straight
    // away would erase an entry from historyPolls_, and doing so during a loop over that same map
    // could invalidate the iterator.
    for (auto& [poll, request] : std::exchange(historyPolls_, {})) {
        if (request) request->cancel();
    }
}

void KibAppDelegate::configureConsole() {
    auto console = std::make_shared<platform::ConsoleLogSink>();
    // The formatter is set before the sink is added, so the lines logged below already come out in
    // its format.
    console->setLogFormatter(std::make_shared<WyxLogFormatter>());
    platform::Logger::shared().addSink(console);
    KIB_LOG_ERROR("This is an error message.");
    KIB_LOG_DEBUG("This is a debug message.");
    KIB_LOG_WARN("This is a warning message.");
    KIB_LOG_INFO("This is just a message.");
    KIB_LOG_VERBOSE("This is a verbose message.");
}

void KibAppDelegate::configurePush(const nlohmann::json& launchOptions) {
    platform::Application::sharedApplication().registerUserNotificationSettings(kNotificationTypes);
    platform::PushClient::shared().registerChannel(launchOptions, setting("push.apiKey"), 1,
                                                   std::nullopt, std::nullopt, std::nullopt, false);
}

void KibAppDelegate::configureThirdAPI() {
    platform::AnalyticsConfig config;
    config.appKey = setting("analytics.appKey");
    config.channelId = setting("mobileSite.address");
    config.ePolicy = platform::AnalyticsReportPolicy::Batch;
    auto& analytics = platform::AnalyticsClient::shared();
    // The configuration is handed over here, so its fields have to be filled in before this call.
    analytics.startWithConfigure(config);
    analytics.setLogEnabled(true);
    platform::MessengerClient::wechat().registerApp(setting("messenger.wechat.appId"));
    platform::MessengerClient::corvin().registerApp(setting("messenger.corvin.appId"));
}

bool KibAppDelegate::application_didFinishLaunchingWithOptions(platform::Application& app,
                                                               const nlohmann::json& options) {
    configureConsole();
    platform::WebResponseCache::shared().registerProtocol();
    configurePush(options);
    configureThirdAPI();

    window_ = std::make_shared<platform::Window>();
    window_->setBackgroundColor(platform::Color::whiteColor());
    window_->makeKeyAndVisible();
    auto monitor = platform::make<KibMonitorController>();
    // The placeholder becomes the root before the maintenance request is sent, so its answer finds
    // a page to show the alert on.
    window_->setRootViewController(monitor);

    // The remembered user's stores and the emoji table are ready before the first page reads
    // them.
    KibMessageDatabase::sharedDatabase()->setUpInBackground();
    KibClassDataBase::sharedDatabase()->setUpInBackground();
    JixXMLParser::readInBackground();
    auto engine = KibHTTPEngine::sharedEngine();
    engine->updateSessionKey();
    std::weak_ptr<KibAppDelegate> weak = weak_from_this();
    std::weak_ptr<KibMonitorController> page = monitor;
    // Three outcomes are possible: maintenance shows the alert on the placeholder, any other
    // answer opens the app, and so does a failed request. The handlers hold the page and the
    // delegate weakly, as either may be gone when the answer comes.
    engine->requestServerMaintenanceStatusWithDestinationTarget(
        std::nullopt,
        [weak, page](const KibHTTPEngine::Payload& value) {
            // No value, or one that cannot be read as a boolean, counts as no maintenance, so an
            // odd answer does not keep people out.
            const bool maintaining = value && platform::Json::boolean(*value).value_or(false);
            if (auto monitorPage = page.lock(); maintaining && monitorPage) {
                monitorPage->showMaintainAlert();
            } else if (auto self = weak.lock()) {
                self->finishMonitorMaintain();
            }
        },
        [weak](const OrvRequestError&) {
            // A request that fails says nothing about maintenance, so the app opens instead of
            // staying on the placeholder for good.
            if (auto self = weak.lock()) self->finishMonitorMaintain();
        });
    return true;
}

void KibAppDelegate::finishMonitorMaintain() {
    // The answer comes once per start; a second one must not bring a second login page.
    if (maintenanceAnswered_) return;
    // Set before the links are replayed below: application_openURL queues a link while this is
    // false, so the replayed ones would only land in pendingUrls_ again.
    maintenanceAnswered_ = true;
    platform::Application::sharedApplication().setApplicationIconBadgeNumber(0);
    presentLoginView(false);
    postUnreadMessageChanged();
    KibHTTPEngine::sharedEngine()->autoUpgrade();
    getMessageHistory();
    KibMessageDatabase::sharedDatabase()->subscribe_deleteSpecialMessagesInBackground();
    auto& app = platform::Application::sharedApplication();
    // The queue is swapped for an empty one first, so the loop runs over a list that no later call
    // can change. The links come after presentLoginView, so a partner hand-off that brings up its
    // own login page replaces the first one and not the reverse.
    for (const auto& [url, source] : std::exchange(pendingUrls_, {})) {
        application_openURL(app, url, source);
    }
}

void KibAppDelegate::application_didRegisterUserNotificationSettings(platform::Application& app,
                                                                     unsigned types) {
    // Push is set up as a chain: the settings registered at launch lead here, this asks for the
    // device token, and the token's arrival leads to the channel binding.
    app.registerForRemoteNotifications();
}

void KibAppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application& app, const std::string& deviceToken) {
    // The token is handed over before the bind, which asks the push service for a channel for this
    // device.
    platform::PushClient::shared().registerDeviceToken(deviceToken);
    bindPushChannel();
}

void KibAppDelegate::application_didFailToRegisterForRemoteNotificationsWithError(
    platform::Application& app, const std::string& error) {
    KIB_LOG_ERROR("register remote notification error-" + error);
}

void KibAppDelegate::application_didReceiveRemoteNotification(platform::Application& app,
                                                              const nlohmann::json& userInfo) {
    platform::PushClient::shared().handleNotification(userInfo);
    // Read once, so the badge and the sound follow the same state. In the foreground the badge is
    // left alone and the sound played; in any other state the badge is cleared and no sound is
    // played. The notification is posted either way.
    const auto state = app.applicationState();
    if (state != platform::ApplicationState::Active) app.setApplicationIconBadgeNumber(0);
    platform::NotificationCenter::defaultCenter().post(
        JixTabBarController::kReceiveRemoteNotification);
    if (state == platform::ApplicationState::Active) app.playSystemSound(kPushArrivedSound);
}

void KibAppDelegate::applicationDidEnterBackground(platform::Application& app) {
    platform::NotificationCenter::defaultCenter().post(kDismissViewController);
    // Without a gateway user this returns without a request, so going to the background while
    // signed out costs no call.
    getMessageHistory();
}

void KibAppDelegate::applicationWillEnterForeground(platform::Application& app) {
    postUnreadMessageChanged();
    auto engine = KibHTTPEngine::sharedEngine();
    // The session key is refreshed ahead of the upgrade check, in the same order as at launch.
    engine->updateSessionKey();
    engine->autoUpgrade();
}
