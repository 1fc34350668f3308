// The text layer's literal matcher and link detector, over UTF-16 ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/LinkDetector.h"
#include "platform/ui/LiteralMatcher.h"

namespace platform {
namespace {

// One match in UTF-16 units; literal is the index into the list given to the matcher, so {1, 3, 1}
// means the second literal, found at units 1 to 3.
struct Found {
    std::size_t location, length, literal;
    bool operator==(const Found&) const = default;
};

std::vector<Found> find(const std::vector<std::string>& literals, const std::string& text) {
    std::vector<Found> out;
    for (const auto& m : LiteralMatcher(literals).matchesInString(text))
        out.push_back({m.range.location, m.range.length, m.literal});
    return out;
}

TEST(LiteralMatcherTest, MatchesLiteralTextLongestFirstWithoutOverlaps) {
    struct Case {
        const char* name;
        std::vector<std::string> literals;
        std::string text;
        std::vector<Found> found;
    };
    // Where several literals start at the same place the longest wins, whatever its position in
    // the list. The search goes on after a match, so "aaaaa" gives "aa" at 0 and 2 and leaves the
    // last letter. In the mixed text 中 takes unit 0, the literal 1 to 3 and the emoji 4 and 5, so
    // the second match is at 6.
    const std::vector<Case> cases = {
        {"longest first", {"/a", "/ab"}, "x/abc/a", {{1, 3, 1}, {5, 2, 0}}},
        {"longest first, the other order", {"/ab", "/a"}, "/ab/a", {{0, 3, 0}, {3, 2, 1}}},
        {"pattern characters are text",
         {"a.c", "(x|y)"},
         "abc a.c (x|y) x",
         {{4, 3, 0}, {8, 5, 1}}},
        {"no overlaps", {"aa"}, "aaaaa", {{0, 2, 0}, {2, 2, 0}}},
        {"units of UTF-16", {"/微笑"}, "中/微笑😀/微笑", {{1, 3, 0}, {6, 3, 0}}},
        {"one literal", {"/赞"}, "/赞/赞", {{0, 2, 0}, {2, 2, 0}}},
        {"none", {}, "abc", {}},
        {"an empty literal matches nothing", {""}, "abc", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(find(c.literals, c.text), c.found);
    }
}

TEST(LiteralMatcherTest, CountsAPairAsTwoUnits) {
    // At unit 0 a second emoji stands where x is needed; the match starts at 2, past the first
    // pair, and is 2 + 1 units long.
    EXPECT_EQ(find({"😀x"}, "😀😀x"), (std::vector<Found>{{2, 3, 0}}));
}

struct LinkCase {
    const char* name;
    std::string text;
    std::vector<std::pair<Utf16Range, std::string>> links;
};

TEST(LinkDetectorTest, FindsWebAddressesAsUtf16Ranges) {
    const std::vector<LinkCase> cases = {
        {"http", "看 http://a.cn/x?y=1 吧", {{{2, 17}, "http://a.cn/x?y=1"}}},
        {"https in capitals", "HTTPS://A.cn", {{{0, 12}, "HTTPS://A.cn"}}},
        {"www. opens as http", "去www.kib.cn看看", {{{1, 10}, "http://www.kib.cn"}}},
        {"at the end", "见 https://k.cn/p", {{{2, 14}, "https://k.cn/p"}}},
        {"sentence punctuation left out", "see www.k.cn/a.", {{{4, 10}, "http://www.k.cn/a"}}},
        {"an unmatched parenthesis left out", "(www.k.cn)", {{{1, 8}, "http://www.k.cn"}}},
        {"next to a code's space", "http://k.cn ab", {{{0, 11}, "http://k.cn"}}},
        {"two", "http://a.cn www.b.cn", {{{0, 11}, "http://a.cn"}, {{12, 8}, "http://www.b.cn"}}},
        {"no host", "http:// and www.", {}},
        {"inside a word", "awww.b.cn", {}},
        {"no address", "微笑 hello", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<Utf16Range, std::string>> found;
        for (const auto& link : LinkDetector::linksInString(c.text))
            found.emplace_back(link.range, link.url);
        EXPECT_EQ(found, c.links);
    }
}

}  // namespace
}  // namespace platform
