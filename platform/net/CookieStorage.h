#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/Cookie.h"

namespace platform::net {

enum class CookieAcceptPolicy { Always, Never };

// The one cookie store of the process, shared by the HTTP client and the web views. Cookies
// stay in the order they were first stored; replacing a cookie keeps its place. Expiry is judged
// on the main run loop's clock, so tests move time instead of waiting. Safe from any thread.
class CookieStorage {
  public:
    // The shared store, made on first use and dropped by SharedInstances::resetAll().
    static std::shared_ptr<CookieStorage> shared();

    // `now` gives the current time in seconds since 1970; by default the main run loop's clock.
    explicit CookieStorage(std::function<double()> now = {});

    CookieAcceptPolicy cookieAcceptPolicy() const;
    void setCookieAcceptPolicy(CookieAcceptPolicy policy);

    // Every cookie that has not expired, in storage order.
    std::vector<Cookie> cookies() const;
    // The cookies a request to `url` carries, most specific path first (then storage order).
    std::vector<Cookie> cookiesForURL(std::string_view url) const;
    // Stores (or replaces) a cookie; a cookie whose expiry has passed deletes its namesake.
    // Ignores the accept policy: this is the app storing a cookie on purpose.
    void setCookie(const Cookie& cookie);
    void setCookies(const std::vector<Cookie>& cookies);
    void deleteCookie(const Cookie& cookie);
    void deleteAllCookies();

    // The cookies that "Set-Cookie" field values received from `url` describe.
    std::vector<Cookie> cookiesFromSetCookieFields(const std::vector<std::string>& fields,
                                                   std::string_view url) const;
    // Stores what a response from `url` set, unless the accept policy refuses cookies.
    void storeResponseCookies(const std::vector<std::string>& setCookieFields,
                              std::string_view url);
    // The "Cookie" field value for a request to `url`; nothing when no cookie applies.
    std::optional<std::string> cookieHeaderForURL(std::string_view url) const;
    // The "Cookie" field value for a list of cookies ("a=1; b=2"); empty for none.
    static std::string cookieHeader(const std::vector<Cookie>& cookies);

  private:
    double now() const;
    void storeLocked(const Cookie& cookie, double now);
    void dropExpiredLocked(double now) const;

    std::function<double()> now_;
    mutable std::mutex mutex_;
    mutable std::vector<Cookie> cookies_;
    CookieAcceptPolicy policy_ = CookieAcceptPolicy::Always;
};

}  // namespace platform::net
