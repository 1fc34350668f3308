#include "app/session/cipher/NSString_HEX.h"

#include <gtest/gtest.h>

using platform::crypto::Bytes;

TEST(NSString_HEXTest, HexStringFromDataIsUpperCase) {
    EXPECT_EQ(NSString_HEX::hexStringFromData({0x0A, 0xFF}), "0AFF");
    EXPECT_EQ(NSString_HEX::hexStringFromData({}), "");
}

TEST(NSString_HEXTest, DataFromHexStringReadsPairsLikeAStringToNumberConversion) {
    const std::pair<const char*, Bytes> cases[] = {
        {"0AFF", {0x0A, 0xFF}},
        {"0aff", {0x0A, 0xFF}},
        {"", {}},
        {"A", {}},        // shorter than a pair
        {"ABC", {0xAB}},  // a last single character is ignored
        {"G1", {0x00}},   // stops at once
        {"1G", {0x01}},   // stops after the first digit
        {"  ", {0x00}},
        {"-1", {0x00}},
        {"0x12", {0x00, 0x12}},
        {"中1", {0x00}},  // one UTF-16 unit and a digit: one pair
        {"A中", {0x0A}},
        {"😀AB", {0x00, 0xAB}},  // two UTF-16 units
    };
    for (const auto& [text, bytes] : cases) {
        EXPECT_EQ(NSString_HEX::dataFromHexString(text), bytes) << text;
    }
    // Bytes that are no UTF-8 text are never digits.
    for (std::uint8_t b : NSString_HEX::dataFromHexString("\xff\xfe\x80\xc3")) EXPECT_EQ(b, 0);
}
