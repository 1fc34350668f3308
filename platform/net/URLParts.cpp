/*
 * Splits and resolves web addresses with libcurl's URL parser, giving callers the parts in one
 * normal form. resolve() passes its result through parse(), so it yields only http and https
 * addresses with a host.
 */
#include "platform/net/URLParts.h"

#include "platform/net/CurlUrl.h"

#include <algorithm>
#include <memory>

namespace platform::net {

namespace {

std::string urlPartsLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<URLParts> URLParts::parse(std::string_view url) {
    CurlUrl u(curl_url());
    // Without flags libcurl guesses no scheme, so text such as "host/a" is refused.
    if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(url).c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto scheme = curlUrlPart(u.get(), CURLUPART_SCHEME);
    auto host = curlUrlPart(u.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return std::nullopt;
    URLParts parts;
    parts.scheme = urlPartsLower(*scheme);
    if (parts.scheme != "http" && parts.scheme != "https") return std::nullopt;
    parts.host = urlPartsLower(*host);
    // "[::1]" has five characters; the three from index 1 on give "::1".
    if (parts.host.size() > 2 && parts.host.front() == '[' && parts.host.back() == ']') {
        parts.host = parts.host.substr(1, parts.host.size() - 2);
    }
    parts.path = curlUrlPart(u.get(), CURLUPART_PATH).value_or("/");
    if (parts.path.empty() || parts.path[0] != '/') parts.path = "/" + parts.path;
    return parts;
}

std::optional<std::string> URLParts::resolve(std::string_view base, std::string_view location) {
    CurlUrl u(curl_url());
    if (!u || curl_url_set(u.get(), CURLUPART_URL, std::string(base).c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    // Setting an address on a handle that already holds one resolves it against that one: a base
    // path "/x/y" with the location "z" gives "/x/z".
    if (curl_url_set(u.get(), CURLUPART_URL, std::string(location).c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    auto resolved = curlUrlPart(u.get(), CURLUPART_URL);
    if (!resolved || !parse(*resolved)) return std::nullopt;
    return resolved;
}

}  // namespace platform::net
