/*
 * Checks a Blowfish text cipher that must be given a key and then prepared before it can encipher.
 * Its results are compared with published vectors on the level of two 32-bit halves, and with
 * CBlowFish for whole texts. Encrypting also records the mode and padding, which pad() then
 * follows, so the tests call pad() after encrypt(). The last test goes through the states and
 * arguments that give no result.
 */
#include "app/session/cipher/FclBlowfish.h"

#include <gtest/gtest.h>

#include "app/session/cipher/CBlowFish.h"
#include "platform/crypto/BlowfishVectors.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

namespace {

// Reads four bytes with the highest first: 01 23 45 67 becomes 0x01234567. Widening before the
// shift keeps bytes from 0x80 upwards out of the sign bit of int.
std::uint32_t half(const Bytes& b, std::size_t at) {
    return std::uint32_t{b[at]} << 24 | std::uint32_t{b[at + 1]} << 16 |
           std::uint32_t{b[at + 2]} << 8 | b[at + 3];
}

// The key must be set before prepare(), which works from it. A refused key is not reported here;
// it shows when encrypt() gives nothing.
FclBlowfish prepared(const std::string& key) {
    FclBlowfish fish;
    fish.setKey(key);
    fish.prepare();
    return fish;
}

// An empty iv leaves the chaining block at zero, and a longer one must not exceed eight
// characters. The data must be whole blocks to be fully enciphered.
Bytes cblowfish(const std::string& key, Bytes data, int mode, const std::string& iv = "") {
    CBlowFish::Block chain{};
    std::copy(iv.begin(), iv.end(), chain.begin());
    auto fish = CBlowFish::make(crypto::toBytes(key), chain);
    fish->encrypt(data, mode);
    return data;
}

}  // namespace

TEST(FclBlowfishTest, StartsWithSixteenRoundsOfEightByteBlocks) {
    FclBlowfish fish;
    EXPECT_EQ(fish.N(), 16);
    EXPECT_EQ(fish.blockSize(), 8);
}

TEST(FclBlowfishTest, EncipherAfterPrepareGivesThePublishedVectors) {
    for (const auto& v : kBlowfishEcbVectors) {
        // The key travels as a std::string of raw bytes, which counts its length and so can hold a
        // zero byte.
        FclBlowfish fish = prepared(crypto::toString(crypto::hexDecode(v.key).value()));
        const Bytes plain = crypto::hexDecode(v.plain).value();
        const Bytes cipher = crypto::hexDecode(v.cipher).value();
        std::uint32_t l = half(plain, 0), r = half(plain, 4);
        // Both halves are overwritten, so decipher() below starts from the cipher text.
        fish.encipher(l, r);
        EXPECT_EQ(l, half(cipher, 0)) << v.key;
        EXPECT_EQ(r, half(cipher, 4)) << v.key;
        fish.decipher(l, r);
        EXPECT_EQ(l, half(plain, 0));
        EXPECT_EQ(r, half(plain, 4));
    }
}

TEST(FclBlowfishTest, PaddingRules) {
    struct Case {
        std::size_t length;
        int padding;
        std::size_t padded;
        char filler;
    };
    // Zero padding fills 20 bytes to 24, and count padding fills 17 to 24 with seven bytes of
    // value 7. Full blocks gain nothing in either scheme, unlike PKCS#7, but an empty text gets a
    // whole block. '\10' is octal for 8.
    const Case cases[] = {
        {20, FclBlowfish::PadWithZero, 24, '\0'},  {8, FclBlowfish::PadWithZero, 8, 0},
        {0, FclBlowfish::PadWithZero, 8, '\0'},    {16, FclBlowfish::PadWithZero, 16, 0},
        {3, FclBlowfish::PadWithCount, 8, '\5'},   {0, FclBlowfish::PadWithCount, 8, '\10'},
        {17, FclBlowfish::PadWithCount, 24, '\7'}, {24, FclBlowfish::PadWithCount, 24, 0},
    };
    for (const auto& c : cases) {
        FclBlowfish fish = prepared("domainw0");
        const std::string text(c.length, 'x');
        const auto sealed = fish.encrypt(text, FclBlowfish::ECB, c.padding);
        ASSERT_TRUE(sealed) << c.length;
        EXPECT_EQ(sealed->size(), c.padded) << c.length;
        std::string expected = text + std::string(c.padded - c.length, c.filler);
        // pad() has no padding argument and uses the one from the encrypt() call above, so this
        // check cannot move before it.
        EXPECT_EQ(fish.pad(text), expected);
        EXPECT_EQ(*sealed, cblowfish("domainw0", crypto::toBytes(expected), CBlowFish::ECB));
    }
}

TEST(FclBlowfishTest, CbcChainsFromTheVector) {
    FclBlowfish fish = prepared("domainw0");
    fish.setIV("12345678");
    // These 27 characters are filled to 32, giving four blocks, enough to show the chaining beyond
    // the first.
    const std::string text = "1700000000000@passport-text";
    const auto sealed = fish.encrypt(text, FclBlowfish::CBC, FclBlowfish::PadWithZero);
    ASSERT_TRUE(sealed);
    EXPECT_EQ(*sealed,
              cblowfish("domainw0", crypto::toBytes(fish.pad(text)), CBlowFish::CBC, "12345678"));
    EXPECT_EQ(fish.mode(), FclBlowfish::CBC);
    EXPECT_EQ(fish.padding(), FclBlowfish::PadWithZero);
}

TEST(FclBlowfishTest, BindingSignatureIsLowerCaseHex) {
    FclBlowfish fish = prepared("velmar");
    // ECB does not use the vector, so an empty one is no obstacle.
    fish.setIV("");
    const auto sealed =
        fish.encrypt("1700001800000@ab", FclBlowfish::ECB, FclBlowfish::PadWithZero);
    const std::string hex = fish.convertDataToHexStr(sealed);
    EXPECT_EQ(hex, crypto::hexLower(
                       cblowfish("velmar", crypto::toBytes("1700001800000@ab"), CBlowFish::ECB)));
    // The text has exactly 16 characters, so no padding is added and two blocks give 32 digits.
    EXPECT_EQ(hex.size(), 32u);
    EXPECT_EQ(fish.convertDataToHexStr(std::nullopt), "");
    EXPECT_EQ(fish.convertDataToHexStr(Bytes{}), "");
    EXPECT_EQ(fish.convertDataToHexStr(Bytes{0x0A, 0xFF}), "0aff");
}

TEST(FclBlowfishTest, RefusesWhatItCannotDoSafely) {
    FclBlowfish unprepared;
    EXPECT_FALSE(unprepared.encrypt("text", FclBlowfish::ECB, FclBlowfish::PadWithZero));

    FclBlowfish empty = prepared("");
    EXPECT_FALSE(empty.encrypt("text", FclBlowfish::ECB, FclBlowfish::PadWithZero));

    FclBlowfish tooLong = prepared(std::string(57, 'k'));
    EXPECT_FALSE(tooLong.encrypt("text", FclBlowfish::ECB, FclBlowfish::PadWithZero));
    // 56 bytes is the longest key accepted, one less than the refused key above.
    EXPECT_TRUE(prepared(std::string(56, 'k')).encrypt("text", 0, 1));

    // A key refused after a good one must not leave the old tables in use.
    FclBlowfish reused = prepared("goodkey0");
    reused.setKey(std::string(60, 'k'));
    reused.prepare();
    EXPECT_FALSE(reused.encrypt("text", FclBlowfish::ECB, FclBlowfish::PadWithZero));

    FclBlowfish fish = prepared("domainw0");
    EXPECT_FALSE(fish.encrypt("text", FclBlowfish::CBC, FclBlowfish::PadWithZero));  // no IV
    // Seven characters are one short of a block; the vector is refused, not filled up.
    fish.setIV("1234567");
    EXPECT_FALSE(fish.encrypt("text", FclBlowfish::CBC, FclBlowfish::PadWithZero));  // IV short
    EXPECT_FALSE(fish.encrypt("text", 2, FclBlowfish::PadWithZero));
    EXPECT_FALSE(fish.encrypt("text", FclBlowfish::ECB, 2));
    // The text is only six bytes in UTF-8, so its length would fit; it is refused because it is
    // not ASCII.
    EXPECT_FALSE(fish.encrypt("用户", FclBlowfish::ECB, FclBlowfish::PadWithZero));
}
