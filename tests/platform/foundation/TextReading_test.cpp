/*
 * Reads numbers and truth values from loose text, where a usable beginning counts, the rest is
 * ignored and unusable text gives zero or false. It also writes doubles as short text.
 */
#include "platform/foundation/TextReading.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::TextReading;

TEST(TextReadingTest, IntegerReadingTakesTheLeadingNumber) {
    // Leading blanks and one sign are accepted, but digits must follow the sign directly, so "- 3"
    // gives 0. Values out of range stop at the nearest 64-bit limit instead of wrapping.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"42", 42},
        {"  -17x", -17},
        {"+5", 5},
        {"abc", 0},
        {"", 0},
        {"1.9", 1},
        {"99999999999999999999", INT64_MAX},
        {"-99999999999999999999", INT64_MIN},
        {"-9223372036854775808", INT64_MIN},
        {"- 3", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TextReading::integerValue(text), expected) << text;
}

TEST(TextReadingTest, BoolReadingLooksAtTheFirstMeaningfulCharacter) {
    // Blanks, a sign and leading zeros are skipped: "007" is decided by the 7, while "000" runs
    // out of characters and is false.
    for (const char* yes : {"YES", "yes", "true", "T", " 1", "007", "-2", "y"}) {
        EXPECT_TRUE(TextReading::boolValue(yes)) << yes;
    }
    for (const char* no : {"NO", "false", "0", "", "000", " ", "abc", "-0"}) {
        EXPECT_FALSE(TextReading::boolValue(no)) << no;
    }
}

TEST(TextReadingTest, DoubleReadingAndNumberText) {
    EXPECT_EQ(TextReading::doubleValue(" 2.5e1x"), 25.0);
    EXPECT_EQ(TextReading::doubleValue("+.5"), 0.5);
    EXPECT_EQ(TextReading::doubleValue("x"), 0.0);
    // Too small for a double, so it becomes 0, while 1e400 is too large and becomes infinity.
    EXPECT_EQ(TextReading::doubleValue("1e-400"), 0.0);
    EXPECT_TRUE(std::isinf(TextReading::doubleValue("1e400")));
    EXPECT_EQ(TextReading::numberText(3.0), "3");
    EXPECT_EQ(TextReading::numberText(-0.5), "-0.5");
    EXPECT_EQ(TextReading::numberText(0.1), "0.1");
    EXPECT_EQ(TextReading::numberText(1e300), "1e+300");
}
