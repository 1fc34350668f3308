#include "app/community/ZoneMenuManager.h"

#include "app/community/WyxCircleHomeDrawerController.h"
#include "app/session/UserDefault.h"
#include "platform/foundation/SharedInstances.h"
#include "platform/ui/NavigationController.h"

std::shared_ptr<ZoneMenuManager> ZoneMenuManager::shared() {
    static std::shared_ptr<ZoneMenuManager> instance;
    static const bool registered = [] {
        platform::SharedInstances::registerReset("ZoneMenuManager", [] { instance.reset(); });
        return true;
    }();
    (void)registered;
    if (!instance) instance = std::make_shared<ZoneMenuManager>();
    return instance;
}

ZoneMenuManager& ZoneMenuManager::current() {
    const auto& userId = UserDefault::sharedUser()->userId();
    if (userId == userId_) return *this;
    userId_ = userId;
    circleId_.reset();
    circleName_.reset();
    categoryName_.reset();
    menuController_.reset();
    // Observers hear of it: a list still watching must not go on with the old category.
    if (categoryId_.get()) categoryId_.set(std::nullopt);
    return *this;
}

void ZoneMenuManager::showRightMenu() {
    if (auto drawer = menuController()) {
        drawer->openDrawerSide(platform::DrawerSide::Right, true, nullptr);
    }
}

void ZoneMenuManager::cancelSearch() {
    if (auto drawer = menuController()) drawer->cancelSearch();
}

void ZoneMenuManager::popViewControllerAnimated(bool) {
    auto drawer = menuController();
    if (!drawer) return;
    drawer->closeDrawerAnimated(false, nullptr);
    auto navigation = drawer->navigationController();
    if (navigation && navigation->viewControllers().size() > 1) {
        navigation->popViewControllerAnimated(true);
    } else {
        drawer->dismissViewControllerAnimated(true, nullptr);
    }
}
