#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// The pieces of an absolute http or https address that cookies and redirects look at.
struct URLParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets for IPv6
    std::string path;    // "/" when the address has none
    bool isSecure() const { return scheme == "https"; }

    // Nothing for text that is not an absolute http(s) address.
    static std::optional<URLParts> parse(std::string_view url);
    // `location` (absolute or relative, as a Location header gives it) resolved against `base`.
    static std::optional<std::string> resolve(std::string_view base, std::string_view location);
};

}  // namespace platform::net
