/*
 * Splits an address into scheme, host and port with libcurl's URL parser and compares addresses by
 * those parts. hostOf() and isSameOrigin() both rest on addressOf(), which gives none for an
 * address it refuses, so such an address has no host and shares an origin with nothing, not even
 * itself.
 */
#include <algorithm>
#include <cctype>
#include <string>

#include "account/core/TovraUtil.h"
#include "platform/net/CurlUrl.h"

std::optional<TovraUtil::AddressParts> TovraUtil::addressOf(std::string_view address) {
    // The parser, not a search for "://": text before a scheme, or a second "://" further on,
    // names no host.
    if (address.find('\0') != std::string_view::npos) return std::nullopt;
    platform::net::CurlUrl url(curl_url());
    // c_str() ends at the first null character, which is why one is refused above: the parser
    // would see a shorter address than the caller's.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(),
                             CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    auto scheme = platform::net::curlUrlPart(url.get(), CURLUPART_SCHEME);
    auto host = platform::net::curlUrlPart(url.get(), CURLUPART_HOST);
    if (!scheme || !host || host->empty()) return std::nullopt;
    // The authority follows the scheme at once; the parser would take "http:///p" for host "p".
    const auto authority = scheme->size() + 3;
    if (address.substr(scheme->size(), 3) != "://" || address.size() <= authority ||
        address[authority] == '/' || address[authority] == '\\')
        return std::nullopt;
    AddressParts parts;
    parts.scheme = *scheme;
    std::transform(parts.scheme.begin(), parts.scheme.end(), parts.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    parts.host = *host;
    // An IPv6 host loses its brackets: "[::1]" becomes "::1".
    if (parts.host.size() > 2 && parts.host.front() == '[' && parts.host.back() == ']')
        parts.host = parts.host.substr(1, parts.host.size() - 2);
    char* port = nullptr;
    if (curl_url_get(url.get(), CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK && port) {
        parts.port = std::atoi(port);
        curl_free(port);
    }
    return parts;
}

std::optional<std::string> TovraUtil::hostOf(std::string_view address) {
    auto parts = addressOf(address);
    if (!parts) return std::nullopt;
    return parts->host;
}

bool TovraUtil::isSameOrigin(std::string_view address, std::string_view other) {
    const auto a = addressOf(address);
    const auto b = addressOf(other);
    return a && b && a->scheme == b->scheme && a->host == b->host && a->port == b->port;
}
