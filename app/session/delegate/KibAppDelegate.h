#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/framework/KibMainTabPresenter.h"
#include "app/gateway/OrvHTTPRequest.h"
#include "app/session/login/OrvLoginViewControllerDelegate.h"
#include "platform/services/MessengerClient.h"
#include "platform/ui/ApplicationDelegate.h"

namespace platform {
class Window;
}

// The application's delegate: the start-up with its maintenance gate, the window's one root page
// (placeholder, login page, registration page, main shell) and the switches between them, the
// signed-in session and its end, push, the moves between foreground and background, incoming
// addresses, and what the messengers report back after a share.
class KibAppDelegate : public platform::ApplicationDelegate,
                       public OrvLoginViewControllerDelegate,
                       public KibMainTabPresenter,
                       public platform::MessengerResponseListener,
                       public std::enable_shared_from_this<KibAppDelegate> {
  public:
    using Callback = std::function<void()>;

    // The delegate the application has, when it is this class.
    static std::shared_ptr<KibAppDelegate> current();

    std::shared_ptr<platform::Window> window() const override { return window_; }

    // --- Window roots and the session (KibAppDelegate+Session.cpp)
    void presentLoginView();
    // A new login page becomes the root; `logout` tells it not to post remembered credentials.
    void presentLoginView(bool logout);
    void presentMainTab();
    void presentMainTabAnimated(bool animated) override;
    void logout();
    void presentPartyRegisterView();
    void loginViewController(OrvLoginViewController& page, const std::string& userId,
                             const std::string& userName,
                             const std::optional<std::string>& password) override;
    void registDevice();
    void deregistDevice();

    // --- Start-up and lifecycle (KibAppDelegate.cpp)
    void getMessageHistory();
    // The timeline into the signed-in user's message store. With nobody signed in (no gateway
    // session) nothing is sent and the error callback follows on the next turn. A reply that
    // arrives when another user is signed in than the one it was asked for goes into the asking
    // user's store (no callback); a logout or a switch of user cancels the polls under way.
    void getMessageHistoryWithCompletionBlock(Callback completion, Callback error);
    void configureConsole();
    void configurePush(const nlohmann::json& launchOptions);
    void configureThirdAPI();
    void finishMonitorMaintain();
    bool application_didFinishLaunchingWithOptions(platform::Application& app,
                                                   const nlohmann::json& options) override;
    void application_didRegisterUserNotificationSettings(platform::Application& app,
                                                         unsigned types) override;
    void application_didRegisterForRemoteNotificationsWithDeviceToken(
        platform::Application& app, const std::string& deviceToken) override;
    void application_didFailToRegisterForRemoteNotificationsWithError(
        platform::Application& app, const std::string& error) override;
    void application_didReceiveRemoteNotification(platform::Application& app,
                                                  const nlohmann::json& userInfo) override;
    void applicationWillResignActive(platform::Application& app) override {}
    void applicationDidEnterBackground(platform::Application& app) override;
    void applicationWillEnterForeground(platform::Application& app) override;
    void applicationDidBecomeActive(platform::Application& app) override {}

    // --- Incoming addresses and share results (KibAppDelegate+OpenURL.cpp)
    // An address that comes in before the maintenance gate answered waits for its answer.
    bool application_openURL(platform::Application& app, const std::string& url,
                             const std::string& sourceApplication) override;
    void onResponse(platform::MessengerClient& client,
                    const platform::MessengerResponse& response) override;

  private:
    // Binds the push channel and keeps the channel id it gives in the profile.
    static void bindPushChannel();
    // The timeline polls under way end without a word (logout, a switch of user).
    void cancelHistoryPolls();

    std::shared_ptr<platform::Window> window_;
    bool maintenanceAnswered_ = false;
    // Addresses that came in before the maintenance gate answered; handled once it let the app
    // through, never under maintenance.
    std::vector<std::pair<std::string, std::string>> pendingUrls_;
    // The timeline polls under way, by a number of their own.
    std::map<std::uint64_t, std::shared_ptr<OrvHTTPRequest>> historyPolls_;
    std::uint64_t lastHistoryPoll_ = 0;
};
