// The account module's XXTEA texts against vectors from tools/xxtea-vectors.py, which works
// from the cipher's formulas alone: a round trip through this code could not catch a wrong mix.

#include <gtest/gtest.h>

#include "account/crypto/TovraEncryptorXXTEA.h"

namespace {

TEST(TovraEncryptorXXTEA, TextsGiveTheIndependentScriptsVectors) {
    struct Vector {
        const char* text;
        const char* key;
        const char* hex;
    };
    const Vector vectors[] = {
        {"a", "secret7", "d31595f8d14fdda3"},
        {"abcd", "secret7", "4ded214457cf1f28"},
        {"hello", "secret7", "77661e4dc828a7a657d40766"},
        {"岚桥学苑", "0123456789abcdef", "f09772ec4e50ce9dfb680dd1d6a55d1e"},
        {"hello", "0123456789abcdefGHIJ", "44b08d5d74d5d9c96a2daedd"},
    };
    for (const auto& v : vectors) {
        EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr(v.text, v.key), v.hex) << v.text;
        EXPECT_EQ(TovraEncryptorXXTEA::XXTEADEncryptStr(v.hex, v.key), v.text) << v.text;
        std::string upper = v.hex;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        EXPECT_EQ(TovraEncryptorXXTEA::XXTEADEncryptStr(upper, v.key), v.text) << v.text;
    }
}

TEST(TovraEncryptorXXTEA, LengthsAndKeyPaddingFollowTheWordLayout) {
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr("x", "k").size(), 16u);
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr("wxyz", "k").size(), 16u);
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr("vwxyz", "k").size(), 24u);
    // A 20-byte key is its first 16 bytes; a 5-byte key is followed by 11 zero bytes.
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr("hello", "0123456789abcdefGHIJ"),
              TovraEncryptorXXTEA::XXTEAEncryptStr("hello", "0123456789abcdef"));
    const auto padded = TovraEncryptorXXTEA::encryptBytes(
        platform::crypto::toBytes("hello"), std::string("abcde") + std::string(11, '\0'));
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr("hello", "abcde"),
              platform::crypto::hexLower(padded));
    // Texts are read up to a first zero byte.
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr(std::string("hello\0tail", 10), "secret7"),
              "77661e4dc828a7a657d40766");
}

TEST(TovraEncryptorXXTEA, BadInputGivesTheEmptyTextNeverACrash) {
    const auto sealed = TovraEncryptorXXTEA::XXTEAEncryptStr("hello", "secret7");
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {std::nullopt, "secret7"},
        {"", "secret7"},
        {sealed, std::nullopt},
        {sealed, ""},
        {sealed, "wrong-key"},
        {sealed.substr(0, 8), "secret7"},
        {sealed.substr(0, 7), "secret7"},
        {"zzzzzzzzzzzzzzzzzzzzzzzz", "secret7"},
        {"00", "secret7"},
    };
    for (const auto& [hex, key] : cases)
        EXPECT_EQ(TovraEncryptorXXTEA::XXTEADEncryptStr(hex, key), "") << hex.value_or("(nil)");
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr(std::nullopt, "k"), "");
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr("", "k"), "");
    EXPECT_EQ(TovraEncryptorXXTEA::XXTEAEncryptStr("x", ""), "");
    // A length word past the block is refused.
    auto words = TovraEncryptorXXTEA::encryptBytes(platform::crypto::toBytes("abcd"), "k");
    EXPECT_EQ(TovraEncryptorXXTEA::decryptBytes(words, "k"), platform::crypto::toBytes("abcd"));
    EXPECT_FALSE(TovraEncryptorXXTEA::decryptBytes({1, 2, 3}, "k"));
}

}  // namespace
