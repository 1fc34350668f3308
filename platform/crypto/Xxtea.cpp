/*
 * Encrypts and decrypts a block of words in place, changing each word by a mix of its two
 * neighbours, the round sum and a key word. Decryption walks the same rounds and words backwards,
 * so both directions must share mix() and rounds().
 */
#include "platform/crypto/Xxtea.h"

namespace platform::crypto {

namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;

std::uint32_t mix(std::uint32_t y, std::uint32_t z, std::uint32_t sum, std::size_t p,
                  std::uint32_t e, const XxteaKey& key) {
    return ((z >> 5 ^ y << 2) + (y >> 3 ^ z << 4)) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

std::uint32_t rounds(std::size_t n) {
    // Short blocks get more rounds: 32 for n = 2, 6 for n above 52. Callers rule out n = 0 first.
    return static_cast<std::uint32_t>(6 + 52 / n);
}

}  // namespace

void xxteaEncrypt(std::uint32_t* v, std::size_t n, const XxteaKey& key) {
    if (n < 2) return;
    std::uint32_t z = v[n - 1], y = 0, sum = 0;
    for (std::uint32_t q = rounds(n); q > 0; --q) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = 0;
        for (; p < n - 1; ++p) {
            y = v[p + 1];
            z = v[p] += mix(y, z, sum, p, e, key);
        }
        // The block is a ring: the last word's right neighbour is the first, already changed in
        // this round.
        y = v[0];
        z = v[n - 1] += mix(y, z, sum, p, e, key);
    }
}

void xxteaDecrypt(std::uint32_t* v, std::size_t n, const XxteaKey& key) {
    if (n < 2) return;
    // Starts at the sum encryption ended with, modulo 2^32, and steps down to zero.
    std::uint32_t y = v[0], z = 0, sum = rounds(n) * kDelta;
    while (sum != 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        std::size_t p = n - 1;
        for (; p > 0; --p) {
            z = v[p - 1];
            y = v[p] -= mix(y, z, sum, p, e, key);
        }
        z = v[n - 1];
        y = v[0] -= mix(y, z, sum, 0, e, key);
        sum -= kDelta;
    }
}

}  // namespace platform::crypto
