#include "platform/foundation/Utf16.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>

namespace platform {
namespace {

// U+1F600 (a pair), U+4E2D (three bytes), and ASCII.
const std::string kGrin = "\xF0\x9F\x98\x80";
const std::string kZhong = "\xE4\xB8\xAD";

TEST(Utf16Test, LengthCountsUnitsAsThePlatformDoes) {
    struct Case {
        std::string text;
        std::size_t units;
    };
    const Case cases[] = {
        {"", 0},
        {"abc", 3},
        {kZhong + kZhong, 2},
        {kGrin, 2},
        {"a" + kGrin + "b", 4},
        {"\xC3\xA9", 1},      // é
        {"\xFF", 1},          // malformed byte
        {"\xE4\xB8", 2},      // a truncated sequence: each byte is malformed
        {"\xED\xA0\x80", 3},  // an encoded surrogate is three malformed bytes
        {"\xC0\xAF", 2},      // overlong
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utf16::length(c.text), c.units);
    }
}

TEST(Utf16Test, CutsNeverSplitAPair) {
    const std::string text = "a" + kGrin + "b" + kZhong;  // units: a=0, grin=1..2, b=3, zhong=4
    struct Case {
        std::size_t location, length;
        std::string expected;
    };
    const Case cases[] = {
        {0, 1, "a"},         {0, 2, "a"},  // the pair's first half is left out
        {0, 3, "a" + kGrin}, {1, 2, kGrin},
        {2, 2, "b"},  // starts inside the pair
        {2, 1, ""},          {3, 100, "b" + kZhong},
        {5, 1, ""},          {100, 1, ""},
        {0, SIZE_MAX, text}, {4, SIZE_MAX, kZhong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.location) + "+" + std::to_string(c.length));
        EXPECT_EQ(Utf16::substring(text, c.location, c.length), c.expected);
    }
    EXPECT_EQ(Utf16::prefix(kGrin + kGrin, 3), kGrin);
    // The prefix's bytes equal the text's size exactly when the text fits whole.
    for (std::size_t units = 0; units <= 6; ++units) {
        SCOPED_TRACE(units);
        const std::size_t bytes = Utf16::prefixBytes(text, units);
        EXPECT_EQ(text.substr(0, bytes), Utf16::substring(text, 0, units));
        EXPECT_EQ(bytes == text.size(), Utf16::length(text) <= units);
    }
    EXPECT_EQ(Utf16::prefixBytes("\xFF\xFFz", 2), 2u);  // a malformed byte is one unit
    std::string spare;
    EXPECT_EQ(Utf16::shortened(text, 5, spare), text);
    EXPECT_EQ(Utf16::shortened(text, 2, spare), "a...");
    Utf16::CutRoom<2> room;
    EXPECT_EQ(Utf16::shortened(text, room), "a...");
    // The room holds the longest cut: two units of three bytes each.
    Utf16::CutRoom<2> full;
    EXPECT_EQ(Utf16::shortened(kZhong + kZhong + kZhong, full), kZhong + kZhong + "...");
}

// Long texts of plain pieces (ASCII, CJK, full-width punctuation) are counted many bytes at a
// time; every other piece, and a plain piece broken at any byte, must still count as decoded.
TEST(Utf16Test, PrefixBytesAgreesWithTheCutForEveryMixOfPieces) {
    const std::string plain[] = {"a", " ", kZhong, "\xEF\xBC\x8C", "\xEE\x80\x80"};
    const std::string other[] = {
        kGrin,          "\xC3\xA9",     "\xE0\xA0\x80", "\xED\x9F\xBF",          // well formed
        "\xED\xA0\x80", "\xE0\x80\x80", "\x80",         "\xE4\xB8",     "\xFF",  // malformed
    };
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const std::size_t pieces = 6 + random() % 40;
        for (std::size_t p = 0; p < pieces; ++p) {
            const bool rare = round % 2 == 1 && random() % 12 == 0;
            text += rare ? other[random() % std::size(other)] : plain[random() % std::size(plain)];
        }
        if (round % 5 == 4) text.resize(text.size() - 1 - random() % 2);  // a plain piece broken
        const std::size_t length = Utf16::length(text);
        for (std::size_t units = 0; units <= length + 1; ++units) {
            SCOPED_TRACE(text + " at " + std::to_string(units));
            const std::size_t bytes = Utf16::prefixBytes(text, units);
            ASSERT_EQ(text.substr(0, bytes), Utf16::substring(text, 0, units));
            ASSERT_EQ(bytes == text.size(), length <= units);
        }
    }
}

TEST(Utf16Test, ReplacingWidensToWholeCodePointsAndRefusesRangesOutside) {
    const std::string text = "a" + kGrin + "b";  // 4 units
    struct Case {
        Utf16Range range;
        std::string replacement;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {{0, 0}, "x", "x" + text},
        {{4, 0}, "x", text + "x"},
        {{1, 2}, "", "ab"},
        {{2, 1}, "", "ab"},                 // half a pair removes the whole pair
        {{2, 0}, "x", "ax" + kGrin + "b"},  // an insertion inside a pair goes before it
        {{3, 1}, kZhong, "a" + kGrin + kZhong},
        {{5, 0}, "x", std::nullopt},
        {{3, 2}, "x", std::nullopt},
        {{SIZE_MAX, 2}, "x", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.range.location) + "+" + std::to_string(c.range.length));
        EXPECT_EQ(Utf16::replacing(text, c.range, c.replacement), c.expected);
    }
    EXPECT_EQ(Utf16::composedRange(text, {2, 0}), (Utf16Range{1, 0}));
    EXPECT_EQ(Utf16::composedRange(text, {2, 1}), (Utf16Range{1, 2}));
    EXPECT_EQ(Utf16::composedRange(text, {3, 9}), (Utf16Range{3, 1}));
}

TEST(Utf16Test, RoundTripsThroughUnitsAndRepairsLoneSurrogates) {
    const std::string text = "x" + kGrin + kZhong;
    const std::u16string units = Utf16::toUtf16(text);
    EXPECT_EQ(units, (std::u16string{u'x', 0xD83D, 0xDE00, 0x4E2D}));
    EXPECT_EQ(Utf16::fromUtf16(units), text);
    EXPECT_EQ(Utf16::fromUtf16(std::u16string{0xD83D, u'a'}),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(Utf16::fromUtf16(std::u16string{0xDE00}), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16::encode(0x110000), "\xEF\xBF\xBD");
}

TEST(Utf16Test, MalformedBytesAreKeptInCuts) {
    const std::string text =
        "a\xFF"
        "b";
    EXPECT_EQ(Utf16::length(text), 3u);
    EXPECT_EQ(Utf16::substring(text, 1, 2),
              "\xFF"
              "b");
    const auto points = Utf16::codePoints(text);
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[1].value, Utf16::kReplacement);
}

}  // namespace
}  // namespace platform
