/*
 * Checks the one-shot MD5, SHA-1 and HMAC-SHA1 functions against published values. Each test runs
 * a table of inputs through one function and compares the result as lower-case hex. The helpers
 * build the inputs that are awkward to write out, such as long runs of one byte.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Crypto.h"

namespace crypto = platform::crypto;

namespace {

struct DigestCase {
    std::string data;
    const char* expected;
};

std::string repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Both ends are included, so 1 to 25 gives 25 bytes. The counter is wider than a byte, so last may
// be 255 without the loop wrapping round.
std::string bytesFrom(unsigned first, unsigned last) {
    std::string s;
    for (unsigned b = first; b <= last; ++b) s.push_back(static_cast<char>(b));
    return s;
}

}  // namespace

TEST(DigestTest, Md5GivesTheRfc1321Suite) {
    // The inputs of 62 and 80 characters need a second 64-byte block: 62 bytes leave no room for
    // the marker byte and the 8-byte length that end a message.
    const DigestCase cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& c : cases) EXPECT_EQ(crypto::hexLower(crypto::md5(c.data)), c.expected);
}

TEST(DigestTest, Sha1GivesThePublishedValues) {
    // The 56-character input just misses fitting one block, since 56 + 1 + 8 is 65. The million
    // bytes fill 15625 blocks exactly, so the closing padding takes a block of its own.
    const DigestCase cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {repeat('a', 1000000), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
    };
    for (const auto& c : cases) EXPECT_EQ(crypto::hexLower(crypto::sha1(c.data)), c.expected);
}

TEST(DigestTest, HmacSha1GivesTheRfc2202Cases) {
    struct Case {
        std::string key;
        std::string data;
        const char* expected;
    };
    // Keys shorter than the 64-byte block are filled with zeros, while the 80-byte ones are hashed
    // to 20 bytes first.
    const Case cases[] = {
        {repeat('\x0b', 20), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {repeat('\xaa', 20), repeat('\xdd', 50), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {bytesFrom(1, 25), repeat('\xcd', 50), "4c9007f4026250c6bc8414f9bf50c86c2d7235da"},
        {repeat('\x0c', 20), "Test With Truncation", "4c1a03424b55e07fe7f27be1d58bb9324a9a5a04"},
        {repeat('\xaa', 80), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
        {repeat('\xaa', 80),
         "Test Using Larger Than Block-Size Key and Larger Than One Block-Size Data",
         "e8e99d0f45237d786d6bbaa7965c7808bbff1a91"},
        // An empty key is a valid HMAC key (all zero bytes after padding), not "no key".
        {"", "", "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crypto::hexLower(crypto::hmacSha1(c.key, c.data)), c.expected) << c.data;
    }
}
