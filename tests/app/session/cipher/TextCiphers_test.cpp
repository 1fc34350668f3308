/*
 * Checks the string helpers for MD5, DES and HMAC-SHA1 against published digests, fixed values and
 * the openssl command line. The two DES helpers give the same cipher text and differ in the case
 * of their hex digits. For a fresh time stamp the expected token is computed by a shell pipeline,
 * so that test needs a shell with openssl and od. Several cases fix the limits of the input: zero
 * bytes end a text, short DES keys are refused, and HMAC takes ASCII only.
 */
#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>

#include "app/session/cipher/NSString_DESCryptor.h"
#include "app/session/cipher/NSString_Enctypt.h"
#include "app/session/cipher/NSString_JixCryptor.h"
#include "platform/crypto/Crypto.h"

namespace crypto = platform::crypto;

namespace {

// What the openssl command line makes of the text under the 8-byte key, as lower-case hex.
std::string opensslDesEcbHex(const std::string& text, const std::string& key) {
    // The text stands inside single quotes for the shell, so it must not contain one itself.
    // printf adds no newline, which would otherwise be enciphered too. DES sits in OpenSSL's
    // legacy provider, and naming that one means the default must be named as well.
    const std::string command = "printf '%s' '" + text + "' | openssl enc -des-ecb -K " +
                                crypto::hexLower(crypto::toBytes(key)) +
                                " -provider legacy -provider default | od -An -v -tx1";
    FILE* pipe = popen(command.c_str(), "r");
    // An empty answer makes the caller's comparison fail, since a real token is never empty.
    if (pipe == nullptr) return {};
    std::string out;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        for (const char* c = buffer.data(); *c != '\0'; ++c) {
            // od puts spaces and line breaks between the bytes. Keeping hex digits only removes
            // them, and it does not matter where fgets splits a line.
            if (std::isxdigit(static_cast<unsigned char>(*c))) out.push_back(*c);
        }
    }
    pclose(pipe);
    return out;
}

}  // namespace

TEST(NSString_JixCryptorTest, Md5GivesThePublishedValuesInLowerCase) {
    // The 62-character text is shorter than MD5's 64-byte block, but its padding and length no
    // longer fit and need a second one. The 80 digits exceed a block by themselves.
    const std::pair<const char*, const char*> cases[] = {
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
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(NSString_JixCryptor::encryptUsingMD5(text), digest);
    }
    // The explicit length keeps the zero byte and "def" in the string; without it the literal
    // would end at "abc" and prove nothing.
    EXPECT_EQ(NSString_JixCryptor::encryptUsingMD5(std::string("abc\0def", 7)),
              "900150983cd24fb0d6963f7d28e17f72");  // read up to the first zero byte
}

TEST(NSString_JixCryptorTest, SessionKeyTokenMatchesTheOpensslCommandLine) {
    // Worked out once with the command line; the second check asks it again for a fresh time.
    EXPECT_EQ(NSString_JixCryptor::encryptUsingDESWithKey("1700000000123", "Ab3dE6gH"),
              "5d07745101c9732fc3fbb595fe5347bc");

    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string millis = std::to_string(static_cast<unsigned long long>(now));
    // Thirteen digits pad to 16 bytes, which is why the token below must have 32 hex digits.
    ASSERT_EQ(millis.size(), 13u);
    const auto token = NSString_JixCryptor::encryptUsingDESWithKey(millis, "q9Wk2LmZ");
    ASSERT_TRUE(token);
    EXPECT_EQ(token->size(), 32u);
    EXPECT_EQ(*token, opensslDesEcbHex(millis, "q9Wk2LmZ"));
}

TEST(NSString_DESCryptorTest, UpperCaseHexUnderTheFirstEightKeyBytes) {
    const auto upper = NSString_DESCryptor::DESEncryptWithKey("1700000000123", "Ab3dE6gH");
    EXPECT_EQ(upper, "5D07745101C9732FC3FBB595FE5347BC");
    // Key characters after the eighth are ignored.
    EXPECT_EQ(NSString_DESCryptor::DESEncryptWithKey("1700000000123", "Ab3dE6gH-and-more"), upper);
    EXPECT_EQ(NSString_JixCryptor::encryptUsingDESWithKey("1700000000123", "Ab3dE6gH"),
              "5d07745101c9732fc3fbb595fe5347bc");
    // Keys under eight characters are refused here, not filled with zero bytes.
    for (const char* shortKey : {"", "k", "1234567"}) {
        EXPECT_FALSE(NSString_DESCryptor::DESEncryptWithKey("text", shortKey)) << shortKey;
        EXPECT_FALSE(NSString_JixCryptor::encryptUsingDESWithKey("text", shortKey)) << shortKey;
    }
    // An empty text still makes one block of padding.
    EXPECT_EQ(NSString_DESCryptor::DESEncryptWithKey("", "Ab3dE6gH")->size(), 16u);
}

TEST(NSString_EnctyptTest, HmacSha1AsBase64) {
    // RFC 2202 case 2: effcdf6ae5eb2fa2d27416d5f184df9c259a7c79.
    EXPECT_EQ(NSString_Enctypt::Base_HmacSha1("Jefe", "what do ya want for nothing?"),
              "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    for (const char* data : {"", "a", "appId=1&mobile=13800000000&timestamp=2024-01-01 08:00:00"}) {
        const auto sign = NSString_Enctypt::Base_HmacSha1("secret", data);
        ASSERT_TRUE(sign);
        // A SHA-1 digest has 20 bytes whatever the data. Eighteen of them give 24 characters, and
        // the last two give three more and one "=".
        EXPECT_EQ(sign->size(), 28u);
        EXPECT_EQ(sign->back(), '=');
    }
    // The lengths 6 and 30 include a zero byte and one character after it. The unchanged signature
    // shows that both key and data are read only up to the zero.
    EXPECT_EQ(NSString_Enctypt::Base_HmacSha1(std::string("Jefe\0x", 6),
                                              std::string("what do ya want for nothing?\0y", 30)),
              "7/zfauXrL6LSdBbV8YTfnCWafHk=");
    EXPECT_FALSE(NSString_Enctypt::Base_HmacSha1("密钥", "data"));
    EXPECT_FALSE(NSString_Enctypt::Base_HmacSha1("key", "数据"));
}
