/*
 * Supplies the sign-on addresses, keys and tokens from the app's settings, adding fixed paths to
 * some of the addresses.
 */
#include "app/session/login/KibLoginSettings.h"

#include "platform/foundation/Settings.h"

namespace {

std::string setting(const char* key) {
    // Read at each call and not cached here, so the callers get whatever the settings hold at that
    // moment.
    return platform::Settings::shared().string(key);
}

}  // namespace

std::string KibLoginSettings::loginUrl() {
    // The path brings its own slash, so the setting must end without one: "host" gives
    // "host/cas/login", while "host/" would give a double slash.
    return setting("sso.address") + "/cas/login";
}

std::string KibLoginSettings::loadingUrl() {
    return setting("gateway.address") + "/external-session/60001";
}

std::string KibLoginSettings::portalHomeUrl() {
    return setting("portal.address") + "/";
}

std::string KibLoginSettings::accountOpenPlatformUrl() {
    return setting("account.openPlatformAddress");
}

std::string KibLoginSettings::cellularSignOnUrl() {
    return setting("sso.address") + "/cas/vantrell/free/sync/login";
}

std::string KibLoginSettings::accountOAuthUrl() {
    return setting("account.oauthAddress");
}

std::string KibLoginSettings::registrationUrl() {
    return setting("personalCentre.address") + "/id/extensions/";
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
