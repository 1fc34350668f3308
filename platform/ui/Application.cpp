#include "platform/ui/Application.h"

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/ApplicationNotifications.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

std::unique_ptr<Application>& instance() {
    static std::unique_ptr<Application> app;
    return app;
}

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

Application::~Application() = default;

void Application::post(const char* name) {
    NotificationCenter::defaultCenter().post(name, NotificationCenter::identity(this));
}

void Application::launch(const nlohmann::json& options) {
    if (auto d = delegate()) d->application_didFinishLaunchingWithOptions(*this, options);
    post(UIApplicationDidFinishLaunchingNotification);
    becomeActive();
}

void Application::becomeActive() {
    state_ = ApplicationState::Active;
    if (auto d = delegate()) d->applicationDidBecomeActive(*this);
    post(UIApplicationDidBecomeActiveNotification);
}

void Application::enterBackground() {
    if (state_ == ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    if (auto d = delegate()) d->applicationWillResignActive(*this);
    post(UIApplicationWillResignActiveNotification);
    state_ = ApplicationState::Background;
    if (auto d = delegate()) d->applicationDidEnterBackground(*this);
    post(UIApplicationDidEnterBackgroundNotification);
}

void Application::enterForeground() {
    if (state_ != ApplicationState::Background) return;
    state_ = ApplicationState::Inactive;
    if (auto d = delegate()) d->applicationWillEnterForeground(*this);
    post(UIApplicationWillEnterForegroundNotification);
    becomeActive();
}

void Application::terminate() {
    if (auto d = delegate()) d->applicationWillTerminate(*this);
    post(UIApplicationWillTerminateNotification);
}

bool Application::handleOpenURL(const std::string& url, const std::string& sourceApplication) {
    auto d = delegate();
    return d && d->application_openURL(*this, url, sourceApplication);
}

Window* Application::keyWindow() const {
    Window* key = keyWindow_.lock().get();
    return key && std::find(windows_.begin(), windows_.end(), key) != windows_.end() ? key
                                                                                     : nullptr;
}

void Application::setKeyWindow(Window* window) {
    keyWindow_ = window;
}

std::vector<Window*> Application::windows() const {
    return windows_;
}

void Application::registerWindow(Window* window) {
    windows_.push_back(window);
}

void Application::unregisterWindow(Window* window) {
    std::erase(windows_, window);
    if (keyWindow_.refersTo(window)) keyWindow_ = nullptr;
}

void Application::setStatusBarStyle(StatusBarStyle style, bool animated) {
    statusBarStyle_ = style;
}

bool Application::canOpenURL(const std::string& url) const {
    asked_.push_back(url);
    return schemes_.count(schemeOf(url)) > 0;
}

bool Application::openURL(const std::string& url) {
    opened_.push_back(url);
    return schemes_.count(schemeOf(url)) > 0;
}

void Application::exit(int status) {
    if (exitHandler_) {
        exitHandler_(status);
        return;
    }
    std::exit(status);
}

}  // namespace platform
