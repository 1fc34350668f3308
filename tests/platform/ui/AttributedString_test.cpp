/*
 * Checks that an attributed string keeps its runs in step with its text while ranges are styled,
 * replaced and appended. Ranges count UTF-16 units, and neighbouring runs with equal attributes
 * become one.
 */
#include "platform/ui/AttributedString.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TextAttributes colored(Color color) {
    TextAttributes a;
    a.foregroundColor = color;
    return a;
}

std::vector<std::pair<Utf16Range, std::optional<Color>>> runsOf(const AttributedString& s) {
    std::vector<std::pair<Utf16Range, std::optional<Color>>> runs;
    for (const auto& run : s.runs()) runs.emplace_back(run.range, run.attributes.foregroundColor);
    return runs;
}

TEST(AttributedStringTest, RangesSplitAndMergeRuns) {
    AttributedString s("abcdef");
    s.addAttributes(colored(Color::redColor()), {1, 2});
    // Units 1-2 and unit 3 are both red now, so they merge into the single run {1, 3}.
    s.addAttributes(colored(Color::redColor()), {3, 1});
    using R = std::vector<std::pair<Utf16Range, std::optional<Color>>>;
    EXPECT_EQ(runsOf(s),
              (R{{{0, 1}, std::nullopt}, {{1, 3}, Color::redColor()}, {{4, 2}, std::nullopt}}));
    // The length of 100 is cut to the text's 6 units.
    s.setAttributes({}, {0, 100});
    EXPECT_EQ(runsOf(s), (R{{{0, 6}, std::nullopt}}));
    s.addAttributes(colored(Color::blueColor()), {9, 1});  // past the end: nothing
    EXPECT_EQ(s.runs().size(), 1u);
}

TEST(AttributedStringTest, ReplacingKeepsTheRunsAroundAndCountsUnits) {
    // The literal is split before "cd" because a hex escape would take c and d as further digits.
    AttributedString s(
        "ab\xF0\x9F\x98\x80"
        "cd");  // a b 😀(2) c d: 6 units
    ASSERT_EQ(s.length(), 6u);
    s.addAttributes(colored(Color::redColor()), {4, 2});
    // Removes "b" and both units of the emoji, so red moves from unit 4 to 3.
    ASSERT_TRUE(s.replaceCharactersInRange({1, 3}, "XY"));
    EXPECT_EQ(s.string(), "aXYcd");
    EXPECT_EQ(s.length(), 5u);
    EXPECT_EQ(s.attributesAtIndex(3).foregroundColor, Color::redColor());
    EXPECT_FALSE(s.attributesAtIndex(1).foregroundColor);
    // Text inserted at the end takes the colour before it.
    ASSERT_TRUE(s.replaceCharactersInRange({5, 0}, "!"));
    EXPECT_EQ(s.attributesAtIndex(5).foregroundColor, Color::redColor());
    EXPECT_FALSE(s.replaceCharactersInRange({7, 0}, "x"));
    AttributedString tail("zz", colored(Color::greenColor()));
    s.appendAttributedString(tail);
    EXPECT_EQ(s.string(), "aXYcd!zz");
    EXPECT_EQ(s.attributesAtIndex(7).foregroundColor, Color::greenColor());
}

}  // namespace
}  // namespace platform
