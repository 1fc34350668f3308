/*
 * Covers the forgiving JSON helpers: parsing that returns nothing on bad text, printing that
 * replaces invalid bytes, and readers that fetch a member by key and convert it if they can. A
 * reader answers with an empty optional when the member is missing or cannot be converted, so
 * callers need no type checks of their own.
 */
#include "platform/foundation/Json.h"

#include <gtest/gtest.h>

#include "platform/foundation/JsonText.h"

using nlohmann::json;
using platform::Json;

TEST(JsonTest, ParseRefusesBadInputWithoutThrowing) {
    // Besides cut-off documents, the list holds a lone UTF-8 lead byte (c3) and a surrogate
    // encoded as three bytes (ed a0 80), which UTF-8 forbids.
    const std::string bad[] = {
        "",
        "{\"a\":",
        "{\"a\":1",
        "[1,2",
        "{\"a\":\"\xff\"}",
        "\"\xc3\"",
        "{\"a\":\"\xed\xa0\x80\"}",
        "nul",
        "{} trailing",
        std::string(platform::JsonText::kMaxDepth + 1, '[') +
            std::string(platform::JsonText::kMaxDepth + 1, ']'),
    };
    for (const auto& text : bad) EXPECT_FALSE(Json::parse(text).has_value()) << text.substr(0, 20);
    // The size counts only the outermost array's single element, not the hundred levels.
    EXPECT_EQ(Json::parse(std::string(100, '[') + std::string(100, ']'))->size(), 1u);
    EXPECT_EQ(*Json::parse(R"({"a":null,"b":"中"})"), (json{{"a", nullptr}, {"b", "中"}}));
}

TEST(JsonTest, DumpIsCompactAndSurvivesInvalidUtf8) {
    json value = {{"b", 1}, {"a", {1, "x"}}};
    EXPECT_EQ(Json::dump(value), R"({"a":[1,"x"],"b":1})");
    EXPECT_EQ(Json::dump(json("bad\xff")), "\"bad\xef\xbf\xbd\"");
    EXPECT_NE(Json::pretty(value).find("\n"), std::string::npos);
}

TEST(JsonTest, TypedReadersTolerateTheWrongType) {
    const json object = {{"s", "12abc"}, {"i", 7},          {"u", 18446744073709551615ULL},
                         {"f", 2.5},     {"big", 1e300},    {"t", true},
                         {"yes", "YES"}, {"null", nullptr}, {"list", {1}}};
    EXPECT_EQ(Json::text(object, "s"), "12abc");
    EXPECT_EQ(Json::text(object, "i"), "7");
    EXPECT_EQ(Json::text(object, "f"), "2.5");
    EXPECT_FALSE(Json::text(object, "t"));
    EXPECT_FALSE(Json::text(object, "null"));
    EXPECT_FALSE(Json::text(object, "missing"));
    // Leading digits are enough: "12abc" gives 12, and 2.5 below is cut to 2.
    EXPECT_EQ(Json::integer(object, "s"), 12);
    EXPECT_EQ(Json::integer(object, "f"), 2);
    // An unsigned value above the signed range is clamped to the maximum, whereas 1e300 gives no
    // integer.
    EXPECT_EQ(Json::integer(object, "u"), INT64_MAX);
    EXPECT_FALSE(Json::integer(object, "big"));
    EXPECT_FALSE(Json::integer(object, "list"));
    EXPECT_EQ(Json::number(object, "s"), 12.0);
    EXPECT_EQ(Json::boolean(object, "yes"), true);
    EXPECT_EQ(Json::boolean(object, "i"), true);
    EXPECT_FALSE(Json::boolean(object, "null"));
    EXPECT_FALSE(Json::text(json::array({1}), "s"));
    EXPECT_EQ(Json::member(object, "missing"), nullptr);
}
