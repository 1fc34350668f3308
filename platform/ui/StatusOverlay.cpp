/*
 * Routes each request to the overlay view of one window, chosen afresh on every call by
 * hostWindow. Showing uses that window alone, while dismissing goes through all the application's
 * windows.
 */
#include "platform/ui/StatusOverlay.h"

#include "platform/ui/Application.h"
#include "platform/ui/StatusOverlayView.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {

void showIn(StatusOverlayKind kind, const std::string& text, double duration) {
    Window* window = StatusOverlay::hostWindow();
    if (!window) {
        Application::sharedApplication().warn("The status overlay has no window to show in.");
        return;
    }
    // Passing true must yield an overlay, as the result is used unchecked; callers passing false
    // test for null.
    window->statusOverlayView(true)->show(kind, text, duration);
}

}  // namespace

Window* StatusOverlay::hostWindow() {
    auto& app = Application::sharedApplication();
    Window* front = nullptr;
    for (Window* w : app.windows()) {
        // There is no early exit, so the last visible level 0 window in the list wins. Windows at
        // other levels are passed over.
        if (!w->isHidden() && w->windowLevel() == 0) front = w;
    }
    return front ? front : app.keyWindow();
}

StatusOverlayView* StatusOverlay::current() {
    Window* window = hostWindow();
    return window ? window->statusOverlayView(false) : nullptr;
}

void StatusOverlay::show() {
    showIn(StatusOverlayKind::Busy, "", 0);
}

void StatusOverlay::showWithStatus(const std::string& text) {
    showIn(StatusOverlayKind::Busy, text, 0);
}

void StatusOverlay::showSuccessWithStatus(const std::string& text, double duration) {
    showIn(StatusOverlayKind::Success, text, duration);
}

void StatusOverlay::showErrorWithStatus(const std::string& text, double duration) {
    showIn(StatusOverlayKind::Error, text, duration);
}

void StatusOverlay::showInfoWithStatus(const std::string& text, double duration) {
    showIn(StatusOverlayKind::Info, text, duration);
}

void StatusOverlay::dismiss() {
    auto& app = Application::sharedApplication();
    // The host window may have changed since the overlay was shown, so dismissing only the current
    // host could leave one up elsewhere.
    for (Window* w : app.windows()) {
        if (auto* overlay = w->statusOverlayView(false)) overlay->dismiss();
    }
}

}  // namespace platform
