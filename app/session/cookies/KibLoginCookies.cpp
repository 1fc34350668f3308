/*
 * Keeps the sign-on's cookies as one JSON list in a single keychain item and picks those that may
 * go with a given request. store decides which cookies the arrival host set for itself and saves
 * that as a mark; forOrganisationUrl later relies on the mark to move them to another host.
 * Nothing is cached between calls, so each lookup reads and parses the item again.
 */
#include "app/session/cookies/KibLoginCookies.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/foundation/JsonText.h"
#include "platform/foundation/Keychain.h"
#include "platform/net/URLParts.h"

namespace {

using platform::net::Cookie;
using Kept = KibLoginCookies::Kept;

nlohmann::json recordOf(const Cookie& cookie, bool fromArrival) {
    nlohmann::json record = {{"name", cookie.name},       {"value", cookie.value},
                             {"domain", cookie.domain},   {"path", cookie.path},
                             {"secure", cookie.secure},   {"httpOnly", cookie.httpOnly},
                             {"fromArrival", fromArrival}};
    // A cookie without an expiry gets no "expires" entry, and keptOf then leaves its expiry unset
    // as well.
    if (cookie.expiresDate) record["expires"] = *cookie.expiresDate;
    return record;
}

std::optional<Kept> keptOf(const nlohmann::json& record) {
    if (!record.is_object()) return std::nullopt;
    // The pointer returned leads into the record itself, so it is good only while the record
    // lives; the Cookie built below takes copies.
    auto text = [&](const char* key) -> const std::string* {
        auto it = record.find(key);
        return it != record.end() && it->is_string() ? &it->get_ref<const std::string&>() : nullptr;
    };
    auto flag = [&](const char* key) {
        auto it = record.find(key);
        return it != record.end() && it->is_boolean() && it->get<bool>();
    };
    const auto* name = text("name");
    const auto* value = text("value");
    const auto* domain = text("domain");
    const auto* path = text("path");
    // The name must have text, while value, domain and path need only be strings and may be empty.
    if (!name || name->empty() || !value || !domain || !path) return std::nullopt;
    Kept kept{Cookie{*name, *value, *domain, *path}, flag("fromArrival")};
    kept.cookie.secure = flag("secure");
    kept.cookie.httpOnly = flag("httpOnly");
    if (auto it = record.find("expires"); it != record.end() && it->is_number()) {
        kept.cookie.expiresDate = it->get<double>();
    }
    return kept;
}

}  // namespace

bool KibLoginCookies::store(const std::vector<Cookie>& cookies, std::string_view arrivalUrl) {
    auto arrival = platform::net::URLParts::parse(arrivalUrl);
    auto list = nlohmann::json::array();
    for (const auto& cookie : cookies) {
        // A cookie set for a whole domain is not marked, even when that domain covers the arrival
        // host. If the arrival address does not parse, no cookie is marked, and each then goes
        // only where its own domain sends it.
        const bool fromArrival = arrival && cookie.isHostOnly() && cookie.domain == arrival->host;
        list.push_back(recordOf(cookie, fromArrival));
    }
    return platform::Keychain::standard().setItem(kItem, "", platform::JsonText::compact(list));
}

std::vector<Kept> KibLoginCookies::load() {
    std::vector<Kept> kept;
    auto text = platform::Keychain::standard().item(kItem, "");
    if (!text) return kept;
    auto list = platform::JsonText::parse(*text);
    if (!list || !list->is_array()) return kept;
    for (const auto& record : *list) {
        // A record that cannot be read is left out, and the rest of the list is still returned.
        if (auto one = keptOf(record)) kept.push_back(std::move(*one));
    }
    return kept;
}

void KibLoginCookies::remove() {
    platform::Keychain::standard().removeItem(kItem, "");
}

std::vector<Cookie> KibLoginCookies::forOrganisationUrl(std::string_view url, double now) {
    std::vector<Cookie> matching;
    auto parts = platform::net::URLParts::parse(url);
    if (!parts) return matching;
    // load returns a fresh list, so changing a domain or moving a cookie out here leaves the
    // keychain item as it was.
    for (auto& [cookie, fromArrival] : load()) {
        if (cookie.isExpired(now)) continue;
        if (fromArrival) {
            // This has to come before matches, which would otherwise compare the arrival host with
            // the url's host and drop the cookie everywhere else. The host is taken from the url
            // without a check, so the caller must pass only addresses of the organisation.
            cookie.domain = parts->host;
            // The session key is a secret: another host gets it over https alone.
            if (cookie.name == kSessionKeyCookie) cookie.secure = true;
        }
        if (cookie.matches(*parts)) matching.push_back(std::move(cookie));
    }
    return matching;
}
