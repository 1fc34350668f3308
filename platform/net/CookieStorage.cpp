/*
 * Holds the cookies in one list under a mutex, with an expiry sweep on the reading calls. A
 * response's fields are parsed into cookies and then stored or, when already expired, used to
 * delete their namesakes. A request goes the other way: its address selects and sorts the matching
 * cookies, which are joined into one header value. Methods ending in Locked expect the caller to
 * hold the mutex.
 */
#include "platform/net/CookieStorage.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/SharedInstances.h"

namespace platform::net {

namespace {

// A bound on what servers can make the process keep.
constexpr std::size_t kMaxCookies = 3000;

std::mutex sharedMutex;
std::shared_ptr<CookieStorage> sharedStorage;

}  // namespace

std::shared_ptr<CookieStorage> CookieStorage::shared() {
    std::lock_guard lock(sharedMutex);
    if (!sharedStorage) {
        sharedStorage = std::make_shared<CookieStorage>();
        // The reset drops only this reference, so callers still holding the old store keep it. The
        // next call to shared() makes a new one and registers again.
        SharedInstances::registerReset("CookieStorage", [] {
            std::lock_guard resetLock(sharedMutex);
            sharedStorage.reset();
        });
    }
    return sharedStorage;
}

CookieStorage::CookieStorage(std::function<double()> now) : now_(std::move(now)) {}

double CookieStorage::now() const {
    return now_ ? now_() : RunLoop::main().now();
}

CookieAcceptPolicy CookieStorage::cookieAcceptPolicy() const {
    std::lock_guard lock(mutex_);
    return policy_;
}

void CookieStorage::setCookieAcceptPolicy(CookieAcceptPolicy policy) {
    std::lock_guard lock(mutex_);
    policy_ = policy;
}

// Const because the reading calls use it; the list is mutable for this purpose.
void CookieStorage::dropExpiredLocked(double now) const {
    std::erase_if(cookies_, [now](const Cookie& c) { return c.isExpired(now); });
}

std::vector<Cookie> CookieStorage::cookies() const {
    // The clock is read before the lock is taken, so a caller's own time function never runs with
    // the mutex held.
    double t = now();
    std::lock_guard lock(mutex_);
    dropExpiredLocked(t);
    return cookies_;
}

std::vector<Cookie> CookieStorage::cookiesForURL(std::string_view url) const {
    auto parts = URLParts::parse(url);
    if (!parts) return {};
    std::vector<Cookie> out;
    double t = now();
    {
        std::lock_guard lock(mutex_);
        dropExpiredLocked(t);
        for (const auto& c : cookies_) {
            if (c.matches(*parts)) out.push_back(c);
        }
    }
    // Longer paths go first, /docs/api before /docs before /. The sort must be stable, or cookies
    // with equally long paths would lose their storage order.
    std::stable_sort(out.begin(), out.end(), [](const Cookie& a, const Cookie& b) {
        return a.path.size() > b.path.size();
    });
    return out;
}

void CookieStorage::storeLocked(const Cookie& cookie, double now) {
    auto it = std::find_if(cookies_.begin(), cookies_.end(),
                           [&](const Cookie& c) { return c.sameIdentity(cookie); });
    // An expired cookie is never stored; it only removes the one it would have replaced. This is
    // how a server deletes a cookie.
    if (cookie.isExpired(now)) {
        if (it != cookies_.end()) cookies_.erase(it);
        return;
    }
    if (it != cookies_.end()) {
        *it = cookie;
        return;
    }
    // Only a new cookie can push one out, since a replacement has returned above. The front of the
    // list is the cookie first stored longest ago, even if its value was replaced recently.
    if (cookies_.size() >= kMaxCookies) cookies_.erase(cookies_.begin());
    cookies_.push_back(cookie);
}

void CookieStorage::setCookie(const Cookie& cookie) {
    setCookies({cookie});
}

void CookieStorage::setCookies(const std::vector<Cookie>& cookies) {
    double t = now();
    // One lock and one time for the whole list, so other threads do not see it half stored. Later
    // entries win over earlier ones of the same identity.
    std::lock_guard lock(mutex_);
    for (const auto& c : cookies) storeLocked(c, t);
}

void CookieStorage::deleteCookie(const Cookie& cookie) {
    std::lock_guard lock(mutex_);
    std::erase_if(cookies_, [&](const Cookie& c) { return c.sameIdentity(cookie); });
}

void CookieStorage::deleteAllCookies() {
    std::lock_guard lock(mutex_);
    cookies_.clear();
}

std::vector<Cookie> CookieStorage::cookiesFromSetCookieFields(
    const std::vector<std::string>& fields, std::string_view url) const {
    auto parts = URLParts::parse(url);
    if (!parts) return {};
    double t = now();
    std::vector<Cookie> out;
    for (const auto& field : fields) {
        // Malformed fields are skipped without affecting the rest. Expired cookies stay in the
        // result, because storing them is what carries out the deletion.
        if (auto c = Cookie::parseSetCookie(field, *parts, t)) out.push_back(std::move(*c));
    }
    return out;
}

void CookieStorage::storeResponseCookies(const std::vector<std::string>& setCookieFields,
                                         std::string_view url) {
    // The policy is checked here alone, so cookies stored through setCookie get past Never.
    if (setCookieFields.empty() || cookieAcceptPolicy() == CookieAcceptPolicy::Never) return;
    setCookies(cookiesFromSetCookieFields(setCookieFields, url));
}

std::optional<std::string> CookieStorage::cookieHeaderForURL(std::string_view url) const {
    auto matching = cookiesForURL(url);
    if (matching.empty()) return std::nullopt;
    return cookieHeader(matching);
}

std::string CookieStorage::cookieHeader(const std::vector<Cookie>& cookies) {
    std::string out;
    for (const auto& c : cookies) {
        if (!out.empty()) out += "; ";
        out += c.name + "=" + c.value;
    }
    return out;
}

}  // namespace platform::net
