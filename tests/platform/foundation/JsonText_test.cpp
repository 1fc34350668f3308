/*
 * Checks that JSON text is parsed without exceptions escaping, that nesting has a ceiling, and
 * that printing copes with broken UTF-8. Refused text shows up as an empty result, while accepted
 * text is compared with what the library's own parser makes of it. The tests call only static
 * functions and share no state, so their order does not matter.
 */
#include "platform/foundation/JsonText.h"

#include <gtest/gtest.h>

using nlohmann::json;
using platform::JsonText;

namespace {

TEST(JsonTextTest, ParsesCompleteDocumentsAndRefusesEverythingElse) {
    EXPECT_EQ(JsonText::parse(R"({"a":[1,2.5,"x",null,true]})"),
              json::parse(R"({"a":[1,2.5,"x",null,true]})"));
    // This is 2^64-1; a detour through double would round it to 2^64 and lose the exact value.
    EXPECT_EQ(JsonText::parse("18446744073709551615")->get<unsigned long long>(),
              18446744073709551615ull);
    for (const char* bad : {"", " ", "{", R"({"a":1)", "[1,]", "nul", "1e999", "{\"a\":\"\xff\"}",
                            "[1] [2]", "\"\\ud800\""}) {
        EXPECT_FALSE(JsonText::parse(bad)) << bad;
    }
}

TEST(JsonTextTest, DepthIsLimitedButBracketsInsideStringsDoNotCount) {
    auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(JsonText::parse(nested(JsonText::kMaxDepth)));
    EXPECT_FALSE(JsonText::parse(nested(JsonText::kMaxDepth + 1)));
    EXPECT_FALSE(JsonText::parse(std::string(100000, '[')));
    // Only the outer bracket is real nesting; the escaped quote must not end the string, or the
    // braces after it would count.
    std::string quoted = "[\"" + std::string(1000, '[') + "\\\"{{{\"]";
    EXPECT_TRUE(JsonText::parse(quoted));
    // Object, object, array makes three levels, one over the limit of 2; the next text has only
    // two, its brackets being characters.
    EXPECT_TRUE(JsonText::nestsDeeperThan(R"({"a":{"b":[1]}})", 2));
    EXPECT_FALSE(JsonText::nestsDeeperThan(R"({"a":{"b":"[[["}})", 2));
}

TEST(JsonTextTest, TheOrderedReadingKeepsTheMembersAsWritten) {
    auto value = JsonText::parseOrdered(R"({"z":1,"a":{"y":2,"b":3},"m":null})");
    ASSERT_TRUE(value);
    std::string keys;
    // The default json type sorts its keys and would give "amz" here.
    for (const auto& [key, member] : value->items()) keys += key;
    EXPECT_EQ(keys, "zam");
    EXPECT_EQ(value->at("a").begin().key(), "y");
    for (const char* bad : {"", "{", R"({"a":1)", "{\"a\":\"\xff\"}"}) {
        EXPECT_FALSE(JsonText::parseOrdered(bad)) << bad;
    }
    EXPECT_FALSE(JsonText::parseOrdered(std::string(JsonText::kMaxDepth + 1, '[') +
                                        std::string(JsonText::kMaxDepth + 1, ']')));
}

TEST(JsonTextTest, PrintingNeverThrowsOnBadText) {
    json value = {{"k", std::string("a\xff")}};
    EXPECT_EQ(JsonText::compact(value), "{\"k\":\"a\xef\xbf\xbd\"}");
    EXPECT_NE(JsonText::pretty(value).find('\n'), std::string::npos);
    EXPECT_EQ(JsonText::describe("plain"), "plain");
    EXPECT_EQ(JsonText::describe(json::parse(R"({"a":[1,null]})")), R"({"a":[1,null]})");
    EXPECT_EQ(JsonText::describe(nullptr), "null");
}

}  // namespace
