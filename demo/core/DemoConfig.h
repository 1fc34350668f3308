#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Settings;
}

namespace demo {

// What the demo servers need to know: the keys they share with the app (from the demo settings),
// where their data lives and whose clock they read.
struct DemoConfig {
    std::string appId = "60001";
    // The gateway app key: exactly 8 characters; it keys the session token and the sign.
    std::string appKey;
    // The resource domain word the app sends with uploads and images.
    std::string resourceDomain;
    // The operator open API's application credentials ("operator.appId", "operator.appSecret"):
    // the app sends the id and the secret for an access token and signs its code requests with
    // the secret. Empty: the operator site refuses every request.
    std::string operatorAppId;
    std::string operatorAppSecret;
    // The SMS code the operator site sends for every number ("operator.demoSmsCode"), so that a
    // walk can type it; empty sends a random code each time.
    std::string smsCode;
    // The sign-on service's domain value ("sso.domain") and the captcha token its login form
    // carries ("sso.captcha"). Without a captcha every form login is refused.
    std::string ssoDomain = "velmar";
    std::string captcha;
    // The account service's client id ("account.clientKey"), and the AES-128 key and vector of
    // the mobile-network sign-on's sign ("account.signOnKey", "cipher.aesIV"). Without them the
    // token refresh and the mobile-network sign-on refuse every request.
    std::string accountClientKey;
    // The account module's client secret ("account.clientSecret") and vector ("account.aesIV"):
    // the open-API host checks the module's signs and opens its parameters with them.
    std::string accountClientSecret;
    std::string accountAesIV;
    std::string signOnKey;
    std::string aesIV;
    // The demo's own read-only data (service answers, update offers, users, files).
    std::string dataDir;
    // Where uploads are kept; empty keeps them in memory.
    std::string storeDir;
    // Certificate and key the HTTPS origins serve.
    std::string tlsCertFile;
    std::string tlsKeyFile;
    // How long an issued session key is accepted, in seconds.
    double sessionLifetime = 28800;
    // How long a sign-on ticket and an account access token are accepted, in seconds.
    double ticketLifetime = 300;
    double accessTokenLifetime = 7200;
    // How far a session token's time may be from the demo's clock, in seconds.
    double tokenTolerance = 300;
    // Seconds since 1970; tests hand in their virtual clock. Empty: the wall clock.
    std::function<double()> now;

    // The keys from the settings ("gateway.appId", "gateway.appKey", "resource.domain", the
    // operator's "operator.appId" and "operator.appSecret", the sign-on and account keys named
    // above), the rest from the defaults below.
    static DemoConfig fromSettings(const platform::Settings& settings);
    // Nothing when usable, else what is wrong.
    std::optional<std::string> problem() const;
    double currentTime() const;
};

// The data, settings file and demo CA this build was configured with.
std::string defaultDataDir();
std::string defaultSettingsFile();
std::string defaultTlsDir();

}  // namespace demo
