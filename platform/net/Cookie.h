#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/net/URLParts.h"

namespace platform::net {

// One HTTP cookie. `domain` keeps the usual convention: a leading "." marks a cookie for the
// domain and its subdomains (set with a Domain attribute); without it the cookie belongs to that
// one host. A cookie with an empty domain is kept and listed but sent to no host.
struct Cookie {
    std::string name;
    std::string value;
    std::string domain;
    std::string path = "/";
    std::optional<double> expiresDate;  // seconds since 1970; none for a session cookie
    bool secure = false;
    bool httpOnly = false;

    bool isHostOnly() const { return domain.empty() || domain.front() != '.'; }
    bool isExpired(double now) const { return expiresDate && *expiresDate <= now; }
    // Same name, domain and path: the one replaces the other in a store.
    bool sameIdentity(const Cookie& other) const;
    // Whether a request to this address carries the cookie (domain, path and secure rules).
    bool matches(const URLParts& url) const;

    // One "Set-Cookie" field value received from `url`, with `now` as the receiving time for
    // Max-Age. Nothing for a malformed field, an empty name, or a Domain attribute that does not
    // cover the sending host (a server cannot set cookies for other sites). An expiry in the past
    // is kept, so that the store deletes the cookie it replaces.
    static std::optional<Cookie> parseSetCookie(std::string_view field, const URLParts& url,
                                                double now);
};

}  // namespace platform::net
