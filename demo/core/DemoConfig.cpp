/*
 * Fills the demo configuration from the settings and the program tree, checks it and tells the
 * time for it. fromSettings does no checking of its own, so a caller has to ask problem() before
 * using the result, as the demo server does when it starts.
 */
#include "demo/core/DemoConfig.h"
#include "platform/foundation/ProgramTree.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Settings.h"

namespace demo {

DemoConfig DemoConfig::fromSettings(const platform::Settings& settings) {
    DemoConfig config;
    // Passing the member's own default as the fallback keeps that default written in one place,
    // the struct. The store folder, the lifetimes, the tolerance and the clock are not read here
    // and keep their defaults.
    config.appId = settings.string("gateway.appId", config.appId);
    config.appKey = settings.string("gateway.appKey");
    config.resourceDomain = settings.string("resource.domain");
    config.operatorAppId = settings.string("operator.appId");
    config.operatorAppSecret = settings.string("operator.appSecret");
    config.smsCode = settings.string("operator.demoSmsCode");
    config.ssoDomain = settings.string("sso.domain", config.ssoDomain);
    config.captcha = settings.string("sso.captcha");
    config.accountClientKey = settings.string("account.clientKey");
    config.signOnKey = settings.string("account.signOnKey");
    config.accountClientSecret = settings.string("account.clientSecret");
    config.accountAesIV = settings.string("account.aesIV");
    config.aesIV = settings.string("cipher.aesIV");
    config.dataDir = defaultDataDir();
    config.tlsCertFile = defaultTlsDir() + "/server.pem";
    config.tlsKeyFile = defaultTlsDir() + "/server.key";
    return config;
}

// Reports just the first problem found; sign-on and operator keys are not checked, since their
// absence only makes those services refuse.
std::optional<std::string> DemoConfig::problem() const {
    if (appKey.size() != 8) return "gateway.appKey must be exactly 8 characters";
    if (appId.empty()) return "gateway.appId is empty";
    if (resourceDomain.empty()) return "resource.domain is empty";
    // It keys the image tokens' Blowfish, which takes at most 56 key bytes.
    if (resourceDomain.size() > 56) return "resource.domain is longer than 56 characters";
    if (dataDir.empty()) return "no demo data folder";
    // Written as negated comparisons so that NaN, which fails every comparison, is refused too. A
    // tolerance of 0 passes, a lifetime of 0 does not.
    if (!(sessionLifetime > 0) || !(tokenTolerance >= 0) || !(ticketLifetime > 0) ||
        !(accessTokenLifetime > 0)) {
        return "bad session times";
    }
    return std::nullopt;
}

double DemoConfig::currentTime() const {
    if (now) return now();
    return platform::RealClock().now();
}

std::string defaultDataDir() {
    return platform::ProgramTree::path("/demo/data");
}
std::string defaultSettingsFile() {
    return platform::ProgramTree::path("/settings/demo.json");
}
std::string defaultTlsDir() {
    return platform::ProgramTree::path("/build/demo-ca");
}

}  // namespace demo
