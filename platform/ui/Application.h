#pragma once

#include <memory>
#include <vector>

#include "platform/ui/Animator.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Responder.h"
#include "platform/ui/WeakRef.h"

namespace platform {

class Window;

// The application's shared instance: its windows and key window, the keyboard and the
// animation runner. Made on first use; SharedInstances::resetAll() replaces it with a fresh one.
class Application : public Responder {
  public:
    static Application& sharedApplication();

    Application();
    ~Application() override;

    Window* keyWindow() const;
    void setKeyWindow(Window* window);
    // The windows alive, in the order they were made.
    std::vector<Window*> windows() const;

    Keyboard& keyboard() { return keyboard_; }
    Animator& animator() { return animator_; }

  private:
    friend class Window;
    void registerWindow(Window* window);
    void unregisterWindow(Window* window);

    std::vector<Window*> windows_;
    WeakRef<Window> keyWindow_;
    Keyboard keyboard_;
    Animator animator_;
};

}  // namespace platform
