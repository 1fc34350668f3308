#include <optional>
#include <string>
#include <string_view>

#include "app/framework/base/KibQRText.h"
#include "app/session/UserDefault.h"
#include "app/session/cipher/Base64codeFunc.h"
#include "app/session/cookies/CookieManager.h"
#include "app/session/delegate/KibAppDelegate.h"
#include "app/session/links/KibAppUrlManager.h"
#include "platform/foundation/Settings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertView.h"

namespace {

constexpr std::string_view kPassportPrefix = "kelvokib://passport/";
constexpr std::int64_t kPartnerHunan = 1;
constexpr std::int64_t kPartnerOa = 2;
constexpr int kShareSent = 0;
constexpr int kShareFailed = -3;

bool beginsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.substr(0, prefix.size()) == prefix;
}

// The partner's user steers the next logins; without one, only the partner's kind is kept.
void storePartnerUser(const std::optional<std::string>& uid, std::int64_t type) {
    if (uid && !uid->empty()) return CookieManager::saveThirdUid(*uid, type);
    CookieManager::saveThirdUid("", type);
    auto& defaults = platform::UserDefaults::standard();
    defaults.removeObjectForKey(CookieManager::kThirdUidKey);
    defaults.synchronize();
}

// The uid of a partner hand-off's payload "<key>=<Base64 of uid<<<…>": nothing when the payload
// does not decode to a text.
std::optional<std::string> partnerUid(const std::string& encoded) {
    auto text = Base64codeFunc::textFromBase64String(encoded);
    if (!text) return std::nullopt;
    return KibQRText::components(*text, "<<<").front();
}

}  // namespace

bool KibAppDelegate::application_openURL(platform::Application& app, const std::string& url,
                                         const std::string& sourceApplication) {
    // Until the gate answers, the placeholder must stay the root: a hand-off would otherwise
    // bring up the login page under maintenance.
    if (!maintenanceAnswered_) {
        pendingUrls_.emplace_back(url, sourceApplication);
        return true;
    }
    auto router = KibAppUrlManager::sharedInstence();
    std::weak_ptr<KibAppDelegate> weak = weak_from_this();
    auto signOnAs = [router, weak](std::optional<std::string> uid, std::int64_t type) {
        // Signing another user on ends the current session: the person agrees first, and the
        // session then ends as a logout ends it, so nothing of it stays for the next user. The
        // logout forgets any partner user, so the new one is stored after it.
        router->confirmUserSwitch([weak, uid = std::move(uid), type] {
            auto self = weak.lock();
            if (!self) return;
            if (UserDefault::sharedUser()->hasLogined()) self->logout();
            storePartnerUser(uid, type);
            self->presentLoginView();
        });
    };

    const std::string bundleIdentifier =
        platform::Settings::shared().string("app.bundleIdentifier");
    if (beginsWith(url, bundleIdentifier)) {
        const auto pieces = KibQRText::components(url.substr(bundleIdentifier.size()), ",");
        if (pieces.size() != 3) return false;
        const auto pair = KibQRText::components(pieces[2], "=");
        if (pair.size() == 2) signOnAs(partnerUid(pair[1]), kPartnerHunan);
        return true;
    }
    if (beginsWith(url, kPassportPrefix)) {
        const auto pieces = KibQRText::components(url.substr(kPassportPrefix.size()), "userName");
        if (pieces.size() < 2) return false;
        signOnAs(pieces.front(), kPartnerOa);
        return true;
    }
    router->cookApplicationUrl(url);
    const bool corvin = platform::MessengerClient::corvin().handleOpenURL(url, this);
    const bool wechat = platform::MessengerClient::wechat().handleOpenURL(url, this);
    return corvin || wechat;
}

void KibAppDelegate::onResponse(platform::MessengerClient& client,
                                const platform::MessengerResponse& response) {
    const char* title = response.code == kShareSent     ? "分享成功"
                        : response.code == kShareFailed ? "分享失败"
                                                        : nullptr;
    if (!title) return;
    auto alert = std::make_shared<platform::AlertView>(title, "", nullptr, "确定");
    alert->show();
}
