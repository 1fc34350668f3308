#pragma once

#include <string>

// The sign-on addresses and keys of the build, read from the settings on each call (tests and
// the demo set them after start). A missing setting gives the empty text.
class KibLoginSettings {
  public:
    // The app's name as the account module shows it.
    static constexpr const char* kAppName = "岚桥学苑";

    // The single sign-on login page: "sso.address" + "/cas/login".
    static std::string loginUrl();
    // The gateway session address whose arrival completes a sign-on:
    // "gateway.address" + "/external-session/60001".
    static std::string loadingUrl();
    // The organisation portal's home ("portal.address" + "/"), plain HTTP.
    static std::string portalHomeUrl();
    // The operator account service's open platform ("account.openPlatformAddress"), plain HTTP.
    static std::string accountOpenPlatformUrl();
    // The mobile-network sign-on: "sso.address" + "/cas/vantrell/free/sync/login".
    static std::string cellularSignOnUrl();
    // The account service's OAuth base, ending in "/api/oauth2" ("account.oauthAddress").
    static std::string accountOAuthUrl();
    // The registration page: "personalCentre.address" + "/id/extensions/".
    static std::string registrationUrl();

    // The captcha token the re-posted sign-on form carries ("sso.captcha").
    static std::string captchaToken();
    // The AES-128 key of the signed mobile-network sign-on ("account.signOnKey").
    static std::string signOnKey();
    // The app's client key and secret at the account module ("account.clientKey",
    // "account.clientSecret").
    static std::string clientKey();
    static std::string clientSecret();
};
