#include "app/session/delegate/KibAppDelegate.h"

#include "platform/ui/Application.h"

std::shared_ptr<KibAppDelegate> KibAppDelegate::current() {
    return std::dynamic_pointer_cast<KibAppDelegate>(
        platform::Application::sharedApplication().delegate());
}

void KibAppDelegate::getMessageHistory() {
    getMessageHistoryWithCompletionBlock(nullptr, nullptr);
}

void KibAppDelegate::getMessageHistoryWithCompletionBlock(Callback completion, Callback error) {}

void KibAppDelegate::configureConsole() {}

void KibAppDelegate::configurePush(const nlohmann::json& launchOptions) {}

void KibAppDelegate::configureThirdAPI() {}

void KibAppDelegate::finishMonitorMaintain() {}

bool KibAppDelegate::application_didFinishLaunchingWithOptions(platform::Application& app,
                                                               const nlohmann::json& options) {
    return true;
}

void KibAppDelegate::application_didRegisterUserNotificationSettings(platform::Application& app,
                                                                     unsigned types) {}

void KibAppDelegate::application_didRegisterForRemoteNotificationsWithDeviceToken(
    platform::Application& app, const std::string& deviceToken) {}

void KibAppDelegate::application_didFailToRegisterForRemoteNotificationsWithError(
    platform::Application& app, const std::string& error) {}

void KibAppDelegate::application_didReceiveRemoteNotification(platform::Application& app,
                                                              const nlohmann::json& userInfo) {}

void KibAppDelegate::applicationDidEnterBackground(platform::Application& app) {}

void KibAppDelegate::applicationWillEnterForeground(platform::Application& app) {}
