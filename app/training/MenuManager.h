#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class DrawerController;
}

// The class menu: which class's menu is shown, and the side-drawer container that holds the
// class's page in the centre and the menu as its right drawer. Main thread only.
class MenuManager {
  public:
    using Text = std::optional<std::string>;

    // Made on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<MenuManager> sharedInstence();

    const Text& classId() const { return classId_; }
    void setClassId(Text value) { classId_ = std::move(value); }

    // The container, made on first use and kept. While the kept one stands in a navigation
    // stack, a new one is made, so that one container is never pushed twice.
    std::shared_ptr<platform::DrawerController> menuController();
    // The container kept, without making one.
    const std::shared_ptr<platform::DrawerController>& keptMenuController() const {
        return menuController_;
    }
    // Opens the right drawer, animated.
    void showRightMenu();

  private:
    Text classId_;
    std::shared_ptr<platform::DrawerController> menuController_;
};
