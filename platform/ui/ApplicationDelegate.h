#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace platform {

class Application;
class Window;

// The application's listener; every method optional (an empty one is what a listener that does
// not implement it gives).
class ApplicationDelegate {
  public:
    virtual ~ApplicationDelegate() = default;
    // The application's main window, once launch has made one; none for a delegate without.
    virtual std::shared_ptr<Window> window() const { return nullptr; }
    // Options: an object (a remote notification under
    // "UIApplicationLaunchOptionsRemoteNotificationKey" when one launched the app), null for none.
    virtual bool application_didFinishLaunchingWithOptions(Application& app,
                                                           const nlohmann::json& options) {
        return true;
    }
    virtual void applicationWillResignActive(Application& app) {}
    virtual void applicationDidEnterBackground(Application& app) {}
    virtual void applicationWillEnterForeground(Application& app) {}
    virtual void applicationDidBecomeActive(Application& app) {}
    virtual void applicationWillTerminate(Application& app) {}
    virtual bool application_openURL(Application& app, const std::string& url,
                                     const std::string& sourceApplication) {
        return false;
    }
    // A remote notification's payload. The application's state tells how it came: active, it
    // arrived while the app was in front; inactive, the person opened the app from it.
    virtual void application_didReceiveRemoteNotification(Application& app,
                                                          const nlohmann::json& userInfo) {}
    // Push registration: the notification types granted (a mask: badge 1, sound 2, alert 4);
    // the device token once the platform registered the device with the push service; or why it
    // could not.
    virtual void application_didRegisterUserNotificationSettings(Application& app, unsigned types) {
    }
    virtual void application_didRegisterForRemoteNotificationsWithDeviceToken(
        Application& app, const std::string& deviceToken) {}
    virtual void application_didFailToRegisterForRemoteNotificationsWithError(
        Application& app, const std::string& error) {}
};

}  // namespace platform
