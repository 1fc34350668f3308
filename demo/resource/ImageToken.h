#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace demo {

// What an image address's token carries. The app writes "<userId>@<expiry>@<resourceId>",
// zero-padded to whole 8-byte blocks, enciphers it with Blowfish in ECB mode under the resource
// domain extended with "0" to an even length, and sends the cipher in lower-case hexadecimal.
struct ImageToken {
    std::string userId;
    long long expiryMillis = 0;  // milliseconds since 1970
    std::string resourceId;
};

// The token read back under the domain's key; nothing when it is not lower-case hexadecimal of
// whole blocks, the domain gives no usable key, or the text is not user id, "@", a decimal
// expiry, "@", resource id.
std::optional<ImageToken> readImageToken(std::string_view token, std::string_view domain);

}  // namespace demo
