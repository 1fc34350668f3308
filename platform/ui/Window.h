#pragma once

#include <memory>

#include "platform/ui/View.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class StatusOverlayView;
class ViewController;

// A window: the root of a view tree on the screen. It is made hidden, over the whole screen;
// makeKeyAndVisible shows it and makes it the application's key window. It keeps its one first
// responder and runs the layout and display passes of its tree on the main run loop.
class Window : public View {
  public:
    Window();
    explicit Window(const Rect& frame);
    ~Window() override;
    Window* asWindow() const override { return const_cast<Window*>(this); }

    void makeKeyAndVisible();
    void makeKeyWindow();
    void resignKeyWindow();
    bool isKeyWindow() const;
    double windowLevel() const { return windowLevel_; }
    void setWindowLevel(double level) { windowLevel_ = level; }
    void setHidden(bool hidden) override;

    // The root page: its view fills the window. Replacing it is a page transition (the old one
    // disappears, the new one appears), at once while the window shows, else when it comes to
    // show. The fading form wraps the change in a cross-dissolve of that duration.
    const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
    void setRootViewController(std::shared_ptr<ViewController> page);
    void setRootViewController(std::shared_ptr<ViewController> page, double fadeDuration);

    // First responder. makeFirstResponder resigns the current one first (false when that one
    // refuses); the keyboard follows whether the new one takes it.
    Responder* firstResponder() const;
    bool makeFirstResponder(Responder* responder);
    // Drops the responder as first responder without asking it.
    void clearFirstResponder(Responder* responder);

    // The window's status overlay, made (and put in front) on request; null when not made.
    StatusOverlayView* statusOverlayView(bool create);

    // Asks for a layout and display pass on the next turn of the main run loop.
    void scheduleRenderPass();
    // Lays out and displays what is marked, now.
    void layoutAndDisplay();

  private:
    void updateKeyboard();
    void installRoot(const std::shared_ptr<ViewController>& old);

    std::shared_ptr<ViewController> root_;
    std::shared_ptr<StatusOverlayView> overlay_;
    bool rootInstalled_ = false;

    double windowLevel_ = 0;
    WeakRef<Responder> firstResponder_;
    bool renderScheduled_ = false;
    bool switching_ = false;
    std::shared_ptr<const char> alive_ = std::make_shared<const char>(0);
};

}  // namespace platform
