/*
 * Deciphers a token and splits the text at its first two "@" signs, giving nothing when a step
 * fails.
 */
#include "demo/resource/ImageToken.h"

#include "demo/core/Decimal.h"
#include "demo/core/DomainCipher.h"

namespace demo {

std::optional<ImageToken> readImageToken(std::string_view token, std::string_view domain) {
    auto plain = decipherUnderDomain(token, domain);
    if (!plain) return std::nullopt;
    const auto first = plain->find('@');
    const auto second = first == std::string::npos ? first : plain->find('@', first + 1);
    if (second == std::string::npos) return std::nullopt;
    // In "u1@1700@r9" the signs are at 2 and 7, so the expiry is the 4 characters from 3.
    auto expiry = decimalNumber(std::string_view(*plain).substr(first + 1, second - first - 1));
    if (!expiry) return std::nullopt;
    return ImageToken{plain->substr(0, first), *expiry, plain->substr(second + 1)};
}

}  // namespace demo
