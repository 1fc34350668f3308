/*
 * Runs the full-screen and mini logins: picks a page from the network state, the stored retrieval
 * and the token details, finds its file in the downloaded or built-in package, and hands it to the
 * request manager. Both logins share one end callback, which takes the window down, calls
 * exchangeTSMethodIMP(true) to match the false at the start, and then applies the outcome rules.
 * The two windows and the stored retrieval are held by the shared TovraGlobalDataManager.
 */
#include <fstream>
#include <sstream>

#include "account/LoginConfigMode.h"
#include "account/chain/TovraModuleLogin.h"
#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraReachabilityUtil.h"
#include "account/core/TovraUtil.h"
#include "account/package/TovraFileManager.h"
#include "account/package/TovraMD5Check.h"
#include "account/request/TovraRequestManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WorkQueue.h"
#include "platform/ui/Color.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebView.h"

namespace {

// The page's window goes and the one before it is key again.
void takeWindowDown() {
    auto module = TovraGlobalDataManager::sharedAppKey();
    auto window = module->tmpWindow();
    // With no window stored there is nothing to take down, so a repeated call does nothing.
    if (!window) return;
    window->resignKeyWindow();
    window->setWindowLevel(0);
    window->setRootViewController(nullptr);
    window->setHidden(true);
    if (auto original = module->orignalKeyWindow()) original->makeKeyAndVisible();
    module->setTmpWindow(nullptr);
    module->setOrignalKeyWindow(nullptr);
}

// Defers the check to the global queue so that the page choice returns without waiting for it.
// Only a success posts the notification; a failure stays silent.
void checkCanGetMobileSoon() {
    platform::RunLoop::main().postAfter(0.01, [] {
        platform::WorkQueue::global().async([] {
            TovraModuleLogin::canGetMobile(
                [](const nlohmann::json&) {
                    platform::NotificationCenter::defaultCenter().post(
                        TovraModuleLogin::kCanGetMobileCompleted);
                },
                [](const TovraError&) {});
        });
    });
}

}  // namespace

std::string TovraModuleLogin::getHtmlFileName(const std::string& loginMode,
                                              const std::string& tokenAccount,
                                              const std::string& tokenOpenId,
                                              const std::string& loginWay) {
    // Without a token account or open id the network decides; with either one set, only loginMode
    // does.
    if (tokenAccount.empty() && tokenOpenId.empty()) {
        const bool stored =
            TovraGlobalDataManager::sharedAppKey()->preGetMobileResponseModel() != nullptr;
        // Cellular data settles the choice here: the automatic page is used even with no retrieval
        // stored, and the check is then scheduled, which stores one if it succeeds.
        if (TovraUtil::isWWANOpen()) {
            if (!stored) checkCanGetMobileSoon();
            return "auto_login.html";
        }
        // rfind with position 0 looks at the first character only, so loginWay "2" or "21" gives
        // sms_login.html, while "12" or an empty text gives login.html. Offline, or with a
        // retrieval stored, the automatic page is used instead.
        if (TovraReachabilityUtil::sharedInstance()->isReachable() && !stored)
            return loginWay.rfind('2', 0) == 0 ? "sms_login.html" : "login.html";
        return "auto_login.html";
    }
    if (loginMode == "dm") return "sms_login.html";
    if (loginMode == "zm" || loginMode == "dv") return "login.html";
    return "auto_login.html";
}

std::string TovraModuleLogin::getHtmlFilePath(const std::string& loginMode,
                                              const std::string& tokenAccount,
                                              const std::string& tokenOpenId,
                                              const std::string& loginWay) {
    return packagePath(getHtmlFileName(loginMode, tokenAccount, tokenOpenId, loginWay));
}

std::string TovraModuleLogin::packagePath(const std::string& name) {
    const auto version = TovraFileManager::getCurrentVersionStr();
    // No version or no directory falls through to the built-in page without removing anything;
    // only a package that is present and does not pass the check is removed.
    if (version && !version->empty() && TovraFileManager::isCurrentVersionHtmlDirectoryExist()) {
        const auto directory = TovraFileManager::getCurrentVersionHtmlPath();
        if (directory && TovraMD5Check::newHtmlFileMd5Check(*directory))
            return *directory + "/" + name;
        TovraFileManager::removeCurrentVersion();
        TovraFileManager::deleteCurrentVersionCode();
    }
    // Empty when the built-in package has no such page either.
    return TovraFileManager::getBaseBundleResourcePath(name).value_or("");
}

void TovraModuleLogin::login(const std::shared_ptr<const LoginConfigMode>& config,
                             const std::shared_ptr<platform::ViewController>& controller,
                             Success success, Failure failure) {
    // A null config is read as a default LoginConfigMode for the choices made here, while the
    // pointer itself goes on to the request manager as it came.
    const LoginConfigMode mode = config ? *config : LoginConfigMode();
    if (mode.autoLoginOnly() && !TovraUtil::isWWANOpen())
        return failure(TovraUtil::createErrorWithCode(-899424));
    const auto path =
        getHtmlFilePath(mode.loginMode(), mode.tokenAccount(), mode.tokenOpenId(), mode.loginWay());
    // Comes after the early return, since the matching call with true is made only in pageEnded,
    // which a login refused above never reaches.
    TovraUtil::exchangeTSMethodIMP(false);
    TovraRequestManager::authorizeLogin(path, config, controller, pageEnded(success, failure));
    processExceptionUpload();
}

TovraResponseBlock TovraModuleLogin::pageEnded(Success success, Failure failure) {
    return [success, failure](const Json& result, const std::string&, const Json&,
                              const std::optional<TovraError>& error, const std::string&) {
        // The window goes first; requestResponseProcess posts the outcome to the main loop
        // afterwards, so the caller's callback runs once this teardown is done.
        takeWindowDown();
        TovraUtil::exchangeTSMethodIMP(true);
        requestResponseProcess(result, error, success, failure);
    };
}

std::string TovraModuleLogin::getMiNI_HtmlFileName(const std::string& loginMode,
                                                   const std::string& tokenAccount,
                                                   const std::string& tokenOpenId,
                                                   const std::string& loginWay) {
    return "mini_" + getHtmlFileName(loginMode, tokenAccount, tokenOpenId, loginWay);
}

std::string TovraModuleLogin::getMINI_HtmlFilePath(const std::string& loginMode,
                                                   const std::string& tokenAccount,
                                                   const std::string& tokenOpenId,
                                                   const std::string& loginWay) {
    // The choice runs for its scheduled check; the mini page moves on by itself.
    (void)getMiNI_HtmlFileName(loginMode, tokenAccount, tokenOpenId, loginWay);
    return packagePath("mini_auto_login.html");
}

void TovraModuleLogin::MINIAuthorizeLogin(
    const std::shared_ptr<const LoginConfigMode>& config,
    const std::shared_ptr<platform::ViewController>& controller, Success success, Failure failure) {
    const LoginConfigMode mode = config ? *config : LoginConfigMode();
    if (mode.autoLoginOnly() && !TovraUtil::isWWANOpen())
        return failure(TovraUtil::createErrorWithCode(-899424));
    const auto path = getMINI_HtmlFilePath(mode.loginMode(), mode.tokenAccount(),
                                           mode.tokenOpenId(), mode.loginWay());
    auto webView = platform::make<platform::WebView>(platform::Rect());
    webView->scrollView()->setBounces(false);
    webView->setOpaque(false);
    webView->setScalesPageToFit(true);
    webView->setBackgroundColor(platform::Color::clearColor());
    // The page is loaded from its text, with its file address as the base so that relative links
    // resolve beside it.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    webView->loadHTMLString(text.str(), platform::WebAddress::fileURL(path));
    TovraUtil::exchangeTSMethodIMP(false);
    TovraRequestManager::MINIAuthorizeLogin(path, config, controller, webView,
                                            pageEnded(success, failure));
}
