/*
 * Turns the account service's encrypted answer into platform cookies, stores them and later
 * removes them. makeUserCookies decrypts and parses the list, and getCookies builds cookies from
 * it and adds the version ones. storeCookies puts them in the shared store and notes them in
 * TovraGlobalDataManager. clearCookies takes that note back and uses it, together with the own web
 * hosts, to pick what to delete.
 */
#include "account/core/TovraCookiesOption.h"

#include <cmath>
#include <cstdio>

#include "account/core/TovraGlobalDataManager.h"
#include "account/core/TovraSettings.h"
#include "account/core/TovraUtil.h"
#include "account/crypto/TovraEncryptorXXTEA.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CookieStorage.h"
#include "platform/ui/Device.h"
#include "platform/web/WebResponseCache.h"

namespace {

constexpr double kUserCookieLifetime = 3600;

// Integers keep their exact digits, while a fraction is rounded to a whole number: 2.7 gives "3".
// Halfway values follow the current rounding mode, by default to the even neighbour, so 2.5 gives
// "2".
std::string numberText(const nlohmann::json& number) {
    if (number.is_number_integer()) return number.dump();
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", std::nearbyint(number.get<double>()));
    return text;
}

// One leading dot is dropped so that a domain-wide cookie matches its bare host. The rest is
// compared exactly, so a cookie of a subdomain counts only if that subdomain is itself in the
// list.
bool onOwnHost(const platform::net::Cookie& cookie, const std::vector<std::string>& hosts) {
    std::string domain = cookie.domain;
    if (!domain.empty() && domain.front() == '.') domain.erase(0, 1);
    return std::find(hosts.begin(), hosts.end(), domain) != hosts.end();
}

}  // namespace

std::optional<TovraCookiesOption::Json> TovraCookiesOption::makeUserCookies(
    const Json& answer, const std::string& key) {
    if (TovraUtil::resultCode(answer) != 0) return std::nullopt;
    auto data = answer.find("data");
    if (data == answer.end() || !data->is_string()) return std::nullopt;
    // The parsed value is passed on without a check that it is a list; getUserCookies refuses
    // anything but a non-empty array.
    auto list = TovraUtil::getDictionary(
        TovraEncryptorXXTEA::XXTEADEncryptStr(data->get<std::string>(), key));
    if (!list) return std::nullopt;
    return list;
}

// Booleans, null, nested values and numbers that are not finite leave the text empty, and so count
// as absent just like an empty string.
std::optional<std::string> TovraCookiesOption::getCookieValue(const std::string& key,
                                                              const Json& element) {
    if (!element.is_object()) return std::nullopt;
    auto it = element.find(key);
    if (it == element.end()) return std::nullopt;
    std::string text;
    if (it->is_string())
        text = it->get<std::string>();
    else if (it->is_number() && std::isfinite(it->get<double>()))
        text = numberText(*it);
    if (text.empty()) return std::nullopt;
    return text;
}

// getProperty has already put an empty text under the name, so the entry must be erased when there
// is no value; otherwise getUserCookies would take the cookie as complete.
void TovraCookiesOption::setCookiePorperty(Json& properties, const std::string& valueName,
                                           const std::string& cookieName, const Json& item) {
    auto value = getCookieValue(valueName, item);
    if (value)
        properties[cookieName] = *value;
    else
        properties.erase(cookieName);
}

std::optional<std::vector<TovraCookiesOption::Cookie>> TovraCookiesOption::getUserCookies(
    const Json& list) {
    if (!list.is_array() || list.empty()) return std::nullopt;
    // Read once before the loop, so that the whole batch expires at the same moment.
    const double expires = platform::RunLoop::main().now() + kUserCookieLifetime;
    std::vector<Cookie> cookies;
    for (const auto& element : list) {
        Json properties = getProperty("", "");
        setCookiePorperty(properties, "key", "name", element);
        setCookiePorperty(properties, "value", "value", element);
        setCookiePorperty(properties, "domain", "domain", element);
        // An incomplete element is skipped without spoiling the rest: three elements, one of them
        // lacking a domain, give two cookies.
        if (!properties.contains("name") || !properties.contains("value") ||
            !properties.contains("domain"))
            continue;
        Cookie cookie = getCookie(properties["name"], properties["value"]);
        cookie.domain = properties["domain"];
        cookie.expiresDate = expires;
        cookies.push_back(std::move(cookie));
    }
    if (cookies.empty()) return std::nullopt;
    return cookies;
}

std::vector<TovraCookiesOption::Cookie> TovraCookiesOption::getCookies(
    const Json& list, const std::string& sdkVersion) {
    // An unusable list counts as an empty one, so the three version cookies are still returned.
    // They keep getCookie's empty domain and are given no expiry date here.
    auto cookies = getUserCookies(list).value_or(std::vector<Cookie>{});
    cookies.push_back(getCookie("SdkVersion", sdkVersion));
    cookies.push_back(getCookie("SysVersion", platform::Device::currentDevice().systemVersion()));
    cookies.push_back(getCookie("phoneSys", "iOS"));
    return cookies;
}

void TovraCookiesOption::storeCookies(const Json& list, const std::string& sdkVersion) {
    const auto cookies = getCookies(list, sdkVersion);
    platform::net::CookieStorage::shared()->setCookies(cookies);
    // The note lets clearCookies recognise these cookies by identity, whatever their domain.
    TovraGlobalDataManager::sharedAppKey()->noteStoredCookies(cookies);
}

void TovraCookiesOption::clearCookies() {
    auto store = platform::net::CookieStorage::shared();
    const auto hosts = TovraSettings::ownWebHosts();
    // Taking the note also empties it, so a second clear with no store in between goes by the
    // hosts alone.
    const auto stored = TovraGlobalDataManager::sharedAppKey()->takeStoredCookies();
    for (const auto& cookie : store->cookies()) {
        const bool ours = onOwnHost(cookie, hosts) ||
                          std::any_of(stored.begin(), stored.end(), [&](const Cookie& mine) {
                              return mine.sameIdentity(cookie);
                          });
        if (ours) store->deleteCookie(cookie);
    }
    // Cached answers are dropped for each own host, even where no cookie was found.
    for (const auto& host : hosts)
        platform::WebResponseCache::shared().removeCachedResponsesForHost(host);
}

TovraCookiesOption::Cookie TovraCookiesOption::getCookie(const std::string& name,
                                                         const std::string& value) {
    Cookie cookie;
    cookie.name = name;
    cookie.value = value;
    cookie.domain = "";
    cookie.path = "/";
    return cookie;
}

TovraCookiesOption::Json TovraCookiesOption::getProperty(const std::string& name,
                                                         const std::string& value) {
    return {{"name", name}, {"value", value}, {"domain", ""}, {"path", "/"}};
}
