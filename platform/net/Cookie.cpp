/*
 * Turns a received Set-Cookie field into a cookie and decides which requests carry it. Parsing
 * starts from a cookie bound to the sending host and the request's folder, then lets the
 * attributes widen or narrow that; a refused Domain rejects the whole field, while an unreadable
 * date or age is passed over. Matching applies the same domain rule as parsing, so a cookie's
 * leading dot, written by the parser, is what later opens it to subdomains.
 */
#include "platform/net/Cookie.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "platform/net/CookieDate.h"

namespace platform::net {

namespace {

constexpr std::size_t kMaxCookieBytes = 4096;

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Tells addresses from names by their characters alone: a colon means IPv6, nothing but digits and
// dots means IPv4. Addresses have no subdomains, so they must not match by suffix.
bool isIPAddress(std::string_view host) {
    if (host.find(':') != std::string_view::npos) return true;
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.';
    });
}

bool domainMatches(std::string_view host, std::string_view domain) {
    if (host == domain) return true;
    if (isIPAddress(host) || host.size() <= domain.size()) return false;
    return host.ends_with(domain) && host[host.size() - domain.size() - 1] == '.';
}

// A prefix counts only at a folder boundary: /docs covers /docs/a but not /docsets. The index is
// in range because an equal path has already returned, so the request path is longer here.
bool pathMatches(std::string_view requestPath, std::string_view cookiePath) {
    if (requestPath == cookiePath) return true;
    if (!requestPath.starts_with(cookiePath)) return false;
    return cookiePath.ends_with('/') || requestPath[cookiePath.size()] == '/';
}

// The folder of the request without its last slash: /a/b gives /a, while /a and a path that does
// not start with a slash give /.
std::string defaultPath(std::string_view requestPath) {
    auto slash = requestPath.rfind('/');
    if (requestPath.empty() || requestPath.front() != '/' || slash == 0) return "/";
    return std::string(requestPath.substr(0, slash));
}

std::optional<long long> parseMaxAge(std::string_view text) {
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-')) {
        return std::nullopt;
    }
    long long value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A number too large for the type still says "very long" or "long past", so it is pinned to
    // the nearest limit instead of being ignored.
    if (ec == std::errc::result_out_of_range) {
        return text[0] == '-' ? std::numeric_limits<long long>::min()
                              : std::numeric_limits<long long>::max();
    }
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The Domain attribute's cookie domain, or nothing when the host may not set it.
std::optional<std::string> cookieDomain(std::string_view attribute, const std::string& host) {
    std::string domain = lower(attribute);
    if (!domain.empty() && domain.front() == '.') domain.erase(0, 1);
    if (domain.empty()) return host;  // an empty Domain attribute counts as none
    if (!domainMatches(host, domain)) return std::nullopt;
    // The host naming itself is settled before the single-label test below, so localhost may set a
    // cookie for localhost. An IP address stays host-only, without the dot.
    if (domain == host) return isIPAddress(host) ? host : "." + domain;
    // Without a public-suffix list, refuse at least single-label domains such as "com".
    if (domain.find('.') == std::string::npos) return std::nullopt;
    return "." + domain;
}

}  // namespace

bool Cookie::sameIdentity(const Cookie& other) const {
    return name == other.name && path == other.path && lower(domain) == lower(other.domain);
}

bool Cookie::matches(const URLParts& url) const {
    if (domain.empty()) return false;
    if (secure && !url.isSecure()) return false;
    std::string d = lower(domain);
    // The dot is only a marker and is cut off before comparing, so .example.com also matches
    // example.com itself.
    bool domainOk = isHostOnly() ? url.host == d : domainMatches(url.host, d.substr(1));
    return domainOk && pathMatches(url.path, path);
}

std::optional<Cookie> Cookie::parseSetCookie(std::string_view field, const URLParts& url,
                                             double now) {
    if (field.size() > kMaxCookieBytes) return std::nullopt;
    auto semicolon = field.find(';');
    std::string_view pair = trim(field.substr(0, semicolon));
    // The first equals sign splits the pair, so the value may contain more of them: a=b=c gives
    // the name a and the value b=c.
    auto equals = pair.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    Cookie cookie;
    cookie.name = std::string(trim(pair.substr(0, equals)));
    cookie.value = std::string(trim(pair.substr(equals + 1)));
    if (cookie.name.empty()) return std::nullopt;
    cookie.domain = url.host;
    cookie.path = defaultPath(url.path);

    std::optional<double> expires;
    std::optional<long long> maxAge;
    std::string_view rest = semicolon == std::string_view::npos ? "" : field.substr(semicolon + 1);
    while (!rest.empty()) {
        auto next = rest.find(';');
        std::string_view attribute = rest.substr(0, next);
        rest = next == std::string_view::npos ? "" : rest.substr(next + 1);
        auto eq = attribute.find('=');
        std::string key = lower(trim(attribute.substr(0, eq)));
        std::string_view value = eq == std::string_view::npos ? "" : trim(attribute.substr(eq + 1));
        if (key == "expires") {
            // A date that cannot be read leaves an earlier good one in force; among readable ones
            // the last wins. Max-Age below works the same way.
            if (auto date = parseCookieDate(value)) expires = date;
        } else if (key == "max-age") {
            if (auto seconds = parseMaxAge(value)) maxAge = seconds;
        } else if (key == "domain") {
            auto domain = cookieDomain(value, url.host);
            if (!domain) return std::nullopt;
            cookie.domain = *domain;
        } else if (key == "path") {
            cookie.path =
                !value.empty() && value.front() == '/' ? std::string(value) : defaultPath(url.path);
        } else if (key == "secure") {
            cookie.secure = true;
        } else if (key == "httponly") {
            cookie.httpOnly = true;
        }
    }
    // Decided after the loop so that the order of the two attributes does not matter. With now at
    // 1000, Max-Age 60 gives 1060 and Max-Age 0 gives 999, which isExpired reports as past.
    if (maxAge) {
        // Max-Age wins over Expires; zero or less means "delete now".
        cookie.expiresDate = *maxAge <= 0 ? now - 1 : now + static_cast<double>(*maxAge);
    } else if (expires) {
        cookie.expiresDate = expires;
    }
    return cookie;
}

}  // namespace platform::net
