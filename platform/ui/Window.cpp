/*
 * Manages a top-level view's root page, keyboard focus, status overlay and render pass. The root
 * page is installed only while the window is shown, so setting the page and showing the window may
 * come in either order. On a focus change the current holder must agree to resign before the new
 * one takes over, and the keyboard is then matched to the result. Render requests are gathered
 * into one pass on the main run loop.
 */
#include "platform/ui/Window.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/PageTransition.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/ViewController.h"

namespace platform {

Window::Window() : Window(Screen::mainScreen().bounds()) {}

Window::Window(const Rect& frame) : View(frame) {
    setHidden(true);
    Application::sharedApplication().registerWindow(this);
}

Window::~Window() {
    // The pages that go with the window (and the views they take out on their way) may still
    // ask it to lay out: let them go while the window is whole.
    root_.reset();
    overlay_.reset();
    Application::sharedApplication().unregisterWindow(this);
}

void Window::setHidden(bool hidden) {
    View::setHidden(hidden);
    // rootInstalled_ keeps a repeated show from installing the same page twice.
    if (!hidden && root_ && !rootInstalled_) installRoot(nullptr);
}

void Window::setRootViewController(std::shared_ptr<ViewController> page) {
    if (page == root_) return;
    auto old = std::move(root_);
    // Read before the flag is reset: a page that was set while the window was hidden never got
    // installed, so it must not take part in the transition as the leaving one.
    const bool oldInstalled = rootInstalled_;
    root_ = std::move(page);
    rootInstalled_ = false;
    if (!isHidden()) {
        installRoot(oldInstalled ? old : nullptr);
    } else if (old && old->isViewLoaded() && old->view()->superviewPointer() == this) {
        old->view()->removeFromSuperview();
    }
}

void Window::setRootViewController(std::shared_ptr<ViewController> page, double fadeDuration) {
    auto self = sharedFrom(this);
    View::transitionWithView(
        self, fadeDuration, animation_options::TransitionCrossDissolve,
        [this, page] { setRootViewController(page); }, nullptr);
}

void Window::installRoot(const std::shared_ptr<ViewController>& old) {
    // Set before the transition runs, so a nested setHidden(false) does not start a second
    // installation.
    rootInstalled_ = true;
    auto page = root_;
    PageTransition::Pages leaving;
    if (old) leaving.push_back(old);
    PageTransition::Pages coming;
    if (page) coming.push_back(page);
    std::weak_ptr<const char> alive = alive_;
    PageTransition::run(
        leaving, coming, false,
        [this, page] {
            if (!page) return;
            const auto& v = page->view();
            v->setFrame(bounds());
            v->setAutoresizingMask(autoresizing::FlexibleWidth | autoresizing::FlexibleHeight);
            // Index 0 puts the page beneath the window's other subviews, such as the status
            // overlay.
            insertSubview(v, 0);
        },
        [this, alive, old] {
            // By the time this runs the window may be gone or the old page may be the root again;
            // in either case its view must not be taken out.
            if (alive.expired() || !old || old == root_ || !old->isViewLoaded()) return;
            if (old->view()->superviewPointer() == this) old->view()->removeFromSuperview();
        },
        nullptr);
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
        // A clear made while switching_ was set skipped the keyboard, so a refused change still
        // has to bring it in line.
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
    // Cleared before the callback, so a responder that asks during it already finds no focus held.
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

StatusOverlayView* Window::statusOverlayView(bool create) {
    if (!overlay_ && !create) return nullptr;
    if (!overlay_) overlay_ = std::make_shared<StatusOverlayView>(bounds());
    // With create set, each call also refits the overlay to the current bounds; without it the
    // call is a plain lookup.
    if (create) {
        overlay_->setFrame(bounds());
        addSubview(overlay_);  // to the front, also when it is already in
    }
    return overlay_.get();
}

void Window::scheduleRenderPass() {
    // Several requests before the pass runs share the one already posted.
    if (renderScheduled_) return;
    renderScheduled_ = true;
    std::weak_ptr<const char> alive = alive_;
    RunLoop::main().post([this, alive] {
        if (alive.expired()) return;
        // Lowered before the layout, so a request made during the pass posts another one instead
        // of being lost.
        renderScheduled_ = false;
        layoutAndDisplay();
    });
}

void Window::layoutAndDisplay() {
    layoutIfNeeded();
    displayIfNeeded();
}

}  // namespace platform
