/*
 * Computes MD5, SHA-1 and HMAC-SHA1 of data held in memory, in one call each. The plain digests
 * share one template, while the HMAC uses OpenSSL's one-shot function in the same library context.
 * The return types have no room for an error, so a failure gives an array of zeros.
 */
#include <openssl/evp.h>

#include "platform/crypto/Crypto.h"
#include "platform/crypto/OpenSslLibrary.h"

namespace platform::crypto {

namespace {

// A byte that stands in for the data of an empty view, which OpenSSL may read as "no key".
const unsigned char kNothing = 0;

const unsigned char* bytesOf(std::string_view text) {
    return text.empty() ? &kNothing : reinterpret_cast<const unsigned char*>(text.data());
}

// N must be the length md produces, 16 for MD5 and 20 for SHA-1; any other length counts as a
// failure.
template <std::size_t N>
std::array<std::uint8_t, N> digest(const EVP_MD* md, std::string_view data) {
    detail::ErrorQueueMark mark;
    std::array<std::uint8_t, N> out{};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    unsigned int size = 0;
    // The chain stops at the first failed step, so a null context or digest never reaches the
    // calls after it.
    const bool ok = ctx != nullptr && md != nullptr && EVP_DigestInit_ex2(ctx, md, nullptr) == 1 &&
                    EVP_DigestUpdate(ctx, bytesOf(data), data.size()) == 1 &&
                    EVP_DigestFinal_ex(ctx, out.data(), &size) == 1 && size == N;
    EVP_MD_CTX_free(ctx);
    if (!ok) out.fill(0);
    return out;
}

}  // namespace

std::array<std::uint8_t, 16> md5(std::string_view data) {
    return digest<16>(detail::openSsl().md5, data);
}

std::array<std::uint8_t, 20> sha1(std::string_view data) {
    return digest<20>(detail::openSsl().sha1, data);
}

std::array<std::uint8_t, 20> hmacSha1(std::string_view key, std::string_view data) {
    detail::ErrorQueueMark mark;
    std::array<std::uint8_t, 20> out{};
    std::size_t size = 0;
    char digestName[] = "SHA1";
    const auto* lib = &detail::openSsl();
    // Returns null on failure; the length is checked as well, so a short code is not passed on.
    if (EVP_Q_mac(lib->context, "HMAC", nullptr, digestName, nullptr, bytesOf(key), key.size(),
                  bytesOf(data), data.size(), out.data(), out.size(), &size) == nullptr ||
        size != out.size()) {
        out.fill(0);
    }
    return out;
}

}  // namespace platform::crypto
