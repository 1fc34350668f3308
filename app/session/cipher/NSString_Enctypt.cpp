/*
 * Signs a text with a keyed hash and returns it as Base64.
 */
#include "app/session/cipher/NSString_Enctypt.h"

#include "app/session/cipher/CipherText.h"
#include "platform/crypto/Crypto.h"

std::optional<std::string> NSString_Enctypt::Base_HmacSha1(std::string_view key,
                                                           std::string_view data) {
    // Cutting comes before the ASCII check, so bytes after the first zero cannot cause a refusal.
    key = cipher_text::upToFirstZero(key);
    data = cipher_text::upToFirstZero(data);
    if (!cipher_text::isAscii(key) || !cipher_text::isAscii(data)) return std::nullopt;
    const auto digest = platform::crypto::hmacSha1(key, data);
    return platform::crypto::base64Encode(platform::crypto::Bytes(digest.begin(), digest.end()));
}
