#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class AlertPresentation;
class View;
class Window;

enum class ApplicationState { Active = 0, Inactive, Background };
// The platform's numbers (the landscape ones swap the device's).
enum class InterfaceOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 4,
    LandscapeRight = 3,
};

// The application's shared instance: state and delegate, windows and key window, the keyboard,
// the animation runner, the icon badge, the status bar, URL opening, and the process exit.
// Made on first use; SharedInstances::resetAll() replaces it with a fresh one.
class Application : public Responder {
  public:
    using ExitHandler = std::function<void(int status)>;

    static Application& sharedApplication();

    Application();
    ~Application() override;

    // Delegate and lifecycle. The host and tests drive these; each tells the delegate, then
    // posts the platform's notification with the application as the sender.
    std::shared_ptr<ApplicationDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(WeakRef<ApplicationDelegate> delegate) { delegate_ = std::move(delegate); }
    ApplicationState applicationState() const { return state_; }
    // Launch (options may be null), then become active.
    void launch(const nlohmann::json& options);
    void enterBackground();
    void enterForeground();
    // A remote notification arrives: in front, straight to the delegate; in the background, the
    // person opens the app from it, so the app comes forward, the delegate gets it while the app
    // is inactive, and the app then becomes active.
    void receiveRemoteNotification(const nlohmann::json& userInfo);
    void terminate();
    // An incoming URL: handed to the delegate; its answer.
    bool handleOpenURL(const std::string& url, const std::string& sourceApplication);

    Window* keyWindow() const;
    void setKeyWindow(Window* window);
    // The windows alive, in the order they were made.
    std::vector<Window*> windows() const;

    Keyboard& keyboard() { return keyboard_; }
    Animator& animator() { return animator_; }

    // −1 is allowed, as on the platform.
    long applicationIconBadgeNumber() const { return badge_; }
    void setApplicationIconBadgeNumber(long badge) { badge_ = badge; }

    StatusBarStyle statusBarStyle() const { return statusBarStyle_; }
    void setStatusBarStyle(StatusBarStyle style, bool animated = false);
    // A change posts the will-change and did-change notifications.
    InterfaceOrientation statusBarOrientation() const { return statusBarOrientation_; }
    void setStatusBarOrientation(InterfaceOrientation orientation, bool animated = false);
    bool isStatusBarHidden() const { return statusBarHidden_; }
    void setStatusBarHidden(bool hidden, bool animated = false) { statusBarHidden_ = hidden; }

    void beginIgnoringInteractionEvents() { ++ignoring_; }
    void endIgnoringInteractionEvents() {
        if (ignoring_ > 0) --ignoring_;
    }
    bool isIgnoringInteractionEvents() const { return ignoring_ > 0; }

    // Push registration as the device answers it, each on a later turn of the main run loop:
    // the settings come back granted as asked; the device token comes once the phone has one
    // (setDeviceToken), the failure when notifications are refused (setRemoteNotificationsRefused),
    // and nothing at all while neither is known.
    void registerUserNotificationSettings(unsigned types);
    unsigned userNotificationTypes() const { return notificationTypes_; }
    void registerForRemoteNotifications();
    bool isRegisteredForRemoteNotifications() const { return remoteRegistered_; }
    void setDeviceToken(std::string deviceToken) { deviceToken_ = std::move(deviceToken); }
    void setRemoteNotificationsRefused(bool refused) { pushRefused_ = refused; }

    // URL opening against the installed schemes; every call is recorded.
    bool canOpenURL(const std::string& url) const;
    bool openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    const std::vector<std::string>& askedURLs() const { return asked_; }
    void setInstalledSchemes(std::set<std::string> schemes) { schemes_ = std::move(schemes); }

    // The system sound service: sounds by their system id, recorded in the order played.
    void playSystemSound(unsigned soundId) { sounds_.push_back(soundId); }
    const std::vector<unsigned>& playedSystemSounds() const { return sounds_; }

    // The process exit the app asks for: the handler (std::exit until a test or the host sets
    // another).
    void exit(int status);
    void setExitHandler(ExitHandler handler) { exitHandler_ = std::move(handler); }

    // Alerts on screen, oldest first. Delegate alerts and action sheets show in the alert
    // window, made for them and key while any is up (the key window before comes back after);
    // alert controllers are pages and note themselves here while presented.
    void showAlert(std::shared_ptr<View> view, AlertPresentation* alert);
    void noteAlert(std::shared_ptr<Object> owner, AlertPresentation* alert);
    void hideAlert(const AlertPresentation* alert);
    std::vector<AlertPresentation*> shownAlerts() const;
    AlertPresentation* topAlert() const;
    Window* alertWindow() const { return alertWindow_.get(); }
    // Every alert shown, as "title|message|button,button", for tests.
    const std::vector<std::string>& alertLog() const { return alertLog_; }

    // Complaints the platform writes to its console (a refused presentation …), for tests.
    void warn(std::string message) { warnings_.push_back(std::move(message)); }
    const std::vector<std::string>& warnings() const { return warnings_; }

  private:
    friend class Window;
    void registerWindow(Window* window);
    void unregisterWindow(Window* window);
    void becomeActive();
    void comeForward();
    void post(const char* name);

    WeakRef<ApplicationDelegate> delegate_;
    ApplicationState state_ = ApplicationState::Inactive;
    std::vector<Window*> windows_;
    WeakRef<Window> keyWindow_;
    Keyboard keyboard_;
    Animator animator_;
    long badge_ = 0;
    StatusBarStyle statusBarStyle_ = StatusBarStyle::Default;
    bool statusBarHidden_ = false;
    InterfaceOrientation statusBarOrientation_ = InterfaceOrientation::Portrait;
    int ignoring_ = 0;
    bool remoteRegistered_ = false;
    unsigned notificationTypes_ = 0;
    std::string deviceToken_;
    bool pushRefused_ = false;
    std::set<std::string> schemes_;
    mutable std::vector<std::string> asked_;
    std::vector<std::string> opened_;
    std::vector<unsigned> sounds_;
    ExitHandler exitHandler_;
    std::vector<std::string> warnings_;
    struct ShownAlert {
        std::shared_ptr<Object> owner;
        AlertPresentation* alert;
        bool inAlertWindow;
    };
    std::vector<ShownAlert> alerts_;
    std::shared_ptr<Window> alertWindow_;
    WeakRef<Window> keyBeforeAlerts_;
    std::vector<std::string> alertLog_;
};

}  // namespace platform
