#pragma once

#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

namespace platform::net {

// libcurl's address parser behind an owning handle, so every reader of addresses parses and
// rebuilds them the same way.
struct CurlUrlDeleter {
    void operator()(CURLU* u) const { curl_url_cleanup(u); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// One part of a parsed address, or nothing when the address has no such part.
inline std::optional<std::string> curlUrlPart(CURLU* u, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(u, which, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
    std::string out(text);
    curl_free(text);
    return out;
}

}  // namespace platform::net
