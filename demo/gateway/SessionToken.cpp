/*
 * Recovers a time from a hexadecimal DES token. Hex decoding, decryption and the digit check each
 * end in an empty result on bad input, and how old the time may be is left to the caller.
 */
#include "demo/gateway/SessionToken.h"

#include "platform/crypto/Crypto.h"

namespace demo {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> fromHexLower(std::string_view hex) {
    if (hex.size() % 2 != 0) return std::nullopt;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        int high = hexDigit(hex[i]);
        int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // The first digit is the high half: '3' and '1' give 3 * 16 + 1 = 49, the byte of the
        // character '1'.
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

std::optional<std::uint64_t> readSessionToken(std::string_view token, std::string_view appKey) {
    // Two DES blocks hold a 13-digit time; anything longer than a few blocks is not a token.
    if (token.empty() || token.size() > 64) return std::nullopt;
    auto cipher = fromHexLower(token);
    if (!cipher || cipher->empty()) return std::nullopt;
    auto plain = platform::crypto::desEcbDecrypt(platform::crypto::toBytes(appKey),
                                                 platform::crypto::toBytes(*cipher));
    // Nineteen digits stay below the unsigned 64-bit limit of about 1.8e19, so the sum below
    // cannot overflow.
    if (!plain || plain->empty() || plain->size() > 19) return std::nullopt;
    std::uint64_t millis = 0;
    for (auto byte : *plain) {
        if (byte < '0' || byte > '9') return std::nullopt;
        millis = millis * 10 + (byte - '0');
    }
    return millis;
}

}  // namespace demo
