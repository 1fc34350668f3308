#pragma once

#include <string_view>
#include <vector>

#include "platform/net/Cookie.h"

// The cookies a completed sign-on left behind, the gateway's session key among them, kept for
// the app's own web pages. They are secrets, so they live in the keychain (the item
// "LoginCookies"), each with the domain, path, expiry and Secure and HttpOnly flags it was set
// with. Main thread only.
//
// A kept cookie goes back into a request only where its own rules send it (domain, path,
// Secure). The cookies the sign-on's arrival host set for itself (the user id, the user name,
// the session key) also go to the organisation's other web hosts, the pages that show the
// signed-in user; they keep their path and flags there, so a Secure one never goes over http,
// and the session key goes there over https only, however the arrival host set it.
class KibLoginCookies {
  public:
    struct Kept {
        platform::net::Cookie cookie;
        // Set by the sign-on's arrival host for itself: shared with the organisation's hosts.
        bool fromArrival = false;
    };

    // The keychain item (service name; the account is left empty).
    static constexpr const char* kItem = "LoginCookies";
    // The arrival's cookie that carries the gateway's session key.
    static constexpr const char* kSessionKeyCookie = "session_key";

    // Replaces the kept list with the cookies, marking those that `arrivalUrl`'s host set for
    // itself; false when the keychain could not keep it.
    static bool store(const std::vector<platform::net::Cookie>& cookies,
                      std::string_view arrivalUrl);
    // The kept list, empty when none is kept or the item is not a list of cookies.
    static std::vector<Kept> load();
    static bool isEmpty() { return load().empty(); }
    static void remove();

    // What a request to `url`, a host of the organisation's, may carry of the kept cookies not
    // expired at `now`: each as its own rules send it, and each arrival cookie scoped to the
    // url's host with its own path, expiry and flags.
    static std::vector<platform::net::Cookie> forOrganisationUrl(std::string_view url, double now);
};
