#include "app/session/login/KibLoginSettings.h"

#include "platform/foundation/Settings.h"

namespace {

std::string setting(const char* key) {
    return platform::Settings::shared().string(key);
}

// A missing base gives no address at all, so that a rule matching on it never matches "/".
std::string joined(const char* key, const char* path) {
    const std::string base = setting(key);
    return base.empty() ? base : base + path;
}

}  // namespace

std::string KibLoginSettings::loginUrl() {
    return joined("sso.address", "/cas/login");
}

std::string KibLoginSettings::loadingUrl() {
    return joined("gateway.address", "/external-session/60001");
}

std::string KibLoginSettings::portalHomeUrl() {
    return joined("portal.address", "/");
}

std::string KibLoginSettings::accountOpenPlatformUrl() {
    return setting("account.openPlatformAddress");
}

std::string KibLoginSettings::cellularSignOnUrl() {
    return joined("sso.address", "/cas/vantrell/free/sync/login");
}

std::string KibLoginSettings::accountOAuthUrl() {
    return setting("account.oauthAddress");
}

std::string KibLoginSettings::registrationUrl() {
    return joined("personalCentre.address", "/id/extensions/");
}

std::string KibLoginSettings::captchaToken() {
    return setting("sso.captcha");
}

std::string KibLoginSettings::signOnKey() {
    return setting("account.signOnKey");
}

std::string KibLoginSettings::clientKey() {
    return setting("account.clientKey");
}

std::string KibLoginSettings::clientSecret() {
    return setting("account.clientSecret");
}
