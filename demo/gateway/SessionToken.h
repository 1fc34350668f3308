#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace demo {

// The session-key request's token: the lower-case hexadecimal DES-ECB (PKCS#7) cipher of the
// caller's time in milliseconds, written in decimal digits, under the 8-character app key.
// The time it carries, or nothing when the token is not such a cipher.
std::optional<std::uint64_t> readSessionToken(std::string_view token, std::string_view appKey);

// Lower-case hexadecimal only; nothing for an odd length or any other character.
std::optional<std::string> fromHexLower(std::string_view hex);

}  // namespace demo
