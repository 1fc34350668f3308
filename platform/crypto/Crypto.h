#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The published ciphers and digests, on OpenSSL. Byte-level only: which key bytes, padding and
// text encodings each caller uses is the caller's business.
namespace platform::crypto {

using Bytes = std::vector<std::uint8_t>;

// Starts OpenSSL and makes the objects every operation shares now, not at the first operation.
// A pool whose threads may run crypto work calls it before it makes them: the library's clean-up
// at the process's exit and these objects' end then come after the pool's threads have ended (a
// thread that used them hands its per-thread state back to them as it ends).
void startLibrary();

Bytes toBytes(std::string_view text);
std::string toString(const Bytes& bytes);

std::array<std::uint8_t, 16> md5(std::string_view data);
std::array<std::uint8_t, 20> sha1(std::string_view data);
std::array<std::uint8_t, 20> hmacSha1(std::string_view key, std::string_view data);

// DES in ECB mode with PKCS#7 padding; the key must be exactly 8 bytes. Nothing on any failure
// (wrong key size, bad padding, truncated input).
std::optional<Bytes> desEcbEncrypt(const Bytes& key, const Bytes& data);
std::optional<Bytes> desEcbDecrypt(const Bytes& key, const Bytes& data);

// AES-128 in CBC mode with PKCS#7 padding; key and vector must be exactly 16 bytes.
std::optional<Bytes> aes128CbcEncrypt(const Bytes& key, const Bytes& iv, const Bytes& data);
std::optional<Bytes> aes128CbcDecrypt(const Bytes& key, const Bytes& iv, const Bytes& data);
// The same without padding: whole blocks in, whole blocks out, so the caller judges the padding.
std::optional<Bytes> aes128CbcDecryptUnpadded(const Bytes& key, const Bytes& iv, const Bytes& data);

// RFC 4648 standard alphabet with "=" padding and no line breaks.
std::string base64Encode(const Bytes& data);
// The value 0-63 of one character of the standard alphabet, or -1.
int base64DigitValue(char c);
// Strict decoding: nothing for characters outside the alphabet or a wrong length.
std::optional<Bytes> base64Decode(std::string_view text);

std::string hexLower(const std::uint8_t* data, std::size_t size);
std::string hexUpper(const std::uint8_t* data, std::size_t size);
template <typename Container>
std::string hexLower(const Container& c) {
    return hexLower(c.data(), c.size());
}
template <typename Container>
std::string hexUpper(const Container& c) {
    return hexUpper(c.data(), c.size());
}
// Strict decoding of either case: nothing for an odd length or a character that is not a digit.
std::optional<Bytes> hexDecode(std::string_view text);

// Cryptographically strong random bytes; empty (never weaker bytes) should the system's random
// source fail.
Bytes randomBytes(std::size_t count);

}  // namespace platform::crypto
