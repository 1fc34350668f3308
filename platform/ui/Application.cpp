#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

std::unique_ptr<Application>& instance() {
    static std::unique_ptr<Application> app;
    return app;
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

Application::Application() = default;

Application::~Application() = default;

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

}  // namespace platform
