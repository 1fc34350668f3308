/*
 * Keeps the application's state and turns each change into a delegate call followed by a
 * notification. The state is set before both, so listeners read the new value. Push answers are
 * posted to the main run loop and reach the delegate on a later turn. Windows enter and leave a
 * list of plain pointers, which also decides whether the key window counts. Alerts share one list,
 * and those shown as views also share a window that lives from the first of them to the last.
 */
#include "platform/ui/Application.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/foundation/Keychain.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertPresentation.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

// The stores write on a background queue; these are the moments their writes must be done.
void flushStores() {
    UserDefaults::flushStandard();
    Keychain::flushStandard();
}

// The single owner, reached by both the accessor and the reset hook.
std::unique_ptr<Application>& instance() {
    static std::unique_ptr<Application> app;
    return app;
}

// Lower-cased, so "TEL:123" gives "tel". A URL with no colon, or starting with one, gives an empty
// scheme.
std::string schemeOf(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return "";
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme;
}

}  // namespace

Application& Application::sharedApplication() {
    auto& app = instance();
    if (!app) {
        app = std::make_unique<Application>();
        // The hook refills the pointer itself, so this branch is not entered again after a reset.
        SharedInstances::registerReset("Application.shared", [] {
            // A fresh one first: whatever the old one's windows do as they go finds it.
            auto old = std::move(instance());
            instance() = std::make_unique<Application>();
            old.reset();
        });
    }
    return *app;
}

Application::Application()
    : schemes_{"http", "https", "tel", "telprompt", "sms", "mailto", "itms-apps", "itms-services"} {
}

Application::~Application() {
    // The alert window goes before the rest: it unregisters from this application.
    alerts_.clear();
    alertWindow_.reset();
}

void Application::post(const char* name) {
    NotificationCenter::defaultCenter().post(name, NotificationCenter::identity(this));
}

void Application::launch(const nlohmann::json& options) {
    // The delegate's answer is not used: launching goes on to active either way.
    if (auto d = delegate()) d->application_didFinishLaunchingWithOptions(*this, options);
    post(UIApplicationDidFinishLaunchingNotification);
    becomeActive();
}

void Application::registerUserNotificationSettings(unsigned types) {
    notificationTypes_ = types;
    // Held weakly, since a reset may replace the application before this turn comes. The types are
    // copied, so a later registration does not alter this answer.
    RunLoop::main().post([weak = WeakRef<Application>(this), types] {
        auto app = weak.lock();
        auto d = app ? app->delegate() : nullptr;
        if (d) d->application_didRegisterUserNotificationSettings(*app, types);
    });
}

void Application::registerForRemoteNotifications() {
    remoteRegistered_ = true;
    RunLoop::main().post([weak = WeakRef<Application>(this)] {
        auto app = weak.lock();
        auto d = app ? app->delegate() : nullptr;
        if (!d) return;
        // Read when the turn runs, not when registration was asked for: a token or refusal set in
        // between still counts. A refusal wins over a token.
        if (app->pushRefused_) {
            d->application_didFailToRegisterForRemoteNotificationsWithError(
                *app, "remote notifications are not allowed for this application");
        } else if (!app->deviceToken_.empty()) {
            d->application_didRegisterForRemoteNotificationsWithDeviceToken(*app,
                                                                            app->deviceToken_);
        }
    });
}

void Application::becomeActive() {
    state_ = ApplicationState::Active;
    if (auto d = delegate()) d->applicationDidBecomeActive(*this);
    post(UIApplicationDidBecomeActiveNotification);
}

// Passes through Inactive on the way, so resign listeners see Inactive and background listeners
// see Background. A second call does nothing, and the stores are flushed last to include what
// listeners saved.
void Application::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    if (auto d = delegate()) d->applicationWillResignActive(*this);
    post(UIApplicationWillResignActiveNotification);
    state_ = ApplicationState::Background;
    if (auto d = delegate()) d->applicationDidEnterBackground(*this);
    post(UIApplicationDidEnterBackgroundNotification);
    // The process may be ended in the background without a word: what was saved is written.
    flushStores();
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    comeForward();
    becomeActive();
}

void Application::comeForward() {
    state_ = ApplicationState::Inactive;
    if (auto d = delegate()) d->applicationWillEnterForeground(*this);
    post(UIApplicationWillEnterForegroundNotification);
}

void Application::receiveRemoteNotification(const nlohmann::json& userInfo) {
    // Taken before comeForward changes the state, as it also decides whether to become active at
    // the end.
    const bool opening = state_ == ApplicationState::Background;
    if (opening) comeForward();
    if (auto d = delegate()) d->application_didReceiveRemoteNotification(*this, userInfo);
    if (opening) becomeActive();
}

void Application::terminate() {
    if (auto d = delegate()) d->applicationWillTerminate(*this);
    post(UIApplicationWillTerminateNotification);
    // After the delegate and the observers, so that what they save on termination is written too.
    flushStores();
}

bool Application::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
    auto d = delegate();
    return d && d->application_openURL(*this, url, sourceApplication);
}

Window* Application::keyWindow() const {
    Window* key = keyWindow_.lock().get();
    // A window counts as key only while it is registered here; otherwise the answer is null.
    return key && std::find(windows_.begin(), windows_.end(), key) != windows_.end() ? key
                                                                                     : nullptr;
}

void Application::setKeyWindow(Window* window) {
    // Stored first, because the fitting below works on the current key window.
    keyWindow_ = window;
    // A page shown upright only is not laid out on its side.
    InterfaceRotation::fitKeyWindow();
}

std::vector<Window*> Application::windows() const {
    return windows_;
}

void Application::registerWindow(Window* window) {
    windows_.push_back(window);
}

void Application::unregisterWindow(Window* window) {
    std::erase(windows_, window);
    // No other window is promoted: there is no key window until one is set.
    if (keyWindow_.refersTo(window)) keyWindow_ = nullptr;
}

void Application::setStatusBarStyle(StatusBarStyle style, bool animated) {
    statusBarStyle_ = style;
}

void Application::setStatusBarOrientation(InterfaceOrientation orientation, bool animated) {
    // Setting the same orientation posts nothing. On a change, will-change observers still read
    // the old value and did-change observers the new one.
    if (orientation == statusBarOrientation_) return;
    post(UIApplicationWillChangeStatusBarOrientationNotification);
    statusBarOrientation_ = orientation;
    post(UIApplicationDidChangeStatusBarOrientationNotification);
}

bool Application::canOpenURL(const std::string& url) const {
    // Recorded before the check, so refused URLs are listed as well.
    asked_.push_back(url);
    return schemes_.count(schemeOf(url)) > 0;
}

bool Application::openURL(const std::string& url) {
    opened_.push_back(url);
    return schemes_.count(schemeOf(url)) > 0;
}

namespace {

constexpr double kAlertWindowLevel = 2000;
constexpr double kAlertWidth = 270;

// For example "Title|Message|Cancel,OK"; without buttons the text ends in the second bar.
std::string describe(const AlertPresentation& alert) {
    std::string text = alert.alertTitle() + "|" + alert.alertMessage() + "|";
    const auto buttons = alert.buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) text += (i ? "," : "") + buttons[i].title;
    return text;
}

}  // namespace

void Application::showAlert(std::shared_ptr<View> view, AlertPresentation* alert) {
    if (!view || !alert) return;
    if (!alertWindow_) {
        // Must be read before the alert window takes over as key. Later alerts skip this block, so
        // the alert window is never remembered as the one to go back to.
        keyBeforeAlerts_ = keyWindow();
        alertWindow_ = std::make_shared<Window>();
        alertWindow_->setWindowLevel(kAlertWindowLevel);
        alertWindow_->makeKeyAndVisible();
    }
    const Rect screen = alertWindow_->bounds();
    // Centred: on a 320 by 480 screen x is 160 - 135 = 25 and y is 240 - 70 = 170.
    view->setFrame({screen.midX() - kAlertWidth / 2, screen.midY() - 70, kAlertWidth, 140});
    alertWindow_->addSubview(view);
    alerts_.push_back({view, alert, true});
    alertLog_.push_back(describe(*alert));
}

// For alerts that bring their own page: no alert window is made, and noting the same alert twice
// keeps one entry and one log line.
void Application::noteAlert(std::shared_ptr<Object> owner, AlertPresentation* alert) {
    if (!alert) return;
    for (const auto& shown : alerts_) {
        if (shown.alert == alert) return;
    }
    alerts_.push_back({std::move(owner), alert, false});
    alertLog_.push_back(describe(*alert));
}

void Application::hideAlert(const AlertPresentation* alert) {
    auto it = std::find_if(alerts_.begin(), alerts_.end(),
                           [&](const ShownAlert& s) { return s.alert == alert; });
    if (it == alerts_.end()) return;
    // A copy, so the owner stays alive after its entry is erased and until its view has left the
    // window.
    const ShownAlert gone = *it;
    alerts_.erase(it);
    if (!gone.inAlertWindow) return;
    if (auto* view = dynamic_cast<View*>(gone.owner.get())) view->removeFromSuperview();
    // Noted alerts do not keep the alert window up; only those shown in it do.
    const bool anyLeft = std::any_of(alerts_.begin(), alerts_.end(),
                                     [](const ShownAlert& s) { return s.inAlertWindow; });
    if (anyLeft || !alertWindow_) return;
    alertWindow_->setHidden(true);
    // Moved out first, so alertWindow() is already null while the earlier window becomes key
    // again. The window itself is released only after that.
    auto window = std::move(alertWindow_);
    if (Window* before = keyBeforeAlerts_.lock().get()) setKeyWindow(before);
    window.reset();
}

std::vector<AlertPresentation*> Application::shownAlerts() const {
    std::vector<AlertPresentation*> all;
    for (const auto& shown : alerts_) all.push_back(shown.alert);
    return all;
}

AlertPresentation* Application::topAlert() const {
    return alerts_.empty() ? nullptr : alerts_.back().alert;
}

void Application::exit(int status) {
    // With a handler set, this returns to the caller, so code after an exit call can still run.
    if (exitHandler_) {
        exitHandler_(status);
        return;
    }
    std::exit(status);
}

}  // namespace platform
