// Whole-text work on runs: adding many ranges' attributes in one pass gives what adding them one
// by one gives, and each run's characters are cut as a substring of the run's range is.
#include "platform/ui/AttributedRuns.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TextAttributes named(const std::string& value, std::optional<Color> color = std::nullopt) {
    TextAttributes a;
    a.named["k"] = value;
    a.foregroundColor = color;
    return a;
}

bool sameRuns(const AttributedString& a, const AttributedString& b) {
    if (a.string() != b.string() || a.runs().size() != b.runs().size()) return false;
    for (std::size_t i = 0; i < a.runs().size(); ++i) {
        if (!(a.runs()[i].range == b.runs()[i].range) ||
            !(a.runs()[i].attributes == b.runs()[i].attributes))
            return false;
    }
    return true;
}

TEST(AttributedRunsTest, AddingManyRangesAtOnceIsAddingThemOneByOne) {
    // "ab😀cd中e": the pair is units 2-3.
    AttributedString base(
        "ab\xF0\x9F\x98\x80"
        "cd\xE4\xB8\xAD"
        "e\xFF"
        "f");
    base.addAttributes(named("base", Color::redColor()), {1, 4});
    using Changes = std::vector<AttributedString::Run>;
    const Changes cases[] = {
        {},
        {{{0, 1}, named("x")}, {{2, 2}, named("y")}, {{6, 1}, named("z")}},
        {{{1, 4}, named("base", Color::redColor())}},
        {{{4, 3}, named("x")}, {{8, 20}, named("y")}, {{30, 2}, named("past")}},
        // Out of order, overlapping, empty, or splitting the pair: one by one.
        {{{5, 1}, named("x")}, {{0, 2}, named("y")}},
        {{{0, 3}, named("x")}, {{2, 3}, named("y")}},
        {{{0, 0}, named("x")}, {{1, 1}, named("y")}},
        {{{3, 2}, named("x")}},
    };
    for (std::size_t c = 0; c < std::size(cases); ++c) {
        AttributedString oneByOne = base;
        for (const auto& change : cases[c]) oneByOne.addAttributes(change.attributes, change.range);
        EXPECT_TRUE(sameRuns(AttributedRuns::withAdded(base, cases[c]), oneByOne)) << c;
    }
}

TEST(AttributedRunsTest, EachRunsCharactersAreItsRangesSubstring) {
    AttributedString text(
        "ab\xF0\x9F\x98\x80"
        "cd\xE4\xB8\xAD"
        "e\xFF"
        "f");
    for (const Utf16Range range : {Utf16Range{1, 2}, Utf16Range{4, 1}, Utf16Range{6, 3}})
        text.addAttributes(named(std::to_string(range.location)), range);
    const auto texts = AttributedRuns::texts(text);
    ASSERT_EQ(texts.size(), text.runs().size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& range = text.runs()[i].range;
        EXPECT_EQ(texts[i], Utf16::substring(text.string(), range.location, range.length)) << i;
    }
    EXPECT_TRUE(AttributedRuns::texts(AttributedString()).empty());
}

}  // namespace
}  // namespace platform
