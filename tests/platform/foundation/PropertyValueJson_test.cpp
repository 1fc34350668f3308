/*
 * Converts server JSON into property values and back, checking that kinds survive and that nulls
 * disappear at every level.
 */
#include "platform/foundation/PropertyValueJson.h"

#include <gtest/gtest.h>

using platform::PropertyValue;
using platform::PropertyValueJson;

TEST(PropertyValueJsonTest, ServerValuesKeepTheirKindsAndDropNulls) {
    auto json = nlohmann::json::parse(
        R"({"id":"42","n":7,"big":18446744073709551615,"r":0.5,"ok":true,"none":null,
            "list":[1,null,"x"],"o":{"k":[]}})");
    auto value = PropertyValueJson::fromJson(json);
    ASSERT_TRUE(value && value->dictionary());
    const auto& d = *value->dictionary();
    EXPECT_EQ(d.at("id"), PropertyValue("42"));
    EXPECT_EQ(d.at("n").kind(), PropertyValue::Kind::Integer);
    // 2^64-1 does not fit a signed 64-bit integer, so it becomes a Number.
    EXPECT_EQ(d.at("big").kind(), PropertyValue::Kind::Number);
    EXPECT_EQ(d.at("ok"), PropertyValue(true));
    EXPECT_EQ(d.count("none"), 0u);
    // Dropping the null shortens the list, moving "x" from index 2 to 1.
    EXPECT_EQ(d.at("list"), PropertyValue(PropertyValue::List{1, "x"}));
    EXPECT_FALSE(PropertyValueJson::fromJson(nullptr));
    auto back = PropertyValueJson::toJson(*value);
    EXPECT_EQ(back["list"], nlohmann::json::parse(R"([1,"x"])"));
    EXPECT_EQ(back["o"], nlohmann::json::parse(R"({"k":[]})"));
    // A date turns into its bare number, so the JSON no longer shows that it was one.
    EXPECT_EQ(PropertyValueJson::toJson(PropertyValue(PropertyValue::Date{5.5})), 5.5);
}
