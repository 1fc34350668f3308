// AES, MD5, HMAC-SHA1 and the hex forms of the account module against the published suites.

#include <gtest/gtest.h>

#include <fstream>

#include "account/core/TovraUtil.h"
#include "account/crypto/TovraAESCrypt.h"
#include "account/crypto/TovraEncryptorRSA.h"
#include "account/crypto/TovraEncryptorXXTEA.h"
#include "account/crypto/TovraMD5Manager.h"
#include "account/crypto/TovraPlainCipher.h"
#include "platform/foundation/Sandbox.h"
#include "tests/app/account/support/AccountFixture.h"

namespace {

using Bytes = TovraBytes::Bytes;

// Published vectors and edge cases are run through the module's AES, MD5, HMAC and hex helpers,
// and the results are compared with known digests or with platform::crypto. Several algorithms
// exist in two forms, a text or file form and a plain byte routine in TovraPlainCipher, and the
// tests hold both to the same output. The plain AES routines take no IV argument but use the one
// in the shared settings, so a test that brings its own IV must store it there first. Hex that
// does not decode becomes empty bytes here, so a mistyped vector fails in the comparison.
Bytes hexBytes(const std::string& hex) {
    return platform::crypto::hexDecode(hex).value_or(Bytes{});
}

// Carries key and IV bytes in a std::string. It is built from iterators, so zero bytes such as the
// first byte of the IV below do not end it.
std::string raw(const std::string& hex) {
    const auto bytes = hexBytes(hex);
    return std::string(bytes.begin(), bytes.end());
}

class TovraCiphersTest : public account::test::AccountFixture {};

// NIST SP 800-38A F.2.1, CBC-AES128: the first four blocks are the published ciphertext, the
// fifth the PKCS#7 block the module adds.
TEST_F(TovraCiphersTest, AesCbcGivesTheNistVectorsThroughBothForms) {
    const std::string key = raw("2b7e151628aed2a6abf7158809cf4f3c");
    const std::string iv = raw("000102030405060708090a0b0c0d0e0f");
    const Bytes plain = hexBytes(
        "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
        "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
    const std::string cipher =
        "7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b2"
        "73bed6b8e3c1743b7116e69e222295163ff1caa1681fac09120eca307586e1a7";
    auto sealed = TovraAESCrypt::AES128EncryptWithKey(key, iv, plain);
    ASSERT_TRUE(sealed);
    // The 64 plaintext bytes already fill four blocks, so the padding takes a whole fifth block:
    // 64 + 16 = 80.
    ASSERT_EQ(sealed->size(), 80u);
    EXPECT_EQ(platform::crypto::hexLower(Bytes(sealed->begin(), sealed->begin() + 64)), cipher);
    EXPECT_EQ(TovraAESCrypt::AES128DecryptWithKey(key, iv, *sealed), plain);

    // The plain routine is handed only data and key. Without this setting it would work with
    // another IV, and its output would differ from the sealed bytes above.
    platform::Settings::shared().set("account.aesIV", iv);
    auto plainRoutine = TovraPlainCipher::aesCbcEncrypt(plain, platform::crypto::toBytes(key));
    ASSERT_TRUE(plainRoutine);
    EXPECT_EQ(*plainRoutine, *sealed);
    EXPECT_EQ(TovraPlainCipher::aesCbcDecrypt(*plainRoutine, platform::crypto::toBytes(key)),
              plain);
}

TEST_F(TovraCiphersTest, TextEncryptionIsUpperHexAndOpensOnlyWithItsKey) {
    auto empty = TovraAESCrypt::encrypt("", "k1k2k3k4k5k6k7k8");
    ASSERT_TRUE(empty);
    // An empty text still gets one full padding block: 16 bytes, written as 32 hex digits.
    EXPECT_EQ(empty->size(), 32u);
    for (char c : *empty) EXPECT_FALSE(c >= 'a' && c <= 'z') << *empty;

    auto sealed = TovraAESCrypt::encrypt("岚桥学苑 token", "k1k2k3k4k5k6k7k8");
    EXPECT_EQ(TovraAESCrypt::decrypt(sealed, "k1k2k3k4k5k6k7k8"), "岚桥学苑 token");
    // Lower-case hex reads the same.
    std::string lower = *sealed;
    std::transform(lower.begin(), lower.end(), lower.begin(), ::tolower);
    EXPECT_EQ(TovraAESCrypt::decrypt(lower, "k1k2k3k4k5k6k7k8"), "岚桥学苑 token");
    // A wrong key, a missing text and a cut text all give no value instead of an error or a
    // partial text. The cut one has 30 digits, which is 15 bytes and so less than a block.
    EXPECT_FALSE(TovraAESCrypt::decrypt(sealed, "other-key-000000"));
    EXPECT_FALSE(TovraAESCrypt::decrypt(std::nullopt, "k1k2k3k4k5k6k7k8"));
    EXPECT_FALSE(TovraAESCrypt::decrypt(sealed->substr(0, 30), "k1k2k3k4k5k6k7k8"));
    // A key over 16 bytes uses its first 16; a shorter one is padded with zero bytes.
    EXPECT_EQ(TovraAESCrypt::encrypt("x", "k1k2k3k4k5k6k7k8-and-more"),
              TovraAESCrypt::encrypt("x", "k1k2k3k4k5k6k7k8"));
    // "short" is 5 bytes, so 11 zero bytes bring it to the 16 that an AES-128 key needs.
    EXPECT_EQ(TovraAESCrypt::encrypt("x", "short"),
              TovraAESCrypt::encrypt("x", std::string("short") + std::string(11, '\0')));
}

TEST_F(TovraCiphersTest, EachProducerWritesHexInItsOwnCase) {
    // 0xAB shows the letter case, and 0x0F shows that the leading zero of a byte is kept.
    const Bytes data = {0xAB, 0x0F};
    EXPECT_EQ(TovraAESCrypt::hex(data, false), "AB0F");
    EXPECT_EQ(TovraAESCrypt::hex(data, true), "ab0f");
    // Empty data gives no value here but an empty text in TovraEncryptorRSA below. There only
    // missing data gives no value, and convertDataToHexStr turns even that into an empty text.
    EXPECT_EQ(TovraAESCrypt::hex({}, true), std::nullopt);
    EXPECT_EQ(TovraEncryptorRSA::hexStringForData(data), "ab0f");
    EXPECT_EQ(TovraEncryptorRSA::hexStringForData(Bytes{}), "");
    EXPECT_EQ(TovraEncryptorRSA::hexStringForData(std::nullopt), std::nullopt);
    EXPECT_EQ(TovraEncryptorRSA::convertDataToHexStr(std::nullopt), "");
    EXPECT_EQ(TovraEncryptorXXTEA::hexStringForData(data), "ab0f");
    EXPECT_EQ(TovraMD5Manager::md5String("a"), "0CC175B9C0F1B6A831C399E269772661");
    EXPECT_EQ(TovraUtil::hmacSha1WithKey("Jefe", "what do ya want for nothing?"),
              "EFFCDF6AE5EB2FA2D27416D5F184DF9C259A7C79");
}

TEST_F(TovraCiphersTest, HexIsReadLenientlyAsTheServiceWritesIt) {
    struct Case {
        std::optional<std::string> hex;
        std::optional<Bytes> bytes;
    };
    // Digits are taken in pairs. A character that is not a hex digit counts as 0 and still holds
    // its place, so "g1 2" is read as "g1" and " 2", giving 01 and 02. A lone last digit is the
    // high half of its byte, so "ABC" gives AB and C0. Empty text gives empty bytes, while missing
    // text gives no value.
    const Case cases[] = {
        {"ABC", Bytes{0xAB, 0xC0}},
        {"zz", Bytes{0x00}},
        {"az", Bytes{0xA0}},
        {"za", Bytes{0x0A}},
        {"", Bytes{}},
        {std::nullopt, std::nullopt},
        {"0aFf", Bytes{0x0A, 0xFF}},
        {"g1 2", Bytes{0x01, 0x02}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TovraAESCrypt::dataForHexString(c.hex), c.bytes) << c.hex.value_or("(nil)");
        EXPECT_EQ(TovraEncryptorXXTEA::dataForHexString(c.hex), c.bytes);
    }
}

TEST_F(TovraCiphersTest, Md5GivesTheRfc1321SuiteForTextsAndFiles) {
    const std::pair<std::string, std::string> suite[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    const auto folder = platform::Sandbox::current()->caches();
    // The folder has to exist before the loop, since an ofstream does not create it and would fail
    // without an exception.
    std::filesystem::create_directories(folder);
    const auto file = folder / "md5.bin";
    for (const auto& [text, digest] : suite) {
        std::string upper = digest;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        EXPECT_EQ(TovraMD5Manager::md5String(text), upper);
        // The temporary stream truncates the file left by the previous round and closes it at the
        // end of the statement, so the whole text is on disk before it is hashed.
        std::ofstream(file, std::ios::binary) << text;
        EXPECT_EQ(TovraMD5Manager::newGetFileMD5AtPath(file.string()), digest);
        EXPECT_EQ(TovraMD5Manager::getFileMD5WithPath(file.string()), digest);
        auto plain = TovraPlainCipher::md5(platform::crypto::toBytes(text));
        // The plain routine returns the 16 digest bytes followed by one zero byte, which is left
        // out of the hex comparison.
        ASSERT_EQ(plain.size(), 17u);
        EXPECT_EQ(plain.back(), 0);
        EXPECT_EQ(platform::crypto::hexLower(Bytes(plain.begin(), plain.end() - 1)), digest);
    }
    // A text is read up to its first zero byte; nil gives the empty text.
    EXPECT_EQ(TovraMD5Manager::md5String(std::string("abc\0def", 7)),
              "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(TovraMD5Manager::md5String(std::nullopt), "");
    // md5Encode keeps its prefix even when there is nothing to hash, unlike md5String, which gives
    // an empty text.
    EXPECT_EQ(TovraMD5Manager::md5Encode(std::nullopt), "{MD5}");
    EXPECT_EQ(TovraMD5Manager::md5Encode("a"), "{MD5}0CC175B9C0F1B6A831C399E269772661");
    // A file larger than one read, and one that is not there.
    std::ofstream(file, std::ios::binary) << std::string(20000, 'z');
    EXPECT_EQ(TovraMD5Manager::newGetFileMD5AtPath(file.string()),
              platform::crypto::hexLower(platform::crypto::md5(std::string(20000, 'z'))));
    // The two file functions report a missing file differently: this one returns a fixed message
    // in place of a digest, the other no value. A caller of the first must compare with that
    // message.
    EXPECT_EQ(TovraMD5Manager::newGetFileMD5AtPath("/nonexistent/md5"), "ERROR GETTING FILE MD5");
    EXPECT_EQ(TovraMD5Manager::getFileMD5WithPath("/nonexistent/md5"), std::nullopt);
    EXPECT_EQ(TovraMD5Manager::getFileMD5WithPath(""), std::nullopt);
}

// RFC 2202 through the module's HMAC, and a message far longer than a fixed work buffer.
TEST_F(TovraCiphersTest, HmacSha1GivesRfc2202AndTakesMessagesOfAnyLength) {
    EXPECT_EQ(TovraUtil::hmacSha1WithKey(std::string(20, '\x0b'), "Hi There"),
              "B617318655057264E28BC0B6FB378C8EF146BE00");
    // The 80-byte key is longer than SHA-1's 64-byte block, so HMAC hashes it first. The 20-byte
    // key above is used as it is.
    EXPECT_EQ(TovraUtil::hmacSha1WithKey(std::string(80, '\xaa'),
                                         "Test Using Larger Than Block-Size Key - Hash Key First"),
              "AA4AE5E15272D00E95705637CE8A3B55ED402112");
    EXPECT_EQ(TovraUtil::hmacSha1WithKey(std::nullopt, "x"), "");
    EXPECT_EQ(TovraUtil::hmacSha1WithKey("k", std::nullopt), "");

    // 1 << 20 is 1,048,576 characters. No published digest is at hand for it, so the platform's
    // own HMAC serves as the reference for both forms.
    const std::string longMessage(1 << 20, 'p');
    const auto mac = TovraPlainCipher::hmacSha1(platform::crypto::toBytes(longMessage),
                                                platform::crypto::toBytes("key"));
    const auto reference = platform::crypto::hmacSha1("key", longMessage);
    EXPECT_EQ(mac, Bytes(reference.begin(), reference.end()));
    EXPECT_EQ(TovraUtil::hmacSha1WithKey("key", longMessage),
              platform::crypto::hexUpper(reference));
}

TEST_F(TovraCiphersTest, ThePlainAesRoutinesKeepTheirLengthRulesAndLenientPadding) {
    const Bytes key(16, 0x42);
    // Padding adds at least one byte, so 16 bytes grow to 32 while 15 bytes fit in one block of
    // 16.
    EXPECT_EQ(TovraPlainCipher::aesCbcEncrypt(Bytes(16, 1), key)->size(), 32u);
    EXPECT_EQ(TovraPlainCipher::aesCbcEncrypt(Bytes(15, 1), key)->size(), 16u);
    // Empty input is refused in both directions, although TovraAESCrypt::encrypt accepts an empty
    // text. Inputs over kLongestInput are refused as well, and so is a ciphertext that is not
    // whole blocks, such as 17 bytes.
    EXPECT_FALSE(TovraPlainCipher::aesCbcEncrypt({}, key));
    EXPECT_FALSE(
        TovraPlainCipher::aesCbcEncrypt(Bytes(TovraPlainCipher::kLongestInput + 1, 1), key));
    EXPECT_FALSE(TovraPlainCipher::aesCbcDecrypt(Bytes(17, 1), key));
    EXPECT_FALSE(TovraPlainCipher::aesCbcDecrypt({}, key));
    auto sealed = TovraPlainCipher::aesCbcEncrypt(platform::crypto::toBytes("seven b"), key);
    EXPECT_EQ(TovraPlainCipher::aesCbcDecrypt(*sealed, key), platform::crypto::toBytes("seven b"));
    // A last byte outside 1 to 16 leaves the block whole.
    const auto iv = TovraBytes::sixteenBytes(account::test::kIV);
    Bytes block(16, 0x00);
    auto unpadded = platform::crypto::aes128CbcEncrypt(key, iv, block);
    // The platform call adds a padding block of its own. Keeping only the first 16 bytes leaves a
    // ciphertext whose plaintext ends in 0x00, which is no valid padding count.
    Bytes firstBlock(unpadded->begin(), unpadded->begin() + 16);
    EXPECT_EQ(TovraPlainCipher::aesCbcDecrypt(firstBlock, key), block);
    TovraPlainCipher::Sha1 sha1;
    // "ab" and "c" arrive in separate updates and must give the digest of "abc". The digest is
    // read after final().
    sha1.update(platform::crypto::toBytes("ab"));
    sha1.update(platform::crypto::toBytes("c"));
    sha1.final();
    EXPECT_EQ(platform::crypto::hexLower(sha1.digest()),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
}

}  // namespace
