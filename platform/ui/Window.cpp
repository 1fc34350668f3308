#include "platform/ui/Window.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Screen.h"

namespace platform {

Window::Window() : Window(Screen::mainScreen().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {
    setHidden(true);
    Application::sharedApplication().registerWindow(this);
}

Window::~Window() {
    Application::sharedApplication().unregisterWindow(this);
}

void Window::makeKeyAndVisible() {
    setHidden(false);
    makeKeyWindow();
}

void Window::makeKeyWindow() {
    Application::sharedApplication().setKeyWindow(this);
}

void Window::resignKeyWindow() {
    auto& app = Application::sharedApplication();
    if (app.keyWindow() == this) app.setKeyWindow(nullptr);
}

bool Window::isKeyWindow() const {
    return Application::sharedApplication().keyWindow() == this;
}

Responder* Window::firstResponder() const {
    return firstResponder_.lock().get();
}

bool Window::makeFirstResponder(Responder* responder) {
    Responder* current = firstResponder();
    if (current == responder) return true;
    // The keyboard stays up while focus moves from one text input to the next.
    switching_ = true;
    const bool resigned = !current || current->resignFirstResponder();
    switching_ = false;
    if (!resigned) {
        updateKeyboard();
        return false;
    }
    firstResponder_ = responder;
    if (responder) responder->didBecomeFirstResponder();
    updateKeyboard();
    return true;
}

void Window::clearFirstResponder(Responder* responder) {
    if (!responder || firstResponder() != responder) return;
    firstResponder_ = nullptr;
    responder->didResignFirstResponder();
    if (!switching_) updateKeyboard();
}

void Window::updateKeyboard() {
    Responder* current = firstResponder();
    auto& keyboard = Application::sharedApplication().keyboard();
    if (current && current->takesKeyboard()) {
        keyboard.show();
    } else {
        keyboard.hide();
    }
}

void Window::scheduleRenderPass() {
    if (renderScheduled_) return;
    renderScheduled_ = true;
    std::weak_ptr<const char> alive = alive_;
    RunLoop::main().post([this, alive] {
        if (alive.expired()) return;
        renderScheduled_ = false;
        layoutAndDisplay();
    });
}

void Window::layoutAndDisplay() {
    layoutIfNeeded();
    displayIfNeeded();
}

}  // namespace platform
