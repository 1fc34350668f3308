/*
 * Puts the account module's pages on screen and wires each to its response callback. The two
 * logins share one callback slot in TovraGlobalDataManager: the earlier login is ended, the new
 * callback is stored, and only then is the page shown. The full login is presented over a
 * controller when it gets one; otherwise it goes into a window of the module's own, as the mini
 * login does. The my page leaves that slot alone and carries its callback itself.
 */
#include "account/LoginConfigMode.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraUtil.h"
#include "account/pages/BaseNavViewController.h"
#include "account/pages/TovraAuthUserViewController.h"
#include "account/pages/TovraHTMLLoadViewController.h"
#include "account/pages/TovraMINIloginViewController.h"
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
    // The slot is emptied before the call, so a callback that looks at the module or starts
    // another login does not find the ended one still there. The local copy keeps the callback
    // alive meanwhile.
    module->setBlock(nullptr);
    block(nlohmann::json(), "", nlohmann::json(), TovraUtil::createErrorWithCode(-899404), "");
}

// A page that cannot show: the callback hears -899423 and the module keeps no callback.
void cannotShow(const TovraResponseBlock& block) {
    // Both logins have already stored the callback when they get here, so the slot must be
    // emptied, or the next login would answer this one a second time with -899404.
    TovraGlobalDataManager::sharedAppKey()->setBlock(nullptr);
    if (block)
        block(nlohmann::json(), "", nlohmann::json(), TovraUtil::createErrorWithCode(-899423), "");
}

// The module's own window over the screen, one level above the app's, with the page's
// container as root; it becomes key in place of the app's window.
std::shared_ptr<platform::Window> moduleWindow(
    const std::shared_ptr<platform::ViewController>& root,
    const std::shared_ptr<platform::Window>& appWindow) {
    // appWindow is dereferenced below without a check, so callers must turn a null one away first.
    // The window comes back not yet visible: the caller sets its alpha and then calls
    // makeKeyAndVisible.
    auto module = TovraGlobalDataManager::sharedAppKey();
    const auto screen = platform::Screen::mainScreen().bounds();
    auto window = platform::make<platform::Window>(screen);
    // The centre is half of each side: a screen of 390 by 844 gives (195, 422).
    window->setCenter(platform::Point(screen.size.width / 2, screen.size.height / 2));
    module->setTmpWindow(window);
    window->setRootViewController(root);
    window->setWindowLevel(1);
    module->setOrignalKeyWindow(appWindow);
    appWindow->resignKeyWindow();
    return window;
}

}  // namespace

void TovraRequestManager::authorizeLogin(
    const std::string& fileName, const std::shared_ptr<const LoginConfigMode>& config,
    const std::shared_ptr<platform::ViewController>& controller, TovraResponseBlock block) {
    // Must run before setBlock below, or the new callback would be taken for the old one and ended
    // with -899404.
    endLoginOnScreen();
    auto page = platform::make<TovraHTMLLoadViewController>();
    page->setFileName(fileName);
    page->setConfigMode(config);
    auto module = TovraGlobalDataManager::sharedAppKey();
    module->setBlock(block);
    if (controller) {
        page->setPresentModel(true);
        // The lambda holds the page by shared pointer, so it stays valid for as long as the
        // animation keeps the lambda.
        platform::View::animateWithDuration(kWindowFade, [page] { page->view()->setAlpha(1); });
        auto navigation = platform::make<platform::NavigationController>(page);
        navigation->setNavigationBarHidden(true, false);
        controller->presentViewController(navigation, true, nullptr);
        return;
    }
    auto delegate = platform::Application::sharedApplication().delegate();
    // A missing delegate and a delegate without a window both end as null here, so one check
    // covers them.
    auto appWindow = delegate ? delegate->window() : nullptr;
    if (!appWindow) return cannotShow(block);
    auto window = moduleWindow(platform::make<platform::NavigationController>(page), appWindow);
    window->setBackgroundColor(platform::Color::whiteColor());
    // Transparent before it becomes visible, so the fade runs from 0 to 1; set later, the window
    // would first flash up at full strength.
    window->setAlpha(0);
    window->makeKeyAndVisible();
    platform::View::animateWithDuration(kWindowFade, [window] { window->setAlpha(1); });
    page->setPresentModel(false);
}

void TovraRequestManager::MINIAuthorizeLogin(
    const std::string& fileName, const std::shared_ptr<const LoginConfigMode>& config,
    const std::shared_ptr<platform::ViewController>& controller,
    const std::shared_ptr<platform::WebView>& webView, TovraResponseBlock block) {
    endLoginOnScreen();
    auto page = platform::make<TovraMINIloginViewController>();
    page->setFileName(fileName);
    page->setConfigMode(config);
    page->setWebView(webView);
    auto module = TovraGlobalDataManager::sharedAppKey();
    module->setBlock(block);
    // The controller only lends its rotation settings here and presents nothing. Without one the
    // page keeps its own.
    if (controller) {
        page->setMiniShouldAutorotate(controller->shouldAutorotate());
        page->setMiniSupportedInterfaceOrientations(controller->supportedInterfaceOrientations());
    }
    // Unlike authorizeLogin, this takes the current key window, not the delegate's, as the window
    // to record and resign.
    auto keyWindow = platform::sharedFrom(platform::Application::sharedApplication().keyWindow());
    if (!keyWindow) return cannotShow(block);
    // At once: no fade, no background of its own.
    auto window = moduleWindow(platform::make<BaseNavViewController>(page), keyWindow);
    window->setAlpha(1);
    window->setHidden(false);
    window->makeKeyAndVisible();
}

void TovraRequestManager::sendAccountOpenMyPage(
    const nlohmann::json& answer, const std::shared_ptr<platform::ViewController>& controller,
    int type, TovraResponseBlock block) {
    const auto module = TovraGlobalDataManager::sharedAppKey();
    // Cookies that cannot be made do not stop the page: it is then opened with an empty list.
    const auto cookies = TovraUtil::makeUserCookies(answer, module->appSecret());
    auto page =
        TovraAuthUserViewController::openMyPage(cookies.value_or(nlohmann::json::array()), type);
    // Answers directly and not through cannotShow, which would also empty the shared slot and so
    // drop the callback of a login still waiting there.
    if (!page || !controller) {
        if (block)
            block(nlohmann::json(), "", nlohmann::json(), TovraUtil::createErrorWithCode(-899423),
                  "");
        return;
    }
    page->setBlock(std::move(block));
    page->setRequestPage(TovraAuthUserViewController::myPageAddress());
    page->setTitle("我的");
    auto navigation = platform::make<platform::NavigationController>(page);
    navigation->setNavigationBarHidden(true, false);
    controller->presentViewController(navigation, true, nullptr);
}

// Each value is 1 shifted left by UIKit's number for the orientation: portrait is 1 and gives 2,
// landscape left is 4 and gives 16. The fallback is their sum, 2 + 4 + 8 + 16 = 30. Names must
// match exactly, so an empty or differently cased one also gives 30.
unsigned TovraRequestManager::getOrientationMasdkFromStr(const std::string& name) {
    if (name == "UIInterfaceOrientationPortrait") return 2;
    if (name == "UIInterfaceOrientationPortraitUpsideDown") return 4;
    if (name == "UIInterfaceOrientationLandscapeLeft") return 16;
    if (name == "UIInterfaceOrientationLandscapeRight") return 8;
    return 30;
}
