#include "app/training/MenuManager.h"

#include "platform/foundation/SharedInstances.h"
#include "platform/ui/DrawerController.h"

std::shared_ptr<MenuManager> MenuManager::sharedInstence() {
    static std::shared_ptr<MenuManager> instance;
    static const bool registered = [] {
        platform::SharedInstances::registerReset("MenuManager", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<MenuManager>();
    return instance;
}

std::shared_ptr<platform::DrawerController> MenuManager::menuController() {
    if (!menuController_ || menuController_->parentViewController()) {
        menuController_ = platform::make<platform::DrawerController>();
    }
    return menuController_;
}

void MenuManager::showRightMenu() {
    menuController()->openDrawerSide(platform::DrawerSide::Right, true, nullptr);
}
