/*
 * Checks the Base64 and hex conversions against fixed texts and the random bytes for count and
 * difference. A decoder's result compares equal to the bytes when the text is accepted and tests
 * false when it is refused, so an empty result and a refusal stay apart.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/crypto/Crypto.h"

namespace crypto = platform::crypto;
using crypto::Bytes;

TEST(EncodingTest, Base64GivesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(crypto::base64Encode(crypto::toBytes(plain)), encoded);
        EXPECT_EQ(crypto::base64Decode(encoded), crypto::toBytes(plain)) << encoded;
    }
    // 256 bytes are 85 groups of three and one left over, so this round trip covers each byte
    // value and ends in two padding signs.
    Bytes all(256);
    for (int i = 0; i < 256; ++i) all[i] = static_cast<std::uint8_t>(i);
    EXPECT_EQ(crypto::base64Decode(crypto::base64Encode(all)), all);
}

TEST(EncodingTest, Base64DecodingIsStrict) {
    // "Zh==" and "Zm9=" have the right shape, but their last letter carries bits that no byte
    // uses: g is 32 while h is 33, so "Zg==" is the one spelling of "f".
    for (const char* bad : {"Zg", "Zg=", "Zm9", "Z===", "====", "Zm9v*A==", "Zm9v\n", " Zm9v",
                            "Zg==Zg==", "=Zg=", "Zh==", "Zm9=", "Zm-v", "Zm_v", "Zm9v\xc3\xa9=="}) {
        EXPECT_FALSE(crypto::base64Decode(bad)) << bad;
    }
}

TEST(EncodingTest, HexInBothCasesAndStrictDecoding) {
    const Bytes bytes = {0x0A, 0xFF, 0x00, 0x7B};
    EXPECT_EQ(crypto::hexUpper(bytes), "0AFF007B");
    EXPECT_EQ(crypto::hexLower(bytes), "0aff007b");
    EXPECT_EQ(crypto::hexDecode("0aFF007b"), bytes);
    EXPECT_EQ(crypto::hexDecode(""), Bytes{});
    for (const char* bad : {"0", "0AF", "0G", "g0", " 0A", "0x0A", "-1"}) {
        EXPECT_FALSE(crypto::hexDecode(bad)) << bad;
    }
}

TEST(EncodingTest, RandomBytesHaveTheCountAndDiffer) {
    EXPECT_TRUE(crypto::randomBytes(0).empty());
    std::set<Bytes> seen;
    for (int i = 0; i < 16; ++i) {
        const Bytes b = crypto::randomBytes(16);
        ASSERT_EQ(b.size(), 16u);
        seen.insert(b);
    }
    // A set drops duplicates, so a size of 16 means that no two draws were equal.
    EXPECT_EQ(seen.size(), 16u);
}
