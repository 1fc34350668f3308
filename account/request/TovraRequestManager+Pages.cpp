#include "account/LoginConfigMode.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "account/pages/TovraHTMLLoadViewController.h"
#include "account/request/TovraRequestManager.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Color.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Object.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace {

// Ends a login whose page is still on screen, so that its caller hears of it before a new one
// takes the callback.
void endLoginOnScreen() {
    auto module = TovraGlobalDataManager::sharedAppKey();
    auto block = module->block();
    if (!block) return;
    module->setBlock(nullptr);
    block(nlohmann::json(), "", nlohmann::json(), TovraUtil::createErrorWithCode(-899404), "");
}

}  // namespace

void TovraRequestManager::authorizeLogin(
    const std::string& fileName, const std::shared_ptr<const LoginConfigMode>& config,
    const std::shared_ptr<platform::ViewController>& controller, TovraResponseBlock block) {
    endLoginOnScreen();
    auto page = platform::make<TovraHTMLLoadViewController>();
    page->setFileName(fileName);
    page->setConfigMode(config);
    auto module = TovraGlobalDataManager::sharedAppKey();
    module->setBlock(block);
    if (controller) {
        page->setPresentModel(true);
        platform::View::animateWithDuration(kWindowFade, [page] { page->view()->setAlpha(1); });
        auto navigation = platform::make<platform::NavigationController>(page);
        navigation->setNavigationBarHidden(true, false);
        controller->presentViewController(navigation, true, nullptr);
        return;
    }
    auto delegate = platform::Application::sharedApplication().delegate();
    auto appWindow = delegate ? delegate->window() : nullptr;
    if (!appWindow) {
        module->setBlock(nullptr);
        if (block)
            block(nlohmann::json(), "", nlohmann::json(), TovraUtil::createErrorWithCode(-899423),
                  "");
        return;
    }
    const auto screen = platform::Screen::mainScreen().bounds();
    auto window = platform::make<platform::Window>(screen);
    window->setCenter(platform::Point(screen.size.width / 2, screen.size.height / 2));
    window->setBackgroundColor(platform::Color::whiteColor());
    module->setTmpWindow(window);
    window->setRootViewController(platform::make<platform::NavigationController>(page));
    window->setWindowLevel(1);
    module->setOrignalKeyWindow(appWindow);
    appWindow->resignKeyWindow();
    window->setAlpha(0);
    window->makeKeyAndVisible();
    platform::View::animateWithDuration(kWindowFade, [window] { window->setAlpha(1); });
    page->setPresentModel(false);
}

unsigned TovraRequestManager::getOrientationMasdkFromStr(const std::string& name) {
    if (name == "UIInterfaceOrientationPortrait") return 2;
    if (name == "UIInterfaceOrientationPortraitUpsideDown") return 4;
    if (name == "UIInterfaceOrientationLandscapeLeft") return 16;
    if (name == "UIInterfaceOrientationLandscapeRight") return 8;
    return 30;
}
