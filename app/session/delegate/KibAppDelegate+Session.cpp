/*
 * Switches the window between the login, registration and main pages, and starts and ends a user's
 * session. A sign-on reported by the login page stores the user after a short delay and leads to
 * the main tab, or to the registration page for a user not yet registered. logout sends the calls
 * that need the session first, then clears user, session and cookies, and shows the login page
 * last. Each page replaces the window's root.
 */
#include "app/community/KibClassDataBase.h"
#include "app/course/sync/KibStudyRecordQueue.h"
#include "app/framework/model/KibHomePageLink.h"
#include "app/framework/model/KibHomePageOperation.h"
#include "app/framework/shell/JixTabBarController.h"
#include "app/framework/web/WyxKibWebViewController.h"
#include "app/gateway/KibHTTPEngine.h"
#include "app/gateway/OrvUserDefault.h"
#include "app/message/KibMessageDatabase.h"
#include "app/session/UserDefault.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/cookies/KibLoginCookies.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "app/session/login/KibLoginSettings.h"
#include "app/session/login/OrvLoginViewController.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Logger.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/services/PushClient.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

constexpr double kLoginStepDelay = 0.5;
constexpr double kMainTabFade = 0.5;
constexpr long long kMainShellLinkType = 13;

// The registration page's last link, "kib://…" with link type 13, means the user is registered.
bool isRegistrationDone(const std::string& address) {
    // rfind with position 0 tests the start of the text alone, so ordinary web addresses are
    // turned away before the costlier decoding and parsing. An address that fails to decode, or
    // carries no link, counts as not done.
    if (address.rfind("kib", 0) != 0) return false;
    auto decoded = Utility::decodeUrlToUTF8(address);
    if (!decoded) return false;
    auto operation = Utility::parseJumpUrl(*decoded);
    auto link = operation ? operation->link() : nullptr;
    return link && platform::Json::integer(link->type()) == kMainShellLinkType;
}

}  // namespace

void KibAppDelegate::presentLoginView() {
    presentLoginView(false);
}

void KibAppDelegate::presentLoginView(bool logout) {
    auto page = platform::make<OrvLoginViewController>();
    page->setIsLogout(logout);
    page->setLoginUrl_loadingUrl(KibLoginSettings::loginUrl(), KibLoginSettings::loadingUrl());
    // The page gets only a weak reference, so it does not keep the delegate alive.
    page->setDelegate(weak_from_this());
    if (window_) window_->setRootViewController(page);
}

void KibAppDelegate::presentMainTab() {
    presentMainTabAnimated(false);
}

void KibAppDelegate::presentMainTabAnimated(bool animated) {
    // Without a window this returns before the flush, so the records stay queued for a later call.
    if (!window_) return;
    // The signed-in user's study records that never reached the server go again.
    KibStudyRecordQueue::shared()->flush();
    auto shell = platform::make<JixTabBarController>();
    if (animated) {
        window_->setRootViewController(shell, kMainTabFade);
    } else {
        window_->setRootViewController(shell);
    }
}

void KibAppDelegate::presentPartyRegisterView() {
    auto page = platform::make<WyxKibWebViewController>();
    page->setUrlString(KibLoginSettings::registrationUrl());
    // The handler sees the addresses the page is about to load and only records the registration;
    // it does not change the root page itself.
    page->setDecideToLoad([](const std::string& address) {
        if (isRegistrationDone(address)) UserDefault::sharedUser()->registerToParty();
    });
    if (window_) window_->setRootViewController(page);
}

void KibAppDelegate::loginViewController(OrvLoginViewController& page, const std::string& userId,
                                         const std::string& userName,
                                         const std::optional<std::string>& password) {
    // The session key is refreshed at once, while storing the user and changing the page wait for
    // the delayed step. That step holds copies of the strings, since the references would no
    // longer be valid half a second later, and it does nothing if the delegate is gone by then.
    platform::AnalyticsClient::shared().event("iOS_Login");
    KibHTTPEngine::sharedEngine()->updateSessionKey();
    std::weak_ptr<KibAppDelegate> weak = weak_from_this();
    platform::RunLoop::main().postAfter(kLoginStepDelay, [weak, userId, userName, password] {
        auto self = weak.lock();
        if (!self) return;
        bindPushChannel();
        auto user = UserDefault::sharedUser();
        // A poll still running for someone else ends here, unheard.
        if (user->userId() != userId) self->cancelHistoryPolls();
        // The check above compares against the previous user, so it must stay ahead of this line;
        // afterwards both ids would be equal and another user's poll would go on.
        user->setUserId(userId);
        user->setUserName(userName);
        user->setPassword(password);
        user->setLoginDate(platform::RunLoop::main().now());
        // The user's stores are set up while the next page loads.
        KibMessageDatabase::sharedDatabase()->setUpInBackground();
        // Both stores are set up after setUserId, so that the new user is already the current one
        // when the work starts.
        KibClassDataBase::sharedDatabase()->setUpInBackground();
        self->registDevice();
        if (user->isRegisterToParty()) {
            self->presentMainTab();
        } else {
            self->presentPartyRegisterView();
        }
    });
}

void KibAppDelegate::registDevice() {
    auto channelId = UserDefault::sharedUser()->channelId();
    // The device is registered under its push channel, so without a stored channel id there is
    // nothing to send.
    if (!channelId || channelId->empty()) return;
    KibHTTPEngine::sharedEngine()->registDeviceWithCompletionBlock(
        [](const std::string&) { KIB_LOG_INFO("registSuc"); }, [](const OrvRequestError&) {});
}

void KibAppDelegate::deregistDevice() {
    KibHTTPEngine::sharedEngine()->DeregistDeviceWithCompletionBlock(
        [](const std::string&) { KIB_LOG_INFO("deregistSuc"); }, [](const OrvRequestError&) {});
}

// The order matters: whatever needs the user or the session comes before clearUser and
// clearSession, and the login page comes after everything is cleared. A caller that signs another
// user on stores the new partner only after this returns.
void KibAppDelegate::logout() {
    platform::Application::sharedApplication().setApplicationIconBadgeNumber(0);
    deregistDevice();
    platform::PushClient::shared().unbindChannelWithCompleteHandler(nullptr);
    cancelHistoryPolls();
    // Open study sessions end while their records can still name the user.
    platform::NotificationCenter::defaultCenter().post(UserDefault::kWillSignOutNotification);
    // Their calls must be signed before the session goes; the ones that fail wait for the next
    // sign-in.
    KibStudyRecordQueue::shared()->sendBeforeSignOut();
    UserDefault::sharedUser()->clearUser();
    // The signed-out user's gateway session must sign no later call; the deregistration above
    // was signed as it was sent.
    OrvUserDefault::sharedUserDefault()->clearSession();
    CookieManager::deleteCookie();
    // These copies live in the keychain, which deleteCookie does not touch, so they need their own
    // removal; otherwise the next user's pages could be sent the previous user's cookies.
    KibLoginCookies::remove();
    presentLoginView(true);
}
