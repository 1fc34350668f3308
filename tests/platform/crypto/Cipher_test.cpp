/*
 * Checks DES in ECB mode and AES-128 in CBC mode against published examples, then for how they
 * treat message lengths, wrong key sizes, damaged cipher text and calls from several threads. The
 * functions give an optional, which is empty when the input is refused. Encryption pads every
 * message by one byte up to a whole block, so the published examples are compared with the leading
 * bytes only.
 */
#include <gtest/gtest.h>

#include <openssl/err.h>
#include <thread>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

namespace {

Bytes cipherHex(std::string_view text) {
    return crypto::hexDecode(text).value();
}

// n may not exceed the size of b, because the iterator range is not checked.
Bytes head(const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + n);
}

}  // namespace

TEST(CipherTest, DesEcbGivesTheFips81ExampleAndAPaddingBlock) {
    const Bytes key = cipherHex("0123456789ABCDEF");
    const auto one = crypto::desEcbEncrypt(key, crypto::toBytes("Now is t"));
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 16u);  // a whole block still gets a block of padding
    EXPECT_EQ(crypto::hexUpper(head(*one, 8)), "3FA40E8A984D4815");

    // These 24 characters fill three blocks, so the cipher text is 32 bytes and its padding block
    // starts at byte 24.
    const auto three = crypto::desEcbEncrypt(key, crypto::toBytes("Now is the time for all "));
    ASSERT_TRUE(three);
    EXPECT_EQ(crypto::hexUpper(head(*three, 24)),
              "3FA40E8A984D48156A271787AB8883F9893D51EC4B563B53");
    // ECB: the padding block is the same whatever came before.
    EXPECT_EQ(Bytes(one->begin() + 8, one->end()), Bytes(three->begin() + 24, three->end()));
}

TEST(CipherTest, AesCbcGivesTheSp800_38aExample) {
    const Bytes key = cipherHex("2b7e151628aed2a6abf7158809cf4f3c");
    const Bytes iv = cipherHex("000102030405060708090a0b0c0d0e0f");
    const Bytes plain =
        cipherHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const auto sealed = crypto::aes128CbcEncrypt(key, iv, plain);
    ASSERT_TRUE(sealed);
    // Two blocks of plain text give 32 bytes, and the padding adds a third block that the example
    // does not list.
    ASSERT_EQ(sealed->size(), 48u);
    EXPECT_EQ(crypto::hexLower(head(*sealed, 32)),
              "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2");
    EXPECT_EQ(crypto::aes128CbcDecrypt(key, iv, *sealed), plain);
}

TEST(CipherTest, RoundTripsEveryLengthAroundTheBlocks) {
    const Bytes desKey = crypto::randomBytes(8);
    const Bytes aesKey = crypto::randomBytes(16);
    const Bytes iv = crypto::randomBytes(16);
    for (std::size_t n = 0; n <= 40; ++n) {
        const Bytes plain = crypto::randomBytes(n);
        const auto des = crypto::desEcbEncrypt(desKey, plain);
        ASSERT_TRUE(des);
        // Padding adds 1 to 8 bytes: a message of 7 bytes gives 8, and one of 8 gives 16.
        EXPECT_EQ(des->size(), (n / 8 + 1) * 8);
        // The optional itself is compared, so for n = 0 the answer must be an empty value and not
        // a missing one.
        EXPECT_EQ(crypto::desEcbDecrypt(desKey, *des), plain);
        const auto aes = crypto::aes128CbcEncrypt(aesKey, iv, plain);
        ASSERT_TRUE(aes);
        EXPECT_EQ(aes->size(), (n / 16 + 1) * 16);
        EXPECT_EQ(crypto::aes128CbcDecrypt(aesKey, iv, *aes), plain);
    }
}

TEST(CipherTest, WrongKeyAndVectorSizesGiveNothing) {
    const Bytes data = crypto::toBytes("payload");
    // 16 and 24 are the key lengths of triple DES, and single DES must refuse them as well.
    for (std::size_t size : {0, 1, 7, 9, 16, 24}) {
        const Bytes key(size, 0x41);
        EXPECT_FALSE(crypto::desEcbEncrypt(key, data)) << size;
        EXPECT_FALSE(crypto::desEcbDecrypt(key, Bytes(8, 0))) << size;
    }
    const Bytes iv(16, 0);
    // 24 and 32 bytes are proper AES keys, but not for AES-128, which takes 16 only. The same
    // sizes then serve as wrong vectors beside a good key.
    for (std::size_t size : {0, 8, 15, 17, 24, 32}) {
        const Bytes key(size, 0x41);
        EXPECT_FALSE(crypto::aes128CbcEncrypt(key, iv, data)) << size;
        EXPECT_FALSE(crypto::aes128CbcEncrypt(Bytes(16, 1), Bytes(size, 0), data)) << size;
        EXPECT_FALSE(crypto::aes128CbcDecrypt(Bytes(16, 1), Bytes(size, 0), Bytes(16, 0))) << size;
    }
}

TEST(CipherTest, TruncatedOrBadlyPaddedCipherTextGivesNothing) {
    const Bytes key = crypto::toBytes("8bytekey");
    // The first block alone decrypts to a block ending in 0x00, which is no valid padding.
    const auto sealed = crypto::desEcbEncrypt(key, crypto::toBytes(std::string("AAAAAAA\0", 8)));
    ASSERT_TRUE(sealed);
    // In order: nothing at all, a cut inside the first block, a cut that loses the padding block,
    // a cut inside the padding block, and 15 bytes left after dropping the first.
    const std::vector<Bytes> bad = {
        {},
        head(*sealed, 7),
        head(*sealed, 8),
        head(*sealed, 15),
        Bytes(sealed->begin() + 1, sealed->end()),
    };
    for (const auto& b : bad) EXPECT_FALSE(crypto::desEcbDecrypt(key, b)) << b.size();

    const Bytes aesKey(16, 7), iv(16, 9);
    const auto aes = crypto::aes128CbcEncrypt(aesKey, iv, Bytes(16, 0));
    ASSERT_TRUE(aes);
    // The first block decrypts to 16 zero bytes. Its last byte would be the padding length, and 0
    // is not a valid one.
    EXPECT_FALSE(crypto::aes128CbcDecrypt(aesKey, iv, head(*aes, 16)));
    EXPECT_FALSE(crypto::aes128CbcDecrypt(aesKey, iv, head(*aes, 31)));
    EXPECT_FALSE(crypto::aes128CbcDecrypt(aesKey, iv, {}));
}

TEST(CipherTest, FailuresLeaveNoErrorsOnTheOpenSslQueue) {
    // OpenSSL keeps an error queue for each thread, so what earlier calls left there must go first
    // or the final peek could report it.
    ERR_clear_error();
    EXPECT_FALSE(crypto::desEcbDecrypt(Bytes(8, 1), Bytes(7, 0)));
    EXPECT_FALSE(crypto::aes128CbcDecrypt(Bytes(16, 1), Bytes(16, 0), Bytes(16, 0)));
    EXPECT_EQ(ERR_peek_error(), 0u);
}

TEST(CipherTest, WorksFromManyThreadsAtOnce) {
    const Bytes key = cipherHex("0123456789ABCDEF");
    const Bytes plain = crypto::toBytes("Now is the time for all ");
    const Bytes expected = crypto::desEcbEncrypt(key, plain).value();
    std::vector<std::thread> threads;
    // Each thread counts in its own element and the vector never grows, so no lock is needed. The
    // counts are read only after the joins.
    std::vector<int> mismatches(8, 0);
    for (int t = 0; t < 8; ++t) {
        // t is captured by value because the loop changes it while the threads run. The other
        // variables are shared by reference and outlive the threads through the joins.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                if (crypto::desEcbEncrypt(key, plain) != expected) ++mismatches[t];
                if (crypto::desEcbDecrypt(key, expected) != plain) ++mismatches[t];
            }
        });
    }
    for (auto& th : threads) th.join();
    for (int m : mismatches) EXPECT_EQ(m, 0);
}
