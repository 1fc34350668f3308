#include "app/framework/shell/JixTabBarController.h"

#include <array>

#include "app/framework/KibPageRegistry.h"
#include "app/framework/navigation/JixNavigationController.h"
#include "platform/ui/TabBarItem.h"

namespace {

struct Tab {
    const char* title;
    const char* rootClassName;
};

constexpr std::array<Tab, 3> kTabs{{
    {"首页", "WyxRevHomePageViewController"},
    {"消息", "WyxSubscribeMessageViewController"},
    {"我的", "WyxMineMainViewController"},
}};

}  // namespace

void JixTabBarController::viewDidLoad() {
    platform::TabBarController::viewDidLoad();
    configureTabBar();
}

void JixTabBarController::configureTabBar() {
    std::vector<std::shared_ptr<platform::ViewController>> stacks;
    for (const auto& tab : kTabs) {
        auto root = KibPageRegistry::shared().pageWithClassName(tab.rootClassName);
        auto stack = platform::make<JixNavigationController>(root);
        // The root names itself as its view loads; the tab keeps its own title after that.
        root->view();
        stack->tabBarItem().setTitle(tab.title);
        stacks.push_back(stack);
    }
    setViewControllers(std::move(stacks), false);
    setSelectedIndex(0);
}
