#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class DrawerController;
}  // namespace platform

// The class drawer's one owner: the side-drawer container that holds the class's page in the
// centre and the class menu as its right drawer, its two bar buttons, and which class is shown.
// The container lives for the whole run; each opening replaces its pages and the class id.
// Main thread only.
class MenuManager {
  public:
    using Text = std::optional<std::string>;

    static constexpr double kDrawerWidth = 273;
    static constexpr double kBarButtonSide = 39;
    static constexpr const char* kBackImage = "btn_back_normal";
    static constexpr const char* kMenuImage = "btn_popup_normal";

    // Made on first use; platform::SharedInstances::resetAll() drops it.
    static std::shared_ptr<MenuManager> sharedInstence();

    MenuManager();

    const Text& classId() const { return classId_; }
    void setClassId(Text value) { classId_ = std::move(value); }

    // The one container, made with the manager.
    const std::shared_ptr<platform::DrawerController>& menuController() const {
        return menuController_;
    }
    void setMenuController(std::shared_ptr<platform::DrawerController> controller);
    // Kept for the pages that only look at the container.
    const std::shared_ptr<platform::DrawerController>& keptMenuController() const {
        return menuController_;
    }
    // The container ready for a new opening: a stack still holding it goes back to the page
    // below it, since one page is never shown twice.
    const std::shared_ptr<platform::DrawerController>& menuControllerForOpening();

    // Opens the right drawer, animated.
    void showRightMenu();
    // The class menu brings the forum page back.
    void showTopicView();
    void setNavigationTitle(const std::string& title);

    // The bar buttons' actions: back leaves an entry's page for the forum first, and the drawer
    // only from the forum; the menu button opens, switches or closes the right side.
    void didBackButtonClicked();
    void didRightBarButtonClicked();

    const std::shared_ptr<platform::Button>& backButton() const { return backButton_; }
    const std::shared_ptr<platform::Button>& menuButton() const { return menuButton_; }

  private:
    void setUpContainer();

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    Text classId_;
    std::shared_ptr<platform::DrawerController> menuController_;
    std::shared_ptr<platform::Button> backButton_;
    std::shared_ptr<platform::Button> menuButton_;
};
