/*
 * Checks the Blowfish cipher against known answers: whole blocks in both directions, keys of
 * different lengths, and the form that takes a block as two halves. Keys and blocks are written as
 * hex and decoded by the helpers, and results are compared as upper-case hex. A cipher comes from
 * make, which gives nothing for a key length it refuses, and then changes the caller's block in
 * place.
 */
#include "platform/crypto/Blowfish.h"

#include <gtest/gtest.h>

#include "platform/crypto/BlowfishVectors.h"
#include "platform/crypto/Crypto.h"

namespace crypto = platform::crypto;
using crypto::Blowfish;
using crypto::Bytes;

namespace {

Bytes hex(std::string_view text) {
    return crypto::hexDecode(text).value();
}

// The text may decode to at most 8 bytes, since the copy into the array has no bound of its own.
std::array<std::uint8_t, 8> block(std::string_view text) {
    std::array<std::uint8_t, 8> b{};
    const Bytes bytes = hex(text);
    std::copy(bytes.begin(), bytes.end(), b.begin());
    return b;
}

// Eric Young's key-length set: the first n bytes of this key, n = 1 to 24, over one block.
constexpr const char* kLengthKey = "F0E1D2C3B4A5968778695A4B3C2D1E0F0011223344556677";
constexpr const char* kLengthPlain = "FEDCBA9876543210";
// Entry n - 1 belongs to the first n bytes of the key: F9AD597C49DB005E goes with the one-byte key
// F0.
constexpr const char* kLengthCiphers[] = {
    "F9AD597C49DB005E", "E91D21C1D961A6D6", "E9C2B70A1BC65CF3", "BE1E639408640F05",
    "B39E44481BDB1E6E", "9457AA83B1928C0D", "8BB77032F960629D", "E87A244E2CC85E82",
    "15750E7A4F4EC577", "122BA70B3AB64AE0", "3A833C9AFFC537F6", "9409DA87A90F6BF2",
    "884F80625060B8B4", "1F85031C19E11968", "79D9373A714CA34F", "93142887EE3BE15C",
    "03429E838CE2D14B", "A4299E27469FF67B", "AFD5AED1C1BC96A8", "10851C0E3858DA9F",
    "E6F51ED79B9DB21F", "64A6E14AFD36B46F", "80C7D7D45A5479AD", "05044B62FA52D080",
};

}  // namespace

TEST(BlowfishTest, BlocksGiveThePublishedVectorsBothWays) {
    for (const auto& v : kBlowfishEcbVectors) {
        const auto fish = Blowfish::make(hex(v.key));
        ASSERT_TRUE(fish) << v.key;
        auto data = block(v.plain);
        fish->encipherBlock(data);
        EXPECT_EQ(crypto::hexUpper(data), v.cipher) << v.key;
        // data holds the cipher text by now, so deciphering it in place must bring the plain text
        // back.
        fish->decipherBlock(data);
        EXPECT_EQ(crypto::hexUpper(data), v.plain) << v.key;
    }
}

TEST(BlowfishTest, KeyScheduleTakesKeysOfOneTo56Bytes) {
    const Bytes key = hex(kLengthKey);
    for (std::size_t n = 1; n <= std::size(kLengthCiphers); ++n) {
        const auto fish = Blowfish::make(std::span(key).first(n));
        ASSERT_TRUE(fish) << n;
        auto data = block(kLengthPlain);
        fish->encipherBlock(data);
        EXPECT_EQ(crypto::hexUpper(data), kLengthCiphers[n - 1]) << n;
    }
    // The key is taken cyclically, so one that repeats itself schedules as its period does.
    const Bytes twice = hex("0123456789ABCDEF0123456789ABCDEF");
    auto a = block("1111111111111111"), b = a;
    Blowfish::make(twice)->encipherBlock(a);
    Blowfish::make(std::span(twice).first(8))->encipherBlock(b);
    EXPECT_EQ(crypto::hexUpper(a), "61F9C3802281B096");
    EXPECT_EQ(a, b);

    // The edges of the range: the longest key is taken, while one byte more and an empty key are
    // refused.
    EXPECT_TRUE(Blowfish::make(Bytes(Blowfish::maxKeyBytes, 0x6B)));
    EXPECT_FALSE(Blowfish::make(Bytes(Blowfish::maxKeyBytes + 1, 0x6B)));
    EXPECT_FALSE(Blowfish::make(Bytes{}));
}

TEST(BlowfishTest, HalvesAreTheBlockReadBigEndian) {
    const auto fish = Blowfish::make(hex("FEDCBA9876543210"));
    ASSERT_TRUE(fish);
    // The block 0123456789ABCDEF in halves: its first four bytes make l, most significant first,
    // and its last four make r.
    std::uint32_t l = 0x01234567, r = 0x89ABCDEF;
    fish->encipher(l, r);
    EXPECT_EQ(l, 0x0ACEAB0Fu);
    EXPECT_EQ(r, 0xC6A0A28Du);
    fish->decipher(l, r);
    EXPECT_EQ(l, 0x01234567u);
    EXPECT_EQ(r, 0x89ABCDEFu);
}
