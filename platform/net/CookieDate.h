#pragma once

#include <optional>
#include <string_view>

namespace platform::net {

// The lenient date reading that cookie "Expires" attributes need (RFC 6265, 5.1.1): servers
// write dates in several old forms, so the tokens are found by shape, not by position.
// Seconds since 1970 (UTC), or nothing when the text holds no valid date.
std::optional<double> parseCookieDate(std::string_view text);

}  // namespace platform::net
