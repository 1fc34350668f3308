/*
 * Decides whether an address belongs to a configured organisation host and, if it does, puts the
 * remembered login cookies into the shared storage. A request is then built with whatever Cookie
 * header that storage yields for the address. The host list is read from the settings on each
 * check, so nothing is cached here.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/session/cookies/KibLoginCookies.h"
#include "app/session/utility/Utility.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Settings.h"
#include "platform/net/CookieStorage.h"
#include "platform/net/URLParts.h"

namespace {

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The setting is a JSON list of host names; anything else configures no host.
std::vector<std::string> organisationHosts() {
    // With exceptions turned off, malformed text gives a discarded value, which fails the array
    // test below.
    auto parsed = nlohmann::json::parse(platform::Settings::shared().string("web.cookieHosts"),
                                        nullptr, false);
    std::vector<std::string> hosts;
    if (!parsed.is_array()) return hosts;
    for (const auto& host : parsed) {
        if (host.is_string() && !host.get_ref<const std::string&>().empty()) {
            hosts.push_back(lowerCase(host.get<std::string>()));
        }
    }
    return hosts;
}

// The byte before the suffix must be a dot: for "kib.test", "a.kib.test" matches but "mykib.test"
// does not.
bool coversHost(std::string_view configured, std::string_view host) {
    if (host == configured) return true;
    return host.size() > configured.size() + 1 && host.ends_with(configured) &&
           host[host.size() - configured.size() - 1] == '.';
}

void storeLoginCookies(const std::string& url) {
    const auto cookies = KibLoginCookies::forOrganisationUrl(url, platform::RunLoop::main().now());
    if (!cookies.empty()) platform::net::CookieStorage::shared()->setCookies(cookies);
}

}  // namespace

bool Utility::isOrganisationHost(std::string_view url) {
    auto parts = platform::net::URLParts::parse(url);
    return parts && isOrganisationDomain(parts->host);
}

bool Utility::isOrganisationDomain(std::string_view domain) {
    // Cookie domains may start with a dot; a lone "." becomes empty and matches nothing.
    if (domain.starts_with('.')) domain.remove_prefix(1);
    if (domain.empty()) return false;
    const std::string host = lowerCase(std::string(domain));
    const auto hosts = organisationHosts();
    return std::any_of(hosts.begin(), hosts.end(),
                       [&](const std::string& configured) { return coversHost(configured, host); });
}

void Utility::storeLoginCookiesForUrl(const std::string& url) {
    if (isOrganisationHost(url)) storeLoginCookies(url);
}

platform::URLRequest Utility::addCookiesForUrlString(const std::string& url) {
    // Must come before the header is read, or the cookies stored here would miss this request.
    storeLoginCookiesForUrl(url);
    auto request = platform::URLRequest::requestWithURL(url);
    if (auto header = platform::net::CookieStorage::shared()->cookieHeaderForURL(url)) {
        request.setValue_forHTTPHeaderField(*header, "Cookie");
    }
    return request;
}
